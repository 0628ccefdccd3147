// The page's fit to the user's screen and settings, whether or not the
// program runs (page.css has the rules; this sets what CSS cannot find out):
// - a least font size (the browser's setting) larger than the window's
//   smallest text: the page takes the phone layout, where boxes grow with
//   their text (html.large-text), a symbol's parts stand side by side, and
//   scale numbers that would touch are thinned out;
// - the results bar of the phone layout: its height, which the page keeps
//   clear when it scrolls a field into view (--results-bar), and the field
//   that has the focus, kept in view above the bar and the on-screen
//   keyboard (visualViewport), also when the program moves the focus;
// - a symbol's explanation, which the desktop shows as a tooltip, shown on a
//   tap (or a click) as well, since a finger never hovers.
// Part of the page's own script (page.js, after start_watch.js and
// page_coordinates.js), which runs deferred, before the first frame: the
// layout it sets is the one the page is first drawn with.
(function () {
  var root = document.documentElement;
  var window_ = document.getElementById('tevaro');
  if (!window_) return;
  var bar = window_.querySelector('.results');

  // A least font size (a text set at 1 px is drawn at least that large)
  // larger than the window's smallest text on the desktop, which the style
  // sheet gives (--smallest-text): one look at the style, which the first
  // frame computes anyway; any more, or a change of the page's style before
  // that frame, would make the browser compute it again for every element.
  var probe = document.createElement('span');
  probe.style.fontSize = '1px';
  probe.textContent = 'x';
  document.body.appendChild(probe);
  var probed = getComputedStyle(probe);
  var largeText = parseFloat(probed.fontSize) > parseFloat(probed.getPropertyValue('--smallest-text'));
  probe.remove();
  if (largeText) root.classList.add('large-text');

  // Scale numbers of one slider that would touch (under a large least font
  // size, where the window is drawn at its own size) are thinned out: the
  // first and the last stay, so that the scale still spans the slider's
  // range; between them, from the first, each that keeps a gap to the last
  // one kept and to the last number stays, the others are hidden.
  function thinScales() {
    var scales = window_.querySelectorAll('.scale');
    scales.forEach(function (label) { if (label.dataset.thinned) { label.hidden = false; delete label.dataset.thinned; } });
    var bySlider = {};
    scales.forEach(function (label) {
      var area = getComputedStyle(label).getPropertyValue('--area').trim();
      (bySlider[area] = bySlider[area] || []).push({ label: label, box: tevaroDrawnBox(label) });
    });
    Object.keys(bySlider).forEach(function (area) {
      var marks = bySlider[area].sort(function (a, b) { return a.box.left - b.box.left; });
      var kept = marks[0], last = marks[marks.length - 1];
      marks.slice(1, -1).forEach(function (scale) {
        var gap = parseFloat(getComputedStyle(scale.label).fontSize) / 2;
        if (scale.box.left < kept.box.right + gap || last.box.left < scale.box.right + gap) {
          scale.label.hidden = true;
          scale.label.dataset.thinned = '1';
        } else {
          kept = scale;
        }
      });
    });
  }

  // A symbol's or unit's parts (a letter and its index) under a large least
  // font size (the window drawn at its own size, so that its drawn pixels
  // are its own): each keeps the width of the parts before and after it free,
  // so that they stand side by side in their place, in the desktop's order.
  function setParts() {
    var groups = {};
    window_.querySelectorAll('.symbol, .unit').forEach(function (label) {
      label.style.removeProperty('--before');
      label.style.removeProperty('--after');
      var area = getComputedStyle(label).getPropertyValue('--area').trim();
      (groups[area] = groups[area] || []).push(label);
    });
    Object.keys(groups).forEach(function (area) {
      var parts = groups[area].sort(function (a, b) {
        return parseFloat(getComputedStyle(a).getPropertyValue('--left')) - parseFloat(getComputedStyle(b).getPropertyValue('--left'));
      });
      var widths = parts.map(function (part) { return tevaroDrawnBox(part).width; });
      var total = widths.reduce(function (sum, width) { return sum + width; }, 0);
      var before = 0;
      parts.forEach(function (part, i) {
        part.style.setProperty('--before', before + 'px');
        part.style.setProperty('--after', total - before - widths[i] + 'px');
        before += widths[i];
      });
    });
  }

  function barShown() { return bar && getComputedStyle(bar).position === 'sticky'; }
  // The field with the focus, kept in view: above the results bar and within
  // the visual viewport (what the on-screen keyboard leaves of the screen).
  function keepFocusInView() {
    var focused = document.activeElement;
    if (!focused || !window_.contains(focused) || !barShown() || bar.contains(focused)) return;
    var seen = window.visualViewport;
    var top = seen ? seen.offsetTop : 0;
    var bottom = (seen ? seen.offsetTop + seen.height : window.innerHeight) - tevaroDrawnBox(bar).height;
    var box = tevaroDrawnBox(focused);
    if (box.top < top || box.bottom > bottom) focused.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }
  // What is measured is set only when it changed: each change of the page's
  // style makes the browser compute it again.
  var barHeight = '0px';  // the style sheet's own value, until the bar shows
  function measure() {
    var height = barShown() ? tevaroDrawnBox(bar).height + 'px' : '0px';
    if (height !== barHeight) root.style.setProperty('--results-bar', barHeight = height);
    if (!largeText) return;
    setParts();
    thinScales();
  }
  // Measured again whenever the window's or the bar's size changes, which
  // the browser tells after its first layout, before that frame is drawn;
  // under a large least font size at once, so that the first frame has the
  // symbols' parts side by side already.
  if (window.ResizeObserver) {
    var observer = new ResizeObserver(function () { measure(); keepFocusInView(); });
    observer.observe(window_);
    if (bar) observer.observe(bar);
  }
  if (document.fonts) document.fonts.ready.then(measure);
  if (largeText || !window.ResizeObserver) measure();
  document.addEventListener('focusin', function () { requestAnimationFrame(keepFocusInView); });
  if (window.visualViewport) window.visualViewport.addEventListener('resize', keepFocusInView);

  // A symbol's explanation on a tap: shown beside the symbol until the next
  // tap, or until the same symbol is tapped again.
  // Made at the first tap, not before the first frame.
  var tip = null;
  var shownFor = null;
  function hideTip() {
    if (tip) tip.hidden = true;
    shownFor = null;
  }
  document.addEventListener('click', function (event) {
    var label = event.target.closest && event.target.closest('#tevaro .symbol');
    // A symbol's index shows the explanation of its letter.
    if (label && !label.title) {
      var area = getComputedStyle(label).getPropertyValue('--area');
      label = [].find.call(window_.querySelectorAll('.symbol[title]'), function (other) {
        return getComputedStyle(other).getPropertyValue('--area') === area;
      });
    }
    if (!label || label === shownFor) return hideTip();
    if (!tip) {
      tip = document.createElement('div');
      tip.className = 'tip';
      tip.setAttribute('role', 'tooltip');
      document.body.appendChild(tip);
    }
    tip.textContent = label.title;
    tip.hidden = false;
    shownFor = label;
    var box = tevaroDrawnBox(label);
    var width = tip.offsetWidth;
    var left = Math.max(4, Math.min(box.left, document.documentElement.clientWidth - width - 4));
    tip.style.left = left + 'px';
    tip.style.top = box.bottom + 4 + 'px';
  });
  window.addEventListener('scroll', hideTip, { passive: true });
})();
