// What the service worker stores of a first visit, in Debian's Chromium with
// a profile on disk: the files a visit shows, the banner drawn for the
// screen's pixel ratio among them, and not those it never shows (the
// banner's other drawings, the 512 px install icons, the licence texts, the
// page by its own name); a file of those, once used, is stored too, offline
// it is answered from the store, and one that is not the file the build
// recorded is refused and not stored; a release with one of them missing on
// the server is not stored at all.
//   TEVARO_WEB_SITE=build-wasm/src/web/site node --test tests/browser/stored_on_use.test.mjs

import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import { releaseFolder, siteFiles, storedOnUse } from '../../src/web/site/site_files.mjs';
import {
  closeAll, exitIfHeldOpen, launchProfile, openWindow, site, startServer, until, waitForAttached,
} from './harness.mjs';

// Each wait has a bound of its own (harness.mjs) that says what it waited
// for; a test that hangs all the same fails here and the rest go on.
const limit = { timeout: 60000 };
const work = mkdtempSync(join(tmpdir(), 'tevaro-on-use-'));
after(async () => {
  await closeAll();
  rmSync(work, { recursive: true, force: true });
  exitIfHeldOpen();
});

const folder = releaseFolder(site);
const onUse = Object.keys(siteFiles(site)).filter(storedOnUse);
const banners = { 1: 'banner.jpg', 2: 'banner@2x.jpg', 3: 'banner@3x.jpg' };

// The files in the release's store, by their address below the site.
const stored = (page) => page.evaluate(async () => {
  const name = (await caches.keys()).find((key) => key.startsWith('tevaro-') && key !== 'tevaro-pages');
  const keys = name ? await (await caches.open(name)).keys() : [];
  return keys.map((request) => new URL(request.url).pathname.slice(1) || './').sort();
});

// Runs in the page before its own scripts: window.__installed becomes how
// the install of the worker the page registers ended ("installed", or
// "redundant" when it failed).
function noteInstall() {
  const workers = navigator.serviceWorker;
  const register = workers.register.bind(workers);
  window.__installed = new Promise((done) => {
    workers.register = async (...args) => {
      const registration = await register(...args);
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' || worker.state === 'redundant') done(worker.state);
      });
      return registration;
    };
  });
}

// The site served afresh, a first visit to it on a screen of the pixel
// ratio, and the page under the worker's control.
async function firstVisit(ratio, spoil = () => {}) {
  const dir = join(work, `site-${ratio}-${Math.random().toString(36).slice(2)}`);
  cpSync(site, dir, { recursive: true });
  spoil(dir);
  const server = await startServer({ root: dir });
  const context = await launchProfile({ deviceScaleFactor: ratio, viewport: { width: 400, height: 360 } });
  const failed = [];
  context.on('requestfailed', (request) => {
    if (!request.serviceWorker()) failed.push(new URL(request.url()).pathname);
  });
  const window = await openWindow(null, server.url, { context });
  await until(window.page, 'the service worker in control of the page', () => navigator.serviceWorker.controller !== null);
  return { server, context, failed, ...window };
}

describe('a first visit', () => {
  for (const ratio of [1, 2, 3]) {
    test(`on a screen of ${ratio}x stores its banner and not what it never shows; offline the page is whole`, limit,
      async () => {
        const { server, context, failed, page, problems } = await firstVisit(ratio);
        const banner = `${folder}/${banners[ratio]}`;
        // Its banner, loaded before the worker answered the page, is stored once the page has told it.
        await until(page, `${banner} stored`, async (file) => {
          const name = (await caches.keys()).find((key) => key.startsWith('tevaro-') && key !== 'tevaro-pages');
          return Boolean(name && (await (await caches.open(name)).match(file)));
        }, banner);
        const now = await stored(page);
        assert.deepEqual(onUse.filter((file) => now.includes(file)), ratio === 1 ? [] : [banner],
          'stored on the first visit of the files it does not show');
        assert.deepEqual(Object.keys(siteFiles(site)).filter((file) => !storedOnUse(file) && !now.includes(file)), [],
          'files every visit shows missing from the store');

        await server.close();
        await page.reload();
        await waitForAttached(page);
        const shown = await page.evaluate(async () => {
          const image = document.querySelector('img');
          await image.decode();
          return { src: new URL(image.currentSrc).pathname.slice(1), width: image.naturalWidth };
        });
        assert.equal(shown.src, banner);
        assert.ok(shown.width > 0, 'the banner is not drawn offline');
        assert.deepEqual(failed, [], 'requests unanswered');
        assert.deepEqual(problems.filter((text) => !/Failed to load resource/.test(text)), []);
        await context.close();
      });
  }
});

describe('a file stored on use', () => {
  test('is stored when first used and answered from the store offline: a licence text, the page by its name', limit,
    async () => {
      const { server, context, page } = await firstVisit(1);
      const licence = onUse.find((file) => file.endsWith('.txt'));
      assert.ok(onUse.includes('index.html'));
      assert.deepEqual((await stored(page)).filter((file) => file === licence || file === 'index.html'), [],
        'stored before they were used');
      const text = readFileSync(join(site, licence), 'utf8');
      const read = (file) => page.evaluate((path) => fetch(path).then((response) => response.text()), `/${file}`);
      assert.equal(await read(licence), text);
      await page.goto(`${server.url}index.html`);
      await waitForAttached(page);
      await until(page, 'the licence and the page by its name stored', async (files) => {
        const name = (await caches.keys()).find((key) => key.startsWith('tevaro-') && key !== 'tevaro-pages');
        const store = await caches.open(name);
        return (await Promise.all(files.map((file) => store.match(file)))).every(Boolean);
      }, [licence, 'index.html']);

      await server.close();
      await page.reload();
      await waitForAttached(page);
      assert.equal(await read(licence), text);
      await context.close();
    });

  for (const [what, spoil, ended] of [
    ['whole', () => {}, 'installed'],
    ['with a file stored on use missing', (dir) => rmSync(join(dir, folder, 'icon-512.png')), 'redundant'],
  ]) {
    test(`a release ${what} is ${ended === 'installed' ? '' : 'not '}stored`, limit, async () => {
      const dir = join(work, `site-${Math.random().toString(36).slice(2)}`);
      cpSync(site, dir, { recursive: true });
      spoil(dir);
      const server = await startServer({ root: dir });
      const context = await launchProfile();
      await context.addInitScript(noteInstall);
      const { page } = await openWindow(null, server.url, { context });
      assert.equal(await page.evaluate(() => window.__installed), ended);
      assert.equal((await stored(page)).length > 0, ended === 'installed', 'what was stored');
      await context.close();
      await server.close();
    });
  }

  test('is refused and not stored when it is not the file of the build', limit, async () => {
    const spoiled = `${folder}/icon-512.png`;
    const { context, page } = await firstVisit(1, (dir) => {
      const path = join(dir, spoiled);
      const content = readFileSync(path);
      content[content.length - 1] ^= 0xff;
      writeFileSync(path, content);
    });
    const given = await page.evaluate((file) => fetch(file).then((response) => response.status, (error) => error.name),
      `/${spoiled}`);
    assert.equal(given, 'TypeError', 'the changed file was given to the page');
    assert.ok(!(await stored(page)).includes(spoiled), 'the changed file was stored');
    await context.close();
  });
});
