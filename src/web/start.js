// Starts the program once the window is on the screen: the page already
// shows the window (written at build time), so the program's download and
// compilation wait for its first complete frame (the page parsed, its fonts
// in) and do not hold that frame up. A page opened in a background tab draws
// no frames; there the program starts after a while all the same. Appended to
// the program's script (--extern-post-js), outside the program's own scope.
//
// The browser's number conventions are asked of a worker at once
// (number_conventions.js): the first use of the browser's locale data takes
// a while, on the worker's thread, and its answer is then in when the
// program needs it. Should no worker start, the answer is null.
(function () {
  var numberConventions = new Promise(function (settle) {
    function noAnswer() { settle(null); }
    try {
      var worker = new Worker('number_conventions.js');
      worker.onmessage = function (event) { settle(event.data); };
      worker.onerror = noAnswer;
      worker.postMessage(navigator.language);
    } catch (error) {
      noAnswer();
    }
  });
  var started = false;
  function start() {
    if (started) return;
    started = true;
    startTevaro({ numberConventions: numberConventions });
  }
  var fontsIn = document.fonts ? document.fonts.ready : Promise.resolve();
  fontsIn.then(function () {
    requestAnimationFrame(function () { setTimeout(start, 0); });
  });
  setTimeout(start, 2000);
})();
