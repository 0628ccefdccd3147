// The service worker of Tevaro's browser edition. On install it stores every
// file of the site; from then on it answers each request from that store, so
// the program opens with no network after the first visit. Each build has a
// store of its own (the name carries the version and a digest of the files):
// a new build installs beside the old one, and the old store goes once the
// new one is active.
const STORE = '@STORE@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // Revalidated with the server, so that what is stored is this build's file
  // and not an older copy from the browser's HTTP cache.
  const requests = FILES.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(STORE).then((store) => store.addAll(requests)).then(() => self.skipWaiting()));
});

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
