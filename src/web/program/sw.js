// The service worker of Tevaro's browser edition. On install it stores every
// file of the site a visit shows, and the others (a banner for another
// screen, the licence texts) when they are first used; from then on it
// answers each request from the stores, so the program opens with no network
// after the first visit.
//
// Each release has a store of its own (the name carries the version and a
// digest of the files and of this worker), and its files an address of their
// own (a folder named after their digest). A new release is stored only when
// every file is the one the build recorded: a file that is missing, fails to
// load or differs from its digest (a site half uploaded) fails the install
// (of the files stored on use, that they are there; each is checked against
// its digest when it is stored),
// and the release in use stays as it was. A new release then waits until no
// page of the old one is open, or until a page asks it to take over (the
// page's "Neu laden"). Pages of the old release that stay open go on getting
// its files from its store, which goes once no page of it is open and it is
// not the release in use. A release put back after a newer one (a host
// rolling back) is stored anew like any other, in its store of before: that
// store is then no earlier release's, and no worker drops it.
const STORE = '@STORE@';
// Each file of the release and its Subresource Integrity digest ("sha256-"
// and the base64 SHA-256 of its content), as the build found them.
const FILES = @FILES@;
// The files of FILES stored when first used, not on install.
const ON_USE = @ON_USE@;
// The address of this release's folder (below the worker's scope).
const FOLDER = Object.keys(FILES).find((file) => file !== './' && file.includes('/')).split('/')[0] + '/';
// Which release each open page runs (its window's id and the address of its
// release's folder), kept where a restarted worker finds it again.
const PAGES = 'tevaro-pages';
const PAGES_ENTRY = 'pages.json';
const EARLIER_ENTRY = 'earlier.json';

// A file as the server has it now (revalidated, so not an older copy from
// the browser's HTTP cache), fetched with its digest: the browser fails a
// file whose content differs from it.
const checkedRequest = (file) => new Request(file, { cache: 'no-cache', integrity: FILES[file] });

// Every file a visit shows, stored; addAll stores nothing unless every file
// loaded and matched. Of the files stored on use, each must be there.
// The worker in use may have been dropping this store just then, as an
// earlier release's, from a list read before this worker took it off: a
// store gone meanwhile is stored once more.
async function storeRelease() {
  await Promise.all(ON_USE.map(async (file) => {
    const response = await fetch(file, { method: 'HEAD', cache: 'no-cache' });
    if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
  }));
  const shown = Object.keys(FILES).filter((file) => !ON_USE.includes(file));
  for (let attempt = 1; ; ++attempt) {
    await (await caches.open(STORE)).addAll(shown.map(checkedRequest));
    if (await holdsAll(shown)) return;
    if (attempt === 2) throw new Error(`${STORE} went twice while it was stored`);
  }
}

// Whether this release's store is there and holds every one of the files.
async function holdsAll(files) {
  if (!(await caches.has(STORE))) return false;
  const store = await caches.open(STORE);
  return (await Promise.all(files.map((file) => store.match(file)))).every(Boolean);
}

// A file stored on use, fetched with its digest: stored (while the event
// lasts) and given, or, if it differs, a failed request.
async function storeOnUse(file, event) {
  const response = await fetch(checkedRequest(file));
  if (response.ok) {
    const copy = response.clone();
    event.waitUntil(caches.open(STORE).then((store) => store.put(file, copy)));
  }
  return response;
}

// A file of this release by its address below the worker's scope ('./' for
// the scope itself), if it is one stored on use.
function onUseFile(url) {
  const file = new URL(url).pathname.slice(new URL(self.registration.scope).pathname.length) || './';
  return ON_USE.includes(file) ? file : null;
}

// Installing, this release's store is no earlier release's (it is one put
// back), so that the worker in use keeps it. Should the install fail, a
// store begun now goes; one of before is left to the pages of this release
// still open, an earlier release's again.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const had = await caches.has(STORE);
    const wasEarlier = (await earlierReleases()).includes(STORE);
    if (wasEarlier) await keepEarlier((await earlierReleases()).filter((name) => name !== STORE));
    try {
      await storeRelease();
    } catch (error) {
      if (!had) await caches.delete(STORE);
      else if (wasEarlier) await keepEarlier([...(await earlierReleases()), STORE]);
      throw error;
    }
  })());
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

// The stores of earlier releases: those there when this release took over,
// less one that a release installed since has taken back (a newer release's,
// stored while this one is in use, is not among them, nor is a release put
// back's).
async function earlierReleases() {
  const kept = await (await caches.open(PAGES)).match(EARLIER_ENTRY);
  return kept ? kept.json() : [];
}

async function keepEarlier(names) {
  await (await caches.open(PAGES)).put(EARLIER_ENTRY, new Response(JSON.stringify(names)));
}

// The stores of earlier releases go once no open page runs them; never this
// release's own, and only one still listed as earlier when it goes.
async function dropUnusedReleases() {
  const folders = Object.values(await openPages());
  const present = await caches.keys();
  for (const name of await earlierReleases()) {
    if (name === STORE || !present.includes(name)) continue;
    const keys = await (await caches.open(name)).keys();
    if (keys.some((request) => folders.some((folder) => request.url.startsWith(folder)))) continue;
    if ((await earlierReleases()).includes(name)) await caches.delete(name);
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
    // What the page has shown of the files stored on use, loaded before this
    // worker answered it (the first visit), stored now.
    if (Array.isArray(event.data.shown)) event.waitUntil(storeShown(event.data.shown, event));
  } else if (typeof event.data.gone === 'string') {
    const gone = event.data.gone;
    event.waitUntil(updatePages((pages) => Object.fromEntries(Object.entries(pages).filter(([, runs]) => runs !== gone))));
  }
});

async function storeShown(shown, event) {
  const store = await caches.open(STORE);
  for (const file of new Set(shown.map(onUseFile).filter(Boolean))) {
    if (await store.match(file)) continue;
    await storeOnUse(file, event)
      .catch((error) => console.error(`Tevaro: ${file} could not be stored:`, error));
  }
}

// Active: the stores there now are earlier releases'; those that no open
// page runs go. A page
// that opened before any release was stored (the first visit) had loaded the
// whole program by the time it registered this worker; it is taken over for
// what it loads later.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    await keepEarlier((await caches.keys()).filter((name) => name.startsWith('tevaro-') && name !== STORE && name !== PAGES));
    await dropUnusedReleases();
    await self.clients.claim();
  })());
});

// A file in a release's folder, not the page at the site's top.
function inReleaseFolder(url) {
  return new URL(url).pathname.slice(new URL(self.registration.scope).pathname.length).includes('/');
}

// This release's store first, then one of its files stored on use, then,
// for a file in a release's folder, the stores of releases still open in a
// page; then the network.
async function answer(request, event) {
  const own = await (await caches.open(STORE)).match(request, { ignoreSearch: true });
  if (own) return own;
  const onUse = onUseFile(request.url);
  if (onUse) return storeOnUse(onUse, event);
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
  event.respondWith(answer(event.request, event));
});
