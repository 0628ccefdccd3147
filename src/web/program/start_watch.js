// Watches the program's start. The page shows the window before the program
// has attached to it; should the program never attach, the page must not go
// on looking alive. It brings the program's script itself, once the window
// is drawn (the page names that script on its own script's element, in
// data-program), so that it sees that script fail as well.
// Opens the page's own script (page.js), which runs deferred.
//
// A failure is told by its kind, one of the reasons the page carries (the
// pane's paragraphs, data-reason): the pane where the results are shows its
// reason, the result fields are emptied, and the program, should it still
// come, stays away (data-program="failed"). The program's script reports what
// it finds itself (a program file missing or not its own) through
// tevaroStartFailed.
(function () {
  // Far longer than any start on a slow phone and a slow line takes.
  var startLimit = 60000;
  var programAddress = document.currentScript.getAttribute('data-program');
  var root = document.documentElement;
  var pane = document.getElementById('StartFailure');
  // Opened with a link (its values in the address's fragment), the window's
  // start values are not the link's: the fields show nothing until the
  // program has typed the link's in (page.css), or has failed to start.
  if (location.hash.length > 1) root.setAttribute('data-link', '');

  function over() { return root.hasAttribute('data-program'); }

  function failed(kind) {
    if (over()) return;
    root.setAttribute('data-program', 'failed');
    var reason = pane.querySelector('[data-reason="' + kind + '"]') || pane.querySelector('[data-reason="script"]');
    reason.hidden = false;
    document.querySelectorAll('.result').forEach(function (field) { field.value = ''; });
    pane.hidden = false;
  }
  window.tevaroStartFailed = failed;

  // Why a file of the program could not be used: not on the server, or no
  // answer at all. (Found, it is not the one the page needs.)
  function whyNotLoaded(file) {
    return fetch(file, { method: 'HEAD', cache: 'no-store', credentials: 'same-origin' }).then(
      function (response) { return response.ok ? 'mismatch' : 'missing'; },
      function () { return 'unreachable'; });
  }
  window.tevaroWhyNotLoaded = whyNotLoaded;

  pane.querySelector('button').addEventListener('click', function () { location.reload(); });

  if (typeof WebAssembly !== 'object') {
    failed('no-webassembly');
    return;
  }
  // An error in the program's script, or one it throws while it starts.
  function scriptFailed() { failed('script'); }
  window.addEventListener('error', scriptFailed);
  window.addEventListener('unhandledrejection', scriptFailed);
  document.addEventListener('tevaro-attached', function () {
    window.removeEventListener('error', scriptFailed);
    window.removeEventListener('unhandledrejection', scriptFailed);
  });
  setTimeout(function () { failed('slow'); }, startLimit);

  // The program's script, asked for and run once the window is on the
  // screen: the page already shows the window (written at build time), and
  // the script's loading and running would hold up its first complete frame
  // (the page parsed, its fonts in, the banner decoded), or the frame after
  // it, which puts that frame on the screen. A page opened in a background
  // tab draws no frames; there the script comes after a while all the same.
  var brought = false;
  function bringProgram() {
    if (brought || over()) return;
    brought = true;
    var program = document.createElement('script');
    program.id = 'program';
    program.src = programAddress;
    program.addEventListener('error', function () { whyNotLoaded(program.src).then(failed); });
    document.head.appendChild(program);
  }
  var drawn = [document.fonts ? document.fonts.ready : null];
  document.querySelectorAll('img').forEach(function (image) {
    drawn.push(image.decode ? image.decode().catch(function () {}) : null);
  });
  Promise.all(drawn).then(function () {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () { setTimeout(bringProgram, 0); });
    });
  });
  setTimeout(bringProgram, 2000);
})();
