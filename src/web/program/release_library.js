// The page side of a new release: registers the service worker (sw.js), and
// once a new release is stored and waiting, offers it in a small notice below
// the window; its button has that release take over and reloads this page
// into it. Other pages of the site keep what they show, typed values and
// all: each offers the new release in turn, and reloads only on its own
// user's word. Linked into the program's script with --js-library, beside
// dom_library.js, which starts it once the window answers.

mergeInto(LibraryManager.library, {
  $tevaroRelease: {
    noticeText: 'Neue Version verfügbar',
    // The button's text, the same as on the page that could not start; set
    // by the program once it has attached.
    reloadText: '',
    // An open page asks the server for a new release this often, and each
    // time it is shown again; every load of the page asks as well.
    checkInterval: 60 * 60 * 1000,
    // A first visit whose release could not be stored (the server was
    // switching releases, the line dropped) tries again after this wait,
    // each time twice as long, at most checkInterval, and whenever the
    // browser is back online.
    firstRetry: 30 * 1000,

    // The notice that offers a new release; its button does what it takes.
    noticeFor: function (take) {
      var notice = document.createElement('div');
      notice.className = 'release-notice';
      var text = document.createElement('span');
      text.textContent = tevaroRelease.noticeText;
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = tevaroRelease.reloadText;
      button.addEventListener('click', function () {
        button.disabled = true;
        take();
      });
      notice.append(text, button);
      return notice;
    },

    // Starts once the page has loaded, so that the worker's downloads do not
    // hold up the first paint.
    watch: function () {
      if (!('serviceWorker' in navigator)) return;
      var workers = navigator.serviceWorker;
      // A polite live region below the window, there (empty) from the start so
      // that a screen reader announces the notice when it is put in.
      var region = document.createElement('div');
      region.className = 'release';
      region.setAttribute('aria-live', 'polite');
      document.body.appendChild(region);

      // The release this page runs: the folder its program came from. The
      // worker in control is told, so that it keeps that release's files
      // while this page is open. The page holds a lock named after that
      // folder (shared, until it goes, however it goes) before it tells.
      var program = document.getElementById('program');
      var runs = new URL('.', program ? program.src : location.href).href;
      var lockPrefix = 'tevaro-runs ';
      var held = !navigator.locks ? Promise.resolve() : new Promise(function (granted) {
        navigator.locks.request(lockPrefix + runs, { mode: 'shared' }, function () {
          granted();
          return new Promise(function () {});
        });
      });
      // It is told too what the page has shown: the files it stores only when
      // they are used, loaded before it answered the page, are stored then.
      function tellWorker() {
        held.then(function () {
          if (!workers.controller) return;
          var shown = performance.getEntriesByType('resource').map(function (entry) { return entry.name; });
          workers.controller.postMessage({ runs: runs, shown: shown.concat(location.href) });
        });
      }
      // A page of the release in use waits for the last page of each earlier
      // release still open to go (its lock free), and tells the worker, which
      // nothing else wakes then, so that that release's store goes.
      var watched = {};
      function watchEarlierReleases() {
        if (!navigator.locks) return;
        navigator.locks.query().then(function (locks) {
          locks.held.forEach(function (lock) {
            var folder = lock.name.slice(lockPrefix.length);
            if (lock.name.indexOf(lockPrefix) !== 0 || folder === runs || watched[folder]) return;
            watched[folder] = true;
            navigator.locks.request(lock.name, function () {
              if (workers.controller) workers.controller.postMessage({ gone: folder });
            });
          });
        });
      }
      // The worker answers with the release in use. A newer one than this
      // page's took over while the page was still loading: offered here too.
      workers.addEventListener('message', function (event) {
        if (!event.data || !event.data.current) return;
        if (event.data.current !== runs) offerReload();
        else watchEarlierReleases();
      });
      workers.startMessages();
      tellWorker();

      // The release on offer; a newer one replaces it, one that fails goes.
      var offered = null;
      var asked = false;
      function offer(worker) {
        // The first release stored needs no offer: the page is of it already.
        if (!workers.controller) return;
        offered = worker;
        region.replaceChildren(tevaroRelease.noticeFor(function () {
          asked = true;
          worker.postMessage('take over');
        }));
        worker.addEventListener('statechange', function () {
          if (worker.state === 'redundant' && offered === worker) region.replaceChildren();
        });
      }

      // Another release has taken over. Asked for here, this page reloads
      // into it, once. Asked for in another page, this one goes on as it is
      // (its release's files stay stored while it is open) and offers the
      // new release, which a press then loads. The first release taking over
      // the first visit's page (which has loaded everything) is no reason to
      // reload.
      var controlled = !!workers.controller;
      var reloading = false;
      workers.addEventListener('controllerchange', function () {
        tellWorker();
        if (controlled && asked && !reloading) {
          reloading = true;
          location.reload();
        } else if (controlled) {
          offerReload();
        }
        controlled = true;
      });
      // The release in use is newer than this page's: a press reloads into it.
      function offerReload() {
        if (reloading) return;
        offered = null;
        region.replaceChildren(tevaroRelease.noticeFor(function () {
          reloading = true;
          location.reload();
        }));
      }

      var retryWait = tevaroRelease.firstRetry;
      var retryTimer = null;
      function retry() {
        if (retryTimer !== null) return;
        retryTimer = setTimeout(register, retryWait);
        retryWait = Math.min(2 * retryWait, tevaroRelease.checkInterval);
      }
      window.addEventListener('online', function () {
        if (retryTimer === null) return;
        clearTimeout(retryTimer);
        register();
      });

      function follow(registration, worker) {
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') offer(worker);
          // A first release that could not be stored leaves no registration.
          if (worker.state === 'redundant' && !registration.active && !registration.waiting) retry();
        });
      }

      var checking = false;
      function register() {
        retryTimer = null;
        workers.register('sw.js').then(function (registration) {
          if (registration.installing) follow(registration, registration.installing);
          if (registration.waiting) offer(registration.waiting);
          registration.addEventListener('updatefound', function () {
            follow(registration, registration.installing);
          });
          if (checking) return;
          checking = true;
          function check() { registration.update().catch(function () {}); }
          setInterval(check, tevaroRelease.checkInterval);
          document.addEventListener('visibilitychange', function () {
            if (document.visibilityState === 'visible') check();
          });
        }, retry);
      }
      register();
    },
  },
});
