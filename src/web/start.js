// Starts the program once the window is on the screen: the page already
// shows the window (written at build time), so the program's download and
// compilation wait for its first complete frame (the page parsed, its fonts
// in) and do not hold that frame up. Appended to the program's script
// (--extern-post-js), outside the program's own scope.
(function () {
  function afterNextFrame(then) {
    requestAnimationFrame(function () { setTimeout(then, 0); });
  }
  function start() { startTevaro(); }
  var fontsIn = document.fonts ? document.fonts.ready : Promise.resolve();
  fontsIn.then(function () { afterNextFrame(start); });
})();
