// Loaded first by the page in the engine tests, on a copy of the site: notes
// every page error, failed load, policy violation and console error or
// warning in window.tevaroProblems, for engines whose driver reads no console.
window.tevaroProblems = [];
(function () {
  var note = function (text) { window.tevaroProblems.push(text); };
  window.addEventListener('error', function (event) {
    var target = event.target;
    note(target && target !== window ? 'failed to load ' + (target.src || target.href) : 'page error: ' + event.message);
  }, true);
  window.addEventListener('unhandledrejection', function (event) { note('unhandled rejection: ' + event.reason); });
  document.addEventListener('securitypolicyviolation', function (event) {
    note('policy violation: ' + event.violatedDirective + ' ' + event.blockedURI);
  });
  ['error', 'warn'].forEach(function (level) {
    var original = console[level];
    console[level] = function () {
      note('console.' + level + ': ' + Array.prototype.join.call(arguments, ' '));
      return original.apply(console, arguments);
    };
  });
})();
