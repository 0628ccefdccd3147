// Starts the program. The page already shows the window (written at build
// time); the page's script (start_watch.js) brings this script only once that
// window is drawn, so that the program's download and compilation do not
// hold up its first complete frame. Appended to the program's script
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

  // A start the watcher already gave up on (too slow) does not begin.
  if (document.documentElement.getAttribute('data-program') === 'failed') return;
  Promise.resolve(startTevaro({ numberConventions: numberConventions, instantiateWasm: instantiateWasm }))
    .catch(function () { failed('script'); });
})();
