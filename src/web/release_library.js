// The page side of a new release: registers the service worker (sw.js), and
// once a new release is stored and waiting, offers it in a small notice below
// the window; its button has that release take over and reloads the page into
// it. Linked into the program's script with --js-library, beside
// dom_library.js, which starts it once the window answers.

mergeInto(LibraryManager.library, {
  $tevaroRelease: {
    noticeText: 'Neue Version verfügbar',
    reloadText: 'Neu laden',
    // An open page asks the server for a new release this often, and each
    // time it is shown again; every load of the page asks as well.
    checkInterval: 60 * 60 * 1000,

    // The notice that offers the waiting release (a worker in state "installed").
    noticeFor: function (worker) {
      var notice = document.createElement('div');
      notice.className = 'release-notice';
      var text = document.createElement('span');
      text.textContent = tevaroRelease.noticeText;
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = tevaroRelease.reloadText;
      button.addEventListener('click', function () {
        button.disabled = true;
        worker.postMessage('take over');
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

      // The release on offer; a newer one replaces it, one that fails goes.
      var offered = null;
      function offer(worker) {
        // The first release stored needs no offer: the page is of it already.
        if (!workers.controller) return;
        offered = worker;
        region.replaceChildren(tevaroRelease.noticeFor(worker));
        worker.addEventListener('statechange', function () {
          if (worker.state === 'redundant' && offered === worker) region.replaceChildren();
        });
      }

      // Another release has taken over, asked for here or in another page of
      // the site: this page's files are no longer stored, so it reloads, once,
      // into that release. The first release taking over the first visit's
      // page (which has loaded everything) is no reason to reload.
      var controlled = !!workers.controller;
      var reloading = false;
      workers.addEventListener('controllerchange', function () {
        if (controlled && !reloading) {
          reloading = true;
          location.reload();
        }
        controlled = true;
      });

      workers.register('sw.js').then(function (registration) {
        if (registration.waiting) offer(registration.waiting);
        registration.addEventListener('updatefound', function () {
          var worker = registration.installing;
          worker.addEventListener('statechange', function () {
            if (worker.state === 'installed') offer(worker);
          });
        });
        function check() { registration.update().catch(function () {}); }
        setInterval(check, tevaroRelease.checkInterval);
        document.addEventListener('visibilitychange', function () {
          if (document.visibilityState === 'visible') check();
        });
      }).catch(function () {});
    },
  },
});
