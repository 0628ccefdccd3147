// The service worker of Tevaro's browser edition. On install it stores every
// file of the site; from then on it answers each request from that store, so
// the program opens with no network after the first visit.
//
// Each release has a store of its own (the name carries the version and a
// digest of the files and of this worker). A new release is stored only when
// every file is the one the build recorded: a file that is missing, fails to
// load or differs from its digest (a site half uploaded) fails the install,
// and the release in use stays as it was. A new release then waits until no
// page of the old one is open, or until a page asks it to take over (the
// page's "Neu laden"), so that no page runs files of two releases.
const STORE = '@STORE@';
// Each file of the release and its Subresource Integrity digest ("sha256-"
// and the base64 SHA-256 of its content), as the build found them.
const FILES = @FILES@;

// Every file as the server has it now (revalidated, so not an older copy
// from the browser's HTTP cache), fetched with its digest: the browser fails
// a file whose content differs from it, and addAll stores nothing unless
// every file loaded and matched.
async function storeRelease() {
  const store = await caches.open(STORE);
  await store.addAll(Object.entries(FILES).map(([file, integrity]) =>
    new Request(file, { cache: 'no-cache', integrity })));
}

self.addEventListener('install', (event) => {
  event.waitUntil(storeRelease().catch(async (error) => {
    await caches.delete(STORE);
    throw error;
  }));
});

// The one message a page sends: the user asks for this release now.
self.addEventListener('message', () => self.skipWaiting());

// Active: the stores of earlier releases go. A page that opened before any
// release was stored (the first visit) had loaded the whole program by the
// time it registered this worker; it is taken over for what it loads later.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('tevaro-') && name !== STORE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(STORE)
    .then((store) => store.match(event.request, { ignoreSearch: true }))
    .then((stored) => stored || fetch(event.request)));
});
