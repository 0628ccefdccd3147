// A new release of the browser edition put on the server while the page is
// installed and open, in Debian's Chromium with a profile on disk:
// the open pages keep running their own release's files while the new one
// is stored, a notice below the window offers it, and "Neu laden" brings it
// to that page, while another page keeps what its user typed and offers the
// new release in turn; a page still loading when another takes the new
// release runs its own release's files only; the new release works offline;
// a rebuild of the version in use is stored apart from it; a newer release
// takes the offered one's place in the notice, whichever order the workers'
// states are told in; a release with a file that is missing or not the one
// its build recorded is never stored, and the release in use goes on working
// offline, every file a page asks for answered from its store; a first visit
// while the server is between two releases stores the new one by itself once
// it is whole.
//   TEVARO_WEB_SITE=build-wasm/src/web/site node --test tests/browser/release.test.mjs
// Release 1 is the built site; release 2 is a copy with another program,
// its folder, page and service worker written anew by the site's own build
// step. The server is updated as a static host is: an upload puts the new
// page, worker and release folder in place and leaves older folders there.

import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { finishSite } from '../../src/web/site/build_site.mjs';
import { integrity, releaseFolder, siteFiles, worker } from '../../src/web/site/site_files.mjs';
import { stampProgram } from '../../src/web/site/stamp_program.mjs';
import {
  closeAll, exitIfHeldOpen, launchProfile, openWindow, phone, site, startServer, stateWait, until, waitForAttached,
} from './harness.mjs';

// A reload across a switch of releases (the new worker takes over and
// claims the page first) may take longer than an action on a busy machine.
const switchWait = { timeout: 20000 };

// No test takes half as long, even on a loaded machine, where each of its
// waits has a bound of its own (harness.mjs) that says what it waited for;
// one that hangs fails here and the rest go on.
const limit = { timeout: 90000 };
const noticeText = 'Neue Version verfügbar';
const reloadText = 'Neu laden';

const work = mkdtempSync(join(tmpdir(), 'tevaro-release-'));
after(async () => {
  await closeAll();
  rmSync(work, { recursive: true, force: true });
  exitIfHeldOpen();
});

// A release: its site's folder, the digest of each file by the path a page
// asks for it ("/" is the index page), the worker's own among them, and the
// path of one of its own files (in the release's folder).
function release(name, dir) {
  const digests = new Map(Object.entries(siteFiles(dir))
    .map(([file, digest]) => [new URL(file, 'http://site/').pathname, digest]));
  digests.set(`/${worker}`, integrity(readFileSync(join(dir, worker))));
  const folder = releaseFolder(dir);
  return { name, dir, digests, file: (path) => `/${folder}/${path}` };
}
// A file of a site's release, on disk.
const fileOf = (dir, path) => join(dir, releaseFolder(dir), path);

function copyOf(dir, name) {
  const copy = join(work, name);
  cpSync(dir, copy, { recursive: true });
  return copy;
}

const release1 = release('release 1', copyOf(site, 'release-1'));

// Another program (a comment in its script, a custom section at the end of
// its WebAssembly, which leaves it valid, and the script made to name that
// WebAssembly, as the build does), stored under another version.
function secondRelease(name, version = 'release-2', comment = 'release 2') {
  const dir = copyOf(release1.dir, name);
  appendFileSync(fileOf(dir, 'tevaro.js'), `\n// ${comment}\n`);
  appendFileSync(fileOf(dir, 'tevaro.wasm'), Buffer.from([0, 3, 1, 0x72, 0x32]));
  stampProgram(fileOf(dir, 'tevaro.js'), fileOf(dir, 'tevaro.wasm'));
  finishSite(dir, version);
  return dir;
}
const release2 = release('release 2', secondRelease('release-2'));
// Release 1's version built again with another program, as a rebuild of
// the same sources with another compiler gives.
const version1 = /const STORE = 'tevaro-(.+)-[0-9a-f]{12}';/.exec(readFileSync(join(release1.dir, 'sw.js'), 'utf8'))[1];
const rebuild1 = release('release 1 rebuilt', secondRelease('release-1-rebuilt', version1, 'release 1 rebuilt'));

// What the server serves, updated as an upload to a static host updates it:
// the release's page, worker and folder put in place, earlier releases'
// folders left. (Only what a test names is uploaded.)
const served = join(work, 'served');
function upload(dir, entries = readdirSync(dir)) {
  for (const entry of entries) {
    rmSync(join(served, entry), { recursive: true, force: true });
    cpSync(join(dir, entry), join(served, entry), { recursive: true });
  }
}
function uploadAfresh(dir) {
  rmSync(served, { recursive: true, force: true });
  upload(dir);
}

// Every response each page was given, with a digest of its content, in order.
function recordResponses(context) {
  const log = [];
  context.on('response', (response) => {
    if (response.request().serviceWorker()) return;  // the worker's own downloads
    const page = response.frame().page();
    const path = new URL(response.url()).pathname;
    // A dedicated worker's script has no body to read here: the page asks its
    // own service worker for the same file instead, as the worker did.
    const servedToPage = () => page.evaluate(async (file) => [...new Uint8Array(await (await fetch(file)).arrayBuffer())], path)
      .then((bytes) => integrity(Buffer.from(bytes)));
    log.push({ page, path,
      digest: response.body().then(integrity, (error) => servedToPage()
        .catch(() => `no body (${error.message.split('\n')[0]})`)) });
  });
  return log;
}

// Every request of a page that got no answer (a file its service worker did
// not store, once the server is gone), as the path and the error, in order.
function recordFailures(context) {
  const failed = [];
  context.on('requestfailed', (request) => {
    if (request.serviceWorker()) return;
    failed.push({ page: request.frame().page(),
      what: `${new URL(request.url()).pathname} (${request.failure()?.errorText})` });
  });
  return failed;
}

// The responses a page was given since the log's mark that are not the files
// of the release, as "path (digest)"; none when every one was.
async function notOf(rel, log, page, mark = 0) {
  const wrong = [];
  for (const entry of log.slice(mark).filter((e) => e.page === page)) {
    const digest = await entry.digest;
    if (rel.digests.get(entry.path) !== digest) wrong.push(`${entry.path} (${digest})`);
  }
  return wrong;
}

// The paths a page was given since the mark.
const pathsGiven = (log, page, mark = 0) => new Set(log.slice(mark).filter((e) => e.page === page).map((e) => e.path));

// Has the page's service worker look for a new release now (as the browser
// does on each load of the page) and waits until that release is stored or
// has failed: the new worker's state then ("installed" while it waits).
async function lookForRelease(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const found = new Promise((done) => {
      registration.addEventListener('updatefound', () => done(registration.installing), { once: true });
    });
    await registration.update();
    const worker = await found;
    if (worker.state !== 'installing') return worker.state;
    return new Promise((done) => {
      worker.addEventListener('statechange', () => done(worker.state), { once: true });
    });
  });
}

// The installed site: release 1 served, a page of it open and the service
// worker in control of it, with release 1 stored.
async function installFirstRelease() {
  uploadAfresh(release1.dir);
  const server = await startServer({ root: served });
  const context = await launchProfile();
  const log = recordResponses(context);
  const failed = recordFailures(context);
  const window = await openWindow(null, server.url, { context });
  await until(window.page, 'the service worker in control of the page', () => navigator.serviceWorker.controller !== null);
  return { server, context, log, failed, ...window };
}

// The releases' stores (not the worker's list of open pages).
// One installed site for the tests of a describe block, closed after them.
function installedSite() {
  const installed = {};
  before(async () => { Object.assign(installed, await installFirstRelease()); }, limit);
  after(async () => {
    await installed.context?.close();
    await installed.server?.close();
  });
  return installed;
}

// With the server gone, the page reloads into the release: every file it is
// given is the release's, every request it makes is answered (from its
// service worker's store), the program among them, and nothing goes wrong.
async function assertWorksOffline({ server, log, failed, page, problems }, rel) {
  await server.close();
  const mark = log.length;
  const failedMark = failed.length;
  await page.reload();
  await waitForAttached(page);
  await page.evaluate(() => document.fonts.ready);
  assert.deepEqual(await notOf(rel, log, page, mark), []);
  assert.deepEqual(failed.slice(failedMark).filter((entry) => entry.page === page).map((entry) => entry.what), [],
    'requests the page made offline went unanswered');
  assert.ok(pathsGiven(log, page, mark).has(rel.file('tevaro.wasm')), 'the page was not given the program');
  assert.deepEqual(problems.filter((text) => !/Failed to load resource/.test(text)), []);
}

const storeNames = (page) => page.evaluate(async () => (await caches.keys()).filter((name) => name !== 'tevaro-pages'));

// The releases stored (by version).
const storedReleases = async (page) => (await storeNames(page)).map((name) => name.replace(/-[0-9a-f]+$/, ''));

// Waits until the releases stored (by version) are those given alone, the
// stores of releases that no open page runs gone; fails after stateWait
// with those stored then.
async function storesLeft(page, expected) {
  for (const end = Date.now() + stateWait; ;) {
    const stored = await storedReleases(page);
    if (JSON.stringify(stored) === JSON.stringify(expected)) return;
    if (Date.now() > end) {
      assert.fail(`the stores of releases no page runs did not go within ${stateWait / 1000} s: ` +
        `${stored.join(', ')} stored, not ${expected.join(', ')} alone`);
    }
    await new Promise((done) => { setTimeout(done, 100); });
  }
}

// One installed site through the steps of a release, in order.
describe('a new release', () => {
  const installed = installedSite();
  let other;

  test('is stored beside the open page\'s release, waits, and is offered below the window', limit, async () => {
    const { page } = installed;
    const frame = await page.locator('#tevaro').boundingBox();
    const windowLook = await page.locator('#tevaro').screenshot();
    assert.equal(await page.locator('.release-notice').count(), 0, 'a notice before any new release');

    upload(release2.dir);
    assert.equal(await lookForRelease(page), 'installed');
    assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting?.state),
      'installed', 'the new release did not wait');
    const notice = page.locator('.release-notice');
    await notice.getByText(noticeText, { exact: true }).waitFor();
    const button = notice.getByRole('button', { name: reloadText, exact: true });
    assert.equal(await button.textContent(), reloadText);
    assert.equal(await notice.locator('xpath=..').getAttribute('aria-live'), 'polite');
    // Below the window, and the window as it was.
    const box = await notice.boundingBox();
    assert.ok(box.y >= frame.y + frame.height, `the notice (top ${box.y}) lies over the window`);
    assert.deepEqual(await page.locator('#tevaro').boundingBox(), frame);
    assert.ok(windowLook.equals(await page.locator('#tevaro').screenshot()), 'the window looks different');
  });

  test('the open page, another one opened now and that one reloaded run release 1\'s files only', limit, async () => {
    const { server, context, log, page } = installed;
    other = await openWindow(null, server.url, { context });
    await other.page.reload();
    await waitForAttached(other.page);
    for (const [shown, which] of [[page, 'the open page'], [other.page, 'the page opened later']]) {
      assert.deepEqual(await notOf(release1, log, shown), [], `${which} was given files of another release`);
      await shown.locator('.release-notice').getByText(noticeText, { exact: true }).waitFor();
    }
    for (const path of ['/', release1.file('tevaro.js'), release1.file('tevaro.wasm'), release1.file('tevaro.css')])
      assert.ok(pathsGiven(log, other.page).has(path), `the page was not given ${path}`);
    // Each page has told the worker that it runs release 1, the second while
    // the first is open, so that the worker keeps release 1 for both.
    await until(page, 'both pages listed by the worker as running release 1', async () => {
      const kept = await (await caches.open('tevaro-pages')).match('pages.json');
      const runs = new URL('.', document.getElementById('program').src).href;
      return Object.values(kept ? await kept.json() : {}).filter((folder) => folder === runs).length === 2;
    });
  });

  test('"Neu laden", from the keyboard, reloads its page into release 2; another page keeps what its user typed',
    limit, async () => {
      const { log, page } = installed;
      const typed = other.page.locator('#tevaro .input').first();
      await typed.fill('150');
      // The field before it, then Tab.
      await page.locator('#RGK').click();
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => (document.activeElement.tagName === 'BUTTON'
        ? document.activeElement.textContent : `${document.activeElement.tagName}#${document.activeElement.id}`)), reloadText);
      const mark = log.length;
      const loads = [page, other.page].map((shown) => {
        let count = 0;
        shown.on('load', () => { count += 1; });
        return () => count;
      });
      const reloaded = page.waitForEvent('load', switchWait);
      await page.keyboard.press('Enter');
      await reloaded;
      await waitForAttached(page);
      assert.deepEqual(await notOf(release2, log, page, mark), []);
      assert.ok(pathsGiven(log, page, mark).has(release2.file('tevaro.wasm')), 'the reloaded page was not given the program');
      assert.equal(await page.locator('.release-notice').count(), 0, 'the notice is still there');
      // The other page: as its user left it, still of release 1, the new release offered.
      const notice = other.page.locator('.release-notice');
      await notice.getByText(noticeText, { exact: true }).waitFor();
      await page.waitForTimeout(500);
      assert.deepEqual(loads.map((count) => count()), [1, 0], 'the pages did not load as asked');
      assert.equal(await typed.inputValue(), '150', 'the other page lost what its user typed');
      assert.deepEqual(await notOf(release1, log, other.page, mark), [], 'the other page was given files of release 2');
      assert.equal((await storeNames(page)).length, 2, 'release 1\'s store went while a page of it is open');
    });

  test('the other page\'s own "Neu laden" brings release 2 there, and release 1\'s store goes', limit, async () => {
    const { log, page } = installed;
    const mark = log.length;
    const reloaded = other.page.waitForEvent('load', switchWait);
    await other.page.locator('.release-notice').getByRole('button', { name: reloadText, exact: true }).click();
    await reloaded;
    await waitForAttached(other.page);
    assert.deepEqual(await notOf(release2, log, other.page, mark), []);
    // Release 2 alone is stored once no page of release 1 is open.
    await storesLeft(page, ['tevaro-release-2']);
  });

  test('release 2 works offline once it has taken over', limit, async () => {
    await assertWorksOffline(installed, release2);
    await installed.context.close();
  });
});

// However the last page of release 1 goes, its store goes with it: the page
// itself taking release 2, or closed while another page runs release 2 (a
// closing page wakes no service worker).
describe('release 1\'s store, once no page of it is open', () => {
  for (const [how, withOtherPage] of [
    ['goes after its only page\'s "Neu laden"', false],
    ['goes once its last page is closed after another page\'s "Neu laden"', true],
  ]) {
    test(how, limit, async () => {
      const { server, context, page } = await installFirstRelease();
      const other = withOtherPage ? (await openWindow(null, server.url, { context })).page : null;
      upload(release2.dir);
      assert.equal(await lookForRelease(page), 'installed');
      const reloaded = page.waitForEvent('load', switchWait);
      await page.locator('.release-notice').getByRole('button', { name: reloadText, exact: true }).click();
      await reloaded;
      await waitForAttached(page);
      if (other) {
        await other.locator('.release-notice').getByText(noticeText, { exact: true }).waitFor();
        assert.equal((await storeNames(page)).length, 2, 'release 1\'s store went while a page of it is open');
        await other.close();
      }
      await storesLeft(page, ['tevaro-release-2']);
      await context.close();
      await server.close();
    });
  }
});

// The files a release's store holds (their paths), by its version.
const storedFiles = (page, version) => page.evaluate(async (prefix) => {
  const name = (await caches.keys()).find((key) => key.startsWith(prefix));
  return name ? (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname).sort() : [];
}, `tevaro-${version}-`);

// A host putting release 1 back after release 2 had taken over (a rollback
// after a bad deploy): release 1 is stored whole again while release 2 is
// in use, taken on "Neu laden", and works offline; release 2's store goes.
describe('a release put back after a newer one (release 1, 2, then 1 again)', () => {
  test('is stored whole again, brought by "Neu laden", and works offline', { timeout: 90000 }, async () => {
    const installed = await installFirstRelease();
    const { log, page } = installed;
    const firstStored = await storedFiles(page, version1);
    assert.ok(firstStored.includes(release1.file('tevaro.wasm')), `release 1's store: ${firstStored}`);
    const takeOffered = async () => {
      const reloaded = page.waitForEvent('load', switchWait);
      await page.locator('.release-notice').getByRole('button', { name: reloadText, exact: true }).click();
      await reloaded;
      await waitForAttached(page);
    };
    upload(release2.dir);
    assert.equal(await lookForRelease(page), 'installed');
    await takeOffered();
    await storesLeft(page, ['tevaro-release-2']);

    upload(release1.dir);
    assert.equal(await lookForRelease(page), 'installed');
    // The page reloaded (it tells the worker in use which release it runs)
    // goes on with release 2 and offers release 1.
    await page.reload();
    await waitForAttached(page);
    await page.locator('.release-notice').getByText(noticeText, { exact: true }).waitFor();
    const mark = log.length;
    await takeOffered();
    assert.deepEqual(await notOf(release1, log, page, mark), [], 'the page was given files of another release');
    await storesLeft(page, [`tevaro-${version1}`]);
    const stored = await storedFiles(page, version1);
    assert.deepEqual(firstStored.filter((file) => !stored.includes(file)), [], 'release 1 is not stored whole');
    await assertWorksOffline(installed, release1);
    await installed.context.close();
  });
});

// One installed site with release 2 waiting: a page that is still loading
// when another page takes release 2.
describe('a page still loading when another page takes the new release', () => {
  const installed = installedSite();

  test('runs its own release\'s files only, and offers the new one', { timeout: 60000 }, async () => {
    const { server, context, log, page } = installed;
    upload(release2.dir);
    assert.equal(await lookForRelease(page), 'installed');
    const mark = log.length;
    // Held still as soon as its page has come, before the rest of it has.
    const loading = await context.newPage();
    const lifecycle = await context.newCDPSession(loading);
    await loading.goto(server.url, { waitUntil: 'commit' });
    await lifecycle.send('Page.setWebLifecycleState', { state: 'frozen' });
    const reloaded = page.waitForEvent('load', switchWait);
    await page.locator('.release-notice').getByRole('button', { name: reloadText, exact: true }).click();
    await reloaded;
    await waitForAttached(page);
    assert.deepEqual(await notOf(release2, log, page, mark), []);
    await lifecycle.send('Page.setWebLifecycleState', { state: 'active' });
    // A page held still starts late: its first frame, then its program.
    await loading.waitForSelector('html[data-program]', { timeout: 20000 });
    await waitForAttached(loading);
    assert.deepEqual(await notOf(release1, log, loading, mark), [], 'the loading page was given files of release 2');
    assert.ok(pathsGiven(log, loading, mark).has(release1.file('tevaro.wasm')), 'the loading page was not given the program');
    await loading.locator('.release-notice').getByText(noticeText, { exact: true }).waitFor();
  });
});


// A first visit while the server is between two releases: release 2's page
// and worker are up, a file of its folder not yet. The page's timers stand
// still, so that only the browser coming back online brings the next try,
// not the wait after a failed one.
describe('a first visit while the server switches releases', () => {
  test('stores the new release by itself once the browser is back online, and then works offline', { timeout: 60000 },
    async () => {
      const partial = copyOf(release2.dir, 'release-2-partial');
      rmSync(fileOf(partial, 'icon-512.png'));
      uploadAfresh(release1.dir);
      upload(partial);
      const server = await startServer({ root: served });
      const context = await launchProfile();
      const log = recordResponses(context);
      const failed = recordFailures(context);
      const missing = new Promise((found) => {
        context.on('response', (response) => { if (response.status() === 404) found(); });
      });
      const { page, problems } = await openWindow(null, server.url, { context, clock: true });
      // The first try fails: the worker found a file missing.
      await missing;
      await until(page, 'the first try failed', async () => (await navigator.serviceWorker.getRegistration()) === undefined);
      // The upload completes; the browser is back online after a drop.
      upload(release2.dir);
      await context.setOffline(true);
      await context.setOffline(false);
      await until(page, 'release 2 in control of the page', () => navigator.serviceWorker.controller !== null);
      await page.clock.resume();
      await assertWorksOffline({ server, log, failed, page, problems }, release2);
      await context.close();
    });
});

// One installed site, offered a rebuild of its own version and then, while
// that waits, a newer release.
describe('releases one after another', () => {
  const installed = installedSite();

  test('a rebuild of the version in use is stored apart, and the open page keeps its release\'s files', limit, async () => {
    const { log, page } = installed;
    const stores = await storeNames(page);
    upload(rebuild1.dir);
    assert.equal(await lookForRelease(page), 'installed');
    const mark = log.length;
    await page.reload();
    await waitForAttached(page);
    assert.deepEqual(await notOf(release1, log, page, mark), [], 'the page was given files of the rebuild');
    assert.ok(pathsGiven(log, page, mark).has(release1.file('tevaro.wasm')), 'the page was not given the program');
    const now = await storeNames(page);
    assert.equal(now.length, stores.length + 1, `the rebuild's store beside ${stores}: ${now}`);
    await page.locator('.release-notice').getByText(noticeText, { exact: true }).waitFor();
  });

  test('a newer release takes the offered one\'s place in the notice, and "Neu laden" brings it', limit, async () => {
    const { log, page } = installed;
    // The offered release goes once the newer one is stored.
    const offeredGone = page.evaluate(async () => {
      const offered = (await navigator.serviceWorker.getRegistration()).waiting;
      if (offered.state === 'redundant') return;
      await new Promise((done) => offered.addEventListener('statechange', () => {
        if (offered.state === 'redundant') done();
      }));
    });
    upload(release2.dir);
    assert.equal(await lookForRelease(page), 'installed');
    await offeredGone;
    await page.waitForTimeout(200);
    const notice = page.locator('.release-notice');
    assert.equal(await notice.count(), 1, 'the newer release is not offered');
    const mark = log.length;
    const reloaded = page.waitForEvent('load', switchWait);
    await notice.getByRole('button', { name: reloadText, exact: true }).click();
    await reloaded;
    await waitForAttached(page);
    assert.deepEqual(await notOf(release2, log, page, mark), []);
    assert.ok(pathsGiven(log, page, mark).has(release2.file('tevaro.wasm')), 'the reloaded page was not given the program');
  });
});

// The page's side alone, with a service worker container of the test's own
// in place of the browser's, so that the test tells it the workers' states
// in either order: the browser tells each worker's state on its own, and
// Chromium, as it happens, tells first of the release that goes.
function standInWorkers() {
  class StandInWorker extends EventTarget {
    constructor(name) {
      super();
      this.name = name;
      this.state = 'installing';
      this.messages = [];
    }
    postMessage(message) { this.messages.push(message); }
    becomes(state) {
      this.state = state;
      this.dispatchEvent(new Event('statechange'));
    }
  }
  const registration = Object.assign(new EventTarget(), {
    installing: null, waiting: null, update: () => Promise.resolve(),
  });
  const container = Object.assign(new EventTarget(), {
    controller: { postMessage() {} },  // the page is of a stored release
    startMessages() {},
    register: () => {
      window.standIn.registered = true;
      return Promise.resolve(registration);
    },
  });
  window.standIn = {
    registered: false,
    workers: {},
    // A new release found: its worker installing.
    found(name) {
      const worker = new StandInWorker(name);
      this.workers[name] = worker;
      registration.installing = worker;
      registration.dispatchEvent(new Event('updatefound'));
    },
    becomes(name, state) { this.workers[name].becomes(state); },
  };
  Object.defineProperty(Navigator.prototype, 'serviceWorker', { configurable: true, get: () => container });
}

describe('the notice, whichever order the workers\' states are told in', () => {
  let server;
  let context;
  before(async () => {
    server = await startServer({ root: site });
    context = await launchProfile();
    await context.addInitScript(standInWorkers);
  }, limit);

  // Release 2 is offered; release 3 is stored, and release 2 goes.
  for (const [order, steps] of [
    ['the offered release going first', [['release 2', 'redundant'], ['release 3', 'installed']]],
    ['the newer release stored first', [['release 3', 'installed'], ['release 2', 'redundant']]],
  ]) {
    test(`offers the newest release, ${order}`, limit, async () => {
      const { page } = await openWindow(null, server.url, { context });
      await until(page, 'the page\'s worker registered', () => window.standIn.registered);
      await page.evaluate(() => {
        window.standIn.found('release 2');
        window.standIn.becomes('release 2', 'installed');
        window.standIn.found('release 3');
      });
      await page.evaluate((told) => told.forEach(([name, state]) => window.standIn.becomes(name, state)), steps);
      const notice = page.locator('.release-notice');
      assert.equal(await notice.count(), 1, 'no release is offered');
      await notice.getByRole('button', { name: reloadText, exact: true }).click();
      assert.deepEqual(await page.evaluate(() => Object.entries(window.standIn.workers)
        .map(([name, worker]) => `${name}: ${worker.messages.join(', ')}`)), ['release 2: ', 'release 3: take over']);
      await page.close();
    });
  }
});

test('on a phone the notice is in view wherever the page is scrolled, its button a fingertip in size', limit,
  async () => {
    const server = await startServer({ root: site });
    const context = await launchProfile();
    await context.addInitScript(standInWorkers);
    const page = await context.newPage();
    await page.setViewportSize(phone.viewport);
    await page.goto(server.url);
    await waitForAttached(page);
    await until(page, 'the page\'s worker registered', () => window.standIn.registered);
    await page.evaluate(() => {
      window.scrollTo(0, document.body.scrollHeight);
      window.standIn.found('release 2');
      window.standIn.becomes('release 2', 'installed');
    });
    const notice = page.locator('.release-notice');
    const button = notice.getByRole('button', { name: reloadText, exact: true });
    const box = await notice.boundingBox();
    const inView = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= inView.width && box.y + box.height <= inView.height,
      `the notice ${JSON.stringify(box)} is not in view (${inView.width}x${inView.height})`);
    const pressed = await button.boundingBox();
    assert.ok(pressed.width >= 44 && pressed.height >= 44, `the button is ${pressed.width}x${pressed.height}`);
  });

// Each a copy of release 2 spoiled after its build: the files its worker
// finds on the server are not all those the build recorded.
const spoiled = [
  ['with a file changed after the build', (dir) => {
    const path = fileOf(dir, 'tevaro.wasm');
    const content = readFileSync(path);
    content[content.length - 1] ^= 0xff;
    writeFileSync(path, content);
  }],
  ['half uploaded: its worker with release 1\'s program', (dir) => {
    cpSync(fileOf(release1.dir, 'tevaro.wasm'), fileOf(dir, 'tevaro.wasm'));
  }],
  ['with a file missing', (dir) => rmSync(fileOf(dir, 'fonts/sans-regular.woff2'))],
];

// One installed site, offered each spoiled release in turn.
describe('a release whose files are not those of its build', () => {
  const installed = installedSite();
  let stores;
  before(async () => { stores = await storeNames(installed.page); }, limit);

  for (const [index, [what, spoil]] of spoiled.entries()) {
    test(`${what} is not stored, nor offered`, limit, async () => {
      const { page } = installed;
      const dir = secondRelease(`spoiled-${index}`, `spoiled-${index}`);
      spoil(dir);
      upload(dir);
      assert.equal(await lookForRelease(page), 'redundant');
      assert.deepEqual(await storeNames(page), stores);
      assert.equal(await page.locator('.release-notice').count(), 0, 'the spoiled release is offered');
    });
  }

  test('release 1 goes on working offline, every file the page asks for answered', limit, async () => {
    await assertWorksOffline(installed, release1);
  });
});
