// Starts the program once the window is on the screen: the page already
// shows the window (written at build time), so the program's download and
// compilation wait for its first complete frame (the page parsed, its fonts
// in) and do not hold that frame up. The page's script brings this script
// only then (start_watch.js), and says so: the program then starts at once.
// A page opened in a background tab draws no frames; there the program
// starts after a while all the same. Appended to the program's script
// (--extern-post-js), outside the program's own scope.
//
// The browser's number conventions are asked of a worker at once
// (number_conventions.js): the first use of the browser's locale data takes
// a while, on the worker's thread, and its answer is then in when the
// program needs it. Should no worker start, the answer is null.
//
// The program's WebAssembly is fetched with the digest of the one this script
// was built with (written in by stamp_program.mjs): the browser refuses a
// file of another release or a damaged one, and the page's start watcher
// (start_watch.js) says why the program did not start.
(function () {
  // The program's files lie beside this script, in its release's folder.
  var here = document.currentScript ? document.currentScript.src : location.href;
  var programFile = new URL('tevaro.wasm', here).href;
  var programDigest = '@PROGRAM_DIGEST@';
  // Without its watcher (start_watch.js missing or broken) the page cannot
  // say that the program did not start: the console says so, and says each
  // failure the page would have shown.
  var failed = window.tevaroStartFailed;
  if (!failed) {
    console.error('Tevaro: the start watcher is missing; a start that fails cannot be shown on the page');
    failed = function (kind) { console.error('Tevaro konnte nicht starten: ' + kind); };
  }
  var whyNotLoaded = window.tevaroWhyNotLoaded || function () { return Promise.resolve('unreachable'); };

  var numberConventions = new Promise(function (settle) {
    function noAnswer() { settle(null); }
    try {
      var worker = new Worker(new URL('number_conventions.js', here));
      worker.onmessage = function (event) { settle(event.data); };
      worker.onerror = noAnswer;
      worker.postMessage(navigator.language);
    } catch (error) {
      noAnswer();
    }
  });

  function instantiateWasm(imports, receive) {
    fetch(programFile, { credentials: 'same-origin', integrity: programDigest })
      .then(function (response) {
        if (!response.ok) throw new Error(programFile + ': ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
      .then(function (result) { receive(result.instance, result.module); },
        function () { whyNotLoaded(programFile).then(failed); });
    return {};
  }

  var started = false;
  function start() {
    if (started || document.documentElement.getAttribute('data-program') === 'failed') return;
    started = true;
    Promise.resolve(startTevaro({ numberConventions: numberConventions, instantiateWasm: instantiateWasm }))
      .catch(function () { failed('script'); });
  }
  // Brought by the page's script once the window is drawn, it starts at once.
  if (window.tevaroWindowDrawn) {
    start();
    return;
  }
  var fontsIn = document.fonts ? document.fonts.ready : Promise.resolve();
  fontsIn.then(function () {
    requestAnimationFrame(function () { setTimeout(start, 0); });
  });
  setTimeout(start, 2000);
})();
