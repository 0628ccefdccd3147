// Watches the program's start. The page shows the window before the program
// has attached to it; should the program never attach, the page must not go
// on looking alive. Runs before the program's script (both deferred, in
// order), so that it sees that script fail as well.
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
  var root = document.documentElement;
  var pane = document.getElementById('StartFailure');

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
  var program = document.getElementById('program');
  program.addEventListener('error', function () { whyNotLoaded(program.src).then(failed); });
  setTimeout(function () { failed('slow'); }, startLimit);
})();
