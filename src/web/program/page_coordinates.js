// One coordinate space for the page's code: where an element is drawn, in
// the coordinates that pointer events give (the viewport's CSS pixels),
// also inside the window that a desktop browser draws larger (CSS zoom,
// page.css). Engines differ in what they report for an element there:
// Chromium and Firefox give its box as drawn, WebKit gives it in the zoomed
// element's own pixels (the drawn box divided by the zoom). Which one this
// engine does is measured once, on an element of its own drawn at twice its
// size. Every box the page reads goes through tevaroDrawnBox (the thumb's
// drag and the groove in dom_library.js, labels, tooltips and the focused
// field in page_fit.js). Part of the page's own script (page.js), which
// runs before the program's script.
var tevaroBoxesAsDrawn = null;
function tevaroDrawnBox(element) {
  if (tevaroBoxesAsDrawn === null) {
    var probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;left:0;top:0;width:100px;height:1px;zoom:2;visibility:hidden';
    document.body.appendChild(probe);
    tevaroBoxesAsDrawn = probe.getBoundingClientRect().width > 150;
    probe.remove();
  }
  var scale = 1;
  if (!tevaroBoxesAsDrawn) {
    for (var at = element; at; at = at.parentElement) scale *= parseFloat(getComputedStyle(at).zoom) || 1;
  }
  var box = element.getBoundingClientRect();
  return {
    left: box.left * scale, top: box.top * scale, right: box.right * scale, bottom: box.bottom * scale,
    width: box.width * scale, height: box.height * scale,
  };
}
