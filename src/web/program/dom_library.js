// The page side of the browser binding: finds the window's elements, reports
// the user's typing, keys, focus changes and scroll-bar actions to the
// program (web_controls.cpp) and draws what the program sets. Linked into
// the program's script with --js-library; the wasm calls these functions.

mergeInto(LibraryManager.library, {
  // The elements the program holds, by handle, and each one's scroll-bar state.
  $tevaroDom: {
    elements: [],
    // A held arrow or track repeats its step after this wait, at this pace.
    repeatDelay: 500, repeatInterval: 50,
    // The program's wait for the results to settle (tevaro_dom_wait_to_settle).
    settleTimer: null,
    // The address follows the values at once, each time they are computed
    // with. Browsers refuse a page that rewrites its address too often
    // (WebKit more than 100 times in 30 s; a held arrow steps every 50 ms):
    // past designLimit writes in designSpan the page waits for its turn, and
    // the last values computed with reach the address then.
    designLimit: 90, designSpan: 30000, designWrites: [], designTimer: null, designWanted: null,

    // Writes the values last computed with into the address's fragment, in
    // place of the address before, so that the back button is not filled
    // with every step.
    writeDesign: function () {
      tevaroDom.designTimer = null;
      var wanted = tevaroDom.designWanted;
      if (wanted === null) return;
      var now = performance.now();
      var writes = tevaroDom.designWrites;
      while (writes.length && now - writes[0] >= tevaroDom.designSpan) writes.shift();
      if (writes.length >= tevaroDom.designLimit) {
        tevaroDom.designTimer = setTimeout(tevaroDom.writeDesign, tevaroDom.designSpan - (now - writes[0]));
        return;
      }
      tevaroDom.designWanted = null;
      if (wanted === location.hash) return;
      try {
        history.replaceState(history.state, '', wanted);
        writes.push(now);
      } catch (error) {
        // Refused all the same: tried again once the span is over.
        tevaroDom.designWanted = wanted;
        tevaroDom.designTimer = setTimeout(tevaroDom.writeDesign, tevaroDom.designSpan);
      }
    },

    // Focus-lost is for the focus moving within the page; when the browser
    // window or tab as a whole loses the focus the control keeps it.
    focusMovedWithinPage: function () { return document.hasFocus(); },

    // A press that repeats while held: once at once, then after a wait at a steady pace.
    holdRepeating: function (target, pointerId, step, stopped) {
      var timer = null;
      function stop() {
        clearTimeout(timer);
        timer = null;
        if (stopped) stopped();
        target.classList.remove('pressed');
        target.removeEventListener('pointerup', stop);
        target.removeEventListener('pointercancel', stop);
        target.removeEventListener('lostpointercapture', stop);
      }
      function again() {
        if (step() === false) return stop();
        timer = setTimeout(again, tevaroDom.repeatInterval);
      }
      target.setPointerCapture(pointerId);
      target.classList.add('pressed');
      target.addEventListener('pointerup', stop);
      target.addEventListener('pointercancel', stop);
      target.addEventListener('lostpointercapture', stop);
      if (step() === false) return stop();
      timer = setTimeout(again, tevaroDom.repeatDelay);
    },
  },

  tevaro_dom_element__deps: ['$tevaroDom'],
  tevaro_dom_element: function (id) {
    var element = document.getElementById(UTF8ToString(id));
    if (!element) throw new Error('Tevaro: the page has no element ' + UTF8ToString(id));
    tevaroDom.elements.push(element);
    return tevaroDom.elements.length - 1;
  },

  tevaro_dom_set_hidden__deps: ['$tevaroDom'],
  tevaro_dom_set_hidden: function (handle, hidden) {
    tevaroDom.elements[handle].hidden = !!hidden;
  },

  tevaro_dom_is_hidden__deps: ['$tevaroDom'],
  tevaro_dom_is_hidden: function (handle) {
    return tevaroDom.elements[handle].hidden ? 1 : 0;
  },

  tevaro_dom_text__deps: ['$tevaroDom', '$stringToNewUTF8'],
  tevaro_dom_text: function (handle) {
    return stringToNewUTF8(tevaroDom.elements[handle].value);
  },

  tevaro_dom_set_text__deps: ['$tevaroDom'],
  tevaro_dom_set_text: function (handle, text) {
    tevaroDom.elements[handle].value = UTF8ToString(text);
  },

  tevaro_dom_focus__deps: ['$tevaroDom'],
  tevaro_dom_focus: function (handle) {
    tevaroDom.elements[handle].focus({ preventScroll: true });
  },

  // The browser's number conventions, which start.js asked of a worker
  // (Module.numberConventions settles to { decimal, group }, or to null when
  // no worker could tell them). The program is told them once they are known,
  // as two texts allocated with malloc, or as none.
  tevaro_dom_when_number_conventions_known__deps: ['$stringToNewUTF8'],
  tevaro_dom_when_number_conventions_known: function () {
    Module['numberConventions'].then(function (conventions) {
      if (conventions) _tevaro_number_conventions_known(stringToNewUTF8(conventions.decimal), stringToNewUTF8(conventions.group));
      else _tevaro_number_conventions_known(0, 0);
    });
  },

  // The program's start runs in steps, each in a task of its own, so that the
  // page's thread is never held long (web_main.cpp).
  // Once the page has said that the program could not start
  // (start_watch.js), a start that comes late goes no further.
  tevaro_dom_next_step: function () {
    setTimeout(function () {
      if (document.documentElement.getAttribute('data-program') !== 'failed') _tevaro_start_step();
    }, 0);
  },

  tevaro_dom_listen_field__deps: ['$tevaroDom'],
  tevaro_dom_listen_field: function (handle) {
    var field = tevaroDom.elements[handle];
    field.addEventListener('keydown', function (event) {
      if (event.isComposing) return;
      // Enter goes on to the next input, Up back to the previous one. The
      // key is not swallowed: the field still gets it afterwards.
      if (event.key === 'Enter') _tevaro_field_next(handle);
      else if (event.key === 'ArrowUp') _tevaro_field_previous(handle);
    });
    field.addEventListener('input', function () {
      _tevaro_field_edited(handle);
    });
    field.addEventListener('blur', function () {
      if (tevaroDom.focusMovedWithinPage()) _tevaro_field_left(handle);
    });
  },

  // The scroll bar: arrow buttons step by the small step, a press on the
  // groove beside the thumb by the large one (both repeat while held), a
  // dragged thumb is applied once, when it is let go. A press gives the bar
  // the focus first; then the keys step it as well.
  tevaro_dom_listen_slider__deps: ['$tevaroDom'],
  tevaro_dom_listen_slider: function (handle, smallStep, largeStep) {
    var bar = tevaroDom.elements[handle];
    var groove = bar.querySelector('.groove');
    var thumb = bar.querySelector('.thumb');
    var minimum = Number(bar.getAttribute('aria-valuemin'));
    var maximum = Number(bar.getAttribute('aria-valuemax'));
    function position() { return Number(bar.getAttribute('aria-valuenow')); }
    function moveTo(target) {
      target = Math.min(maximum, Math.max(minimum, target));
      _tevaro_slider_moved(handle, target);
    }
    function stepBy(steps) { moveTo(position() + steps); }
    function takeFocus() {
      if (document.activeElement !== bar) bar.focus({ preventScroll: true });
    }

    // A finger that the browser takes over for its own gesture (a second
    // finger down: a pinch, which zooms wherever it starts) leaves the slider
    // where that finger found it: what its press stepped is taken back.
    var touchedAt = null;
    bar.addEventListener('pointerdown', function (event) {
      if (event.pointerType === 'touch' && event.isPrimary) touchedAt = position();
    }, true);
    bar.addEventListener('pointercancel', function (event) {
      if (event.pointerType !== 'touch' || touchedAt === null) return;
      var back = touchedAt;
      touchedAt = null;
      if (position() !== back) moveTo(back);
    }, true);

    bar.querySelector('.back').addEventListener('pointerdown', function (event) {
      if (event.button !== 0) return;
      event.preventDefault();
      takeFocus();
      tevaroDom.holdRepeating(event.currentTarget, event.pointerId, function () { stepBy(-smallStep); });
    });
    bar.querySelector('.forward').addEventListener('pointerdown', function (event) {
      if (event.button !== 0) return;
      event.preventDefault();
      takeFocus();
      tevaroDom.holdRepeating(event.currentTarget, event.pointerId, function () { stepBy(smallStep); });
    });

    groove.addEventListener('pointerdown', function (event) {
      if (event.button !== 0 || event.target === thumb) return;
      event.preventDefault();
      takeFocus();
      var pressedAt = event.clientX;
      function follow(move) { pressedAt = move.clientX; }
      groove.addEventListener('pointermove', follow);
      // Steps towards the pointer until the thumb is under it.
      tevaroDom.holdRepeating(groove, event.pointerId, function () {
        var box = tevaroDrawnBox(thumb);
        if (pressedAt >= box.left && pressedAt < box.right) return false;
        stepBy(pressedAt < box.left ? -largeStep : largeStep);
      }, function () { groove.removeEventListener('pointermove', follow); });
    });

    thumb.addEventListener('pointerdown', function (event) {
      if (event.button !== 0) return;
      event.preventDefault();
      takeFocus();
      var grabbedAt = event.clientX - tevaroDrawnBox(thumb).left;
      var dropped = position();
      thumb.setPointerCapture(event.pointerId);
      thumb.classList.add('dragged');
      function follow(move) {
        var track = tevaroDrawnBox(groove);
        var travel = track.width - tevaroDrawnBox(thumb).width;
        var share = travel > 0 ? (move.clientX - grabbedAt - track.left) / travel : 0;
        dropped = Math.min(maximum, Math.max(minimum, minimum + Math.round(share * (maximum - minimum))));
        bar.style.setProperty('--at', String((dropped - minimum) / (maximum - minimum)));
      }
      function release(event) {
        thumb.removeEventListener('pointermove', follow);
        thumb.removeEventListener('pointerup', release);
        thumb.removeEventListener('pointercancel', release);
        thumb.classList.remove('dragged');
        // A drag the browser took over (a pinch) is not applied.
        if (event.type === 'pointercancel') bar.style.setProperty('--at', String((position() - minimum) / (maximum - minimum)));
        else moveTo(dropped);
      }
      thumb.addEventListener('pointermove', follow);
      thumb.addEventListener('pointerup', release);
      thumb.addEventListener('pointercancel', release);
    });

    // The wheel, as the desktop's scroll bar takes it: a notch scrolls three
    // lines, a small step each, but never more than a large step at once,
    // against the wheel's direction (away from the user moves the thumb
    // left); it does not take the focus. For the wheel's own turns every
    // engine says 120 a notch in wheelDeltaY, against the direction of
    // deltaY, whatever it says in deltaY, where a notch is the engine's own
    // (Chromium 120 or 100 px, WebKit 40 to 86 px, Firefox 6 lines when the
    // mode is read first): a notch is counted in wheelDeltaY. A turn that a
    // script made (where an engine fills wheelDeltaY from deltaY, whatever
    // the mode) or one without wheelDeltaY is taken in lines (deltaMode 1, a
    // small step each), in pages (2, a large step each) or in pixels (0, 120
    // a notch).
    var linesPerNotch = 3;
    var notchWheelDelta = 120;
    var wheeled = 0;
    bar.addEventListener('wheel', function (event) {
      var steps;  // small steps towards the end of the bar, fractions kept
      if (event.isTrusted && event.wheelDeltaY) steps = (-event.wheelDeltaY / notchWheelDelta) * linesPerNotch * smallStep;
      else if (event.deltaMode === 1) steps = event.deltaY * smallStep;
      else if (event.deltaMode === 2) steps = event.deltaY * largeStep;
      else steps = (event.deltaY / notchWheelDelta) * linesPerNotch * smallStep;
      if (!steps) return;
      event.preventDefault();
      if (wheeled * steps < 0) wheeled = 0;
      wheeled += steps;
      var whole = Math.max(-largeStep, Math.min(largeStep, Math.trunc(wheeled)));
      wheeled -= Math.trunc(wheeled);
      if (whole) stepBy(whole);
    }, { passive: false });

    bar.addEventListener('keydown', function (event) {
      // As the arrow buttons step: Right adds a small step and Left takes one
      // away; Up and PageUp take away, Down and PageDown add, as the desktop's
      // scroll bar does.
      var steps = { ArrowLeft: -smallStep, ArrowUp: -smallStep, ArrowRight: smallStep, ArrowDown: smallStep,
        PageUp: -largeStep, PageDown: largeStep }[event.key];
      if (steps !== undefined) stepBy(steps);
      else if (event.key === 'Home') moveTo(minimum);
      else if (event.key === 'End') moveTo(maximum);
      else return;
      event.preventDefault();
    });
    bar.addEventListener('blur', function () {
      if (tevaroDom.focusMovedWithinPage()) _tevaro_slider_left(handle);
    });
  },

  tevaro_dom_show_slider__deps: ['$tevaroDom'],
  tevaro_dom_show_slider: function (handle, position, valueText) {
    var bar = tevaroDom.elements[handle];
    var minimum = Number(bar.getAttribute('aria-valuemin'));
    var maximum = Number(bar.getAttribute('aria-valuemax'));
    bar.setAttribute('aria-valuenow', String(position));
    bar.setAttribute('aria-valuetext', UTF8ToString(valueText));
    bar.style.setProperty('--at', String((position - minimum) / (maximum - minimum)));
  },

  tevaro_dom_announce__deps: ['$tevaroDom'],
  tevaro_dom_announce: function (handle, sentence) {
    tevaroDom.elements[handle].textContent = UTF8ToString(sentence);
  },

  // Starts the program's wait for the results to settle again; when it runs
  // out, the program says them if they changed.
  tevaro_dom_wait_to_settle__deps: ['$tevaroDom'],
  tevaro_dom_wait_to_settle: function (milliseconds) {
    clearTimeout(tevaroDom.settleTimer);
    tevaroDom.settleTimer = setTimeout(function () { _tevaro_results_settled(); }, milliseconds);
  },

  // The design in the page's address: the fragment the page was opened with,
  // and the values computed with, written into it after each calculation.
  tevaro_dom_address_fragment__deps: ['$stringToNewUTF8'],
  tevaro_dom_address_fragment: function () {
    return stringToNewUTF8(location.hash.replace(/^#/, ''));
  },

  tevaro_dom_listen_address: function () {
    window.addEventListener('hashchange', function () { _tevaro_address_changed(); });
  },

  tevaro_dom_show_design__deps: ['$tevaroDom'],
  tevaro_dom_show_design: function (fragment) {
    tevaroDom.designWanted = '#' + UTF8ToString(fragment);
    if (tevaroDom.designTimer === null) tevaroDom.writeDesign();
  },

  // Every control is bound and holds its value: the window answers from now
  // on. A press anywhere else in the page keeps the focus where it is, as a
  // click on a label or the window's background does on the desktop.
  tevaro_dom_attached__deps: ['$tevaroRelease'],
  tevaro_dom_attached: function (reloadText) {
    tevaroRelease.reloadText = UTF8ToString(reloadText);
    document.addEventListener('mousedown', function (event) {
      if (!event.target.closest('input, .scroll-bar')) event.preventDefault();
    });
    document.documentElement.setAttribute('data-program', 'attached');
    document.dispatchEvent(new Event('tevaro-attached'));
    // The service worker stores the whole site for offline use and brings new
    // releases (release_library.js).
    if (document.readyState === 'complete') tevaroRelease.watch();
    else window.addEventListener('load', tevaroRelease.watch, { once: true });
  },
});
