// The service worker of Tevaro's browser edition. On install it stores every
// file of the site; from then on it answers each request from the stores, so
// the program opens with no network after the first visit.
//
// Each release has a store of its own (the name carries the version and a
// digest of the files and of this worker), and its files an address of their
// own (a folder named after their digest). A new release is stored only when
// every file is the one the build recorded: a file that is missing, fails to
// load or differs from its digest (a site half uploaded) fails the install,
// and the release in use stays as it was. A new release then waits until no
// page of the old one is open, or until a page asks it to take over (the
// page's "Neu laden"). Pages of the old release that stay open go on getting
// its files from its store, which goes once no page of it is open.
const STORE = '@STORE@';
// Each file of the release and its Subresource Integrity digest ("sha256-"
// and the base64 SHA-256 of its content), as the build found them.
const FILES = @FILES@;
// The address of this release's folder (below the worker's scope).
const FOLDER = Object.keys(FILES).find((file) => file !== './' && file.includes('/')).split('/')[0] + '/';
// Which release each open page runs (its window's id and the address of its
// release's folder), kept where a restarted worker finds it again.
const PAGES = 'tevaro-pages';
const PAGES_ENTRY = 'pages.json';
const EARLIER_ENTRY = 'earlier.json';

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

// The open pages and their releases' folders, of those windows still open.
async function openPages() {
  const kept = await (await caches.open(PAGES)).match(PAGES_ENTRY);
  const pages = kept ? await kept.json() : {};
  const open = {};
  for (const [id, folder] of Object.entries(pages)) if (await self.clients.get(id)) open[id] = folder;
  return open;
}

async function keepPages(pages) {
  await (await caches.open(PAGES)).put(PAGES_ENTRY, new Response(JSON.stringify(pages)));
}

// The pages' list is read and written by one message at a time; after each
// change the stores of earlier releases that no open page runs go.
let pagesUpdated = Promise.resolve();
function updatePages(change) {
  pagesUpdated = pagesUpdated
    .then(() => openPages())
    .then((pages) => keepPages(change(pages)))
    .then(dropUnusedReleases)
    // The next change starts from here all the same; this one's failure is told.
    .catch((error) => console.error('Tevaro: the open pages could not be kept or the unused releases dropped:', error));
  return pagesUpdated;
}

// The stores of earlier releases: those there when this release took over
// (a newer release's, stored while this one is in use, is not among them).
async function earlierReleases() {
  const kept = await (await caches.open(PAGES)).match(EARLIER_ENTRY);
  return kept ? kept.json() : [];
}

// The stores of earlier releases go once no open page runs them.
async function dropUnusedReleases() {
  const folders = Object.values(await openPages());
  const present = await caches.keys();
  for (const name of await earlierReleases()) {
    if (!present.includes(name)) continue;
    const keys = await (await caches.open(name)).keys();
    if (!keys.some((request) => folders.some((folder) => request.url.startsWith(folder)))) await caches.delete(name);
  }
}

// A page tells which release it runs (the address of its program's folder)
// once it has started, and is told which release is in use; a page asks for
// this release now (its "Neu laden"). A closing page wakes no worker, so a
// page of the release in use tells when the last page of an earlier release
// has gone (release_library.js): no page of that release is counted then.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') {
    self.skipWaiting();
    return;
  }
  if (!event.data || !event.source) return;
  if (typeof event.data.runs === 'string') {
    // The page learns which release is in use now: its own, or a newer one.
    event.source.postMessage({ current: new URL(FOLDER, self.registration.scope).href });
    const id = event.source.id;
    const folder = event.data.runs;
    event.waitUntil(updatePages((pages) => ({ ...pages, [id]: folder })));
  } else if (typeof event.data.gone === 'string') {
    const gone = event.data.gone;
    event.waitUntil(updatePages((pages) => Object.fromEntries(Object.entries(pages).filter(([, runs]) => runs !== gone))));
  }
});

// Active: the stores there now are earlier releases'; those that no open
// page runs go. A page
// that opened before any release was stored (the first visit) had loaded the
// whole program by the time it registered this worker; it is taken over for
// what it loads later.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const earlier = (await caches.keys()).filter((name) => name.startsWith('tevaro-') && name !== STORE && name !== PAGES);
    await (await caches.open(PAGES)).put(EARLIER_ENTRY, new Response(JSON.stringify(earlier)));
    await dropUnusedReleases();
    await self.clients.claim();
  })());
});

// A file in a release's folder, not the page at the site's top.
function inReleaseFolder(url) {
  return new URL(url).pathname.slice(new URL(self.registration.scope).pathname.length).includes('/');
}

// This release's store first, then, for a file in a release's folder, the
// stores of releases still open in a page; then the network.
async function answer(request) {
  const own = await (await caches.open(STORE)).match(request, { ignoreSearch: true });
  if (own) return own;
  if (inReleaseFolder(request.url)) {
    for (const name of await caches.keys()) {
      if (!name.startsWith('tevaro-') || name === STORE || name === PAGES) continue;
      const stored = await (await caches.open(name)).match(request, { ignoreSearch: true });
      if (stored) return stored;
    }
  }
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(answer(event.request));
});
