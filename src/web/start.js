// Starts the program once the window is on the screen: the page already
// shows the window (written at build time), so the program's download and
// compilation wait for its first complete frame (the page parsed, its fonts
// in) and do not hold that frame up. A page opened in a background tab draws
// no frames; there the program starts after a while all the same. Appended to
// the program's script (--extern-post-js), outside the program's own scope.
(function () {
  var started = false;
  function start() {
    if (started) return;
    started = true;
    startTevaro();
  }
  var fontsIn = document.fonts ? document.fonts.ready : Promise.resolve();
  fontsIn.then(function () {
    requestAnimationFrame(function () { setTimeout(start, 0); });
  });
  setTimeout(start, 2000);
})();
