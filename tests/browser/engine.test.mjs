// The browser edition in another engine than Chromium, chosen by
// TEVARO_BROWSER_ENGINE: "firefox" (Debian's Firefox ESR over WebDriver BiDi,
// firefox.mjs) or "webkit" (WebKitGTK over W3C WebDriver on an X server of
// its own, webkit.mjs). With the engine's real input: the shared table of
// cases at the desktop window's own size and drawn larger, the window's
// layout at the desktop's size and a phone's width, the mouse wheel (real
// notches through an X server), and the installed site: offline with the
// server gone, a new release offered under the open page, and the release
// before put back (a rollback), stored whole again.
//   TEVARO_BROWSER_ENGINE=firefox TEVARO_WEB_SITE=build-wasm/src/web/site \
//   node --test tests/browser/engine.test.mjs
// Every page must open and run with no page error, console error or warning.
// The site is a copy that loads problems_probe.js first (WebDriver reads no
// console), its service worker written anew by the site's own build step.

import assert from 'node:assert/strict';
import { appendFileSync, copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { finishSite } from '../../src/web/site/build_site.mjs';
import { startServer } from '../../src/web/site/serve.mjs';
import { releaseFolder } from '../../src/web/site/site_files.mjs';
import { stampProgram } from '../../src/web/site/stamp_program.mjs';
import { box, clickArrow, readCases, readDrawnBoxes, runCase, thumbMiddleAt, windowState } from './case_runner.mjs';
import { designFragment, typeDesign } from './design_link.mjs';
import { measureWindow, textsTouchingControls } from './page_measures.mjs';

const engines = {
  firefox: async () => (await import('./firefox.mjs')).launchFirefox(),
  webkit: async () => (await import('./webkit.mjs')).launchWebKit(),
};
const engineName = process.env.TEVARO_BROWSER_ENGINE;
if (!engines[engineName]) throw new Error(`TEVARO_BROWSER_ENGINE must be one of ${Object.keys(engines).join(', ')}`);
const site = process.env.TEVARO_WEB_SITE;
if (!site) throw new Error('TEVARO_WEB_SITE must name the built site folder');
// Where the screenshots go, when a folder is named.
const shots = process.env.TEVARO_SCREENSHOTS;

const cases = readCases(fileURLToPath(new URL('../cases/form_cases.txt', import.meta.url)));
// No test takes half as long; one that hangs fails here and the rest go on.
const limit = { timeout: 60000 };
// The longest a state of the page is waited for: a bound for a two-core
// machine under load.
const waitLimit = 20000;
const desktop = { width: 400, height: 360 };
const phoneWidth = { width: 360, height: 740 };
// A desktop's screen, where the page draws the window twice its size (CSS
// zoom), which engines report in boxes of their own kinds.
const drawnLarger = { width: 1280, height: 800 };
// The desktop's layout at its smallest, the window at its own size, and drawn larger.
const desktopSizes = [['at its own size', desktop], ['drawn larger', drawnLarger]];

const work = mkdtempSync(join(tmpdir(), `tevaro-${engineName}-`));
const toClose = [];
let browser;
before(async () => {
  browser = await engines[engineName]();
  toClose.push(() => browser.close());
  console.log(`# ${browser.name} ${browser.version}`);
}, limit);
after(async () => {
  while (toClose.length) await toClose.pop()().catch((error) => console.error(`# ${error.message}`));
  rmSync(work, { recursive: true, force: true });
});

// The site's version, as its service worker names its store.
const version = /const STORE = 'tevaro-(.+)-[0-9a-f]{12}';/.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1];

// Release 1: the built site, loading the probe first; release 2: a copy with
// another program (a comment in its script, a custom section at the end of
// its WebAssembly), as release.test.mjs makes one.
function release1() {
  const dir = join(work, 'release-1');
  cpSync(site, dir, { recursive: true });
  copyFileSync(fileURLToPath(new URL('problems_probe.js', import.meta.url)), join(dir, 'problems_probe.js'));
  const index = readFileSync(join(dir, 'index.html'), 'utf8');
  const withProbe = index.replace('<meta name="viewport"', '<script src="problems_probe.js"></script>\n<meta name="viewport"');
  assert.notEqual(withProbe, index, 'no place for the probe in the page');
  writeFileSync(join(dir, 'index.html'), withProbe);
  finishSite(dir, version);
  return dir;
}
function release2(from) {
  const dir = join(work, 'release-2');
  cpSync(from, dir, { recursive: true });
  const file = (name) => join(dir, releaseFolder(dir), name);
  appendFileSync(file('tevaro.js'), '\n// release 2\n');
  appendFileSync(file('tevaro.wasm'), Buffer.from([0, 3, 1, 0x72, 0x32]));
  stampProgram(file('tevaro.js'), file('tevaro.wasm'));
  finishSite(dir, `${version}-2`);
  return dir;
}
const firstRelease = release1();
const secondRelease = release2(firstRelease);

// What the server serves, replaced as an upload replaces it.
const served = join(work, 'served');
function upload(dir) {
  rmSync(served, { recursive: true, force: true });
  cpSync(dir, served, { recursive: true });
}

const pause = (milliseconds) => new Promise((done) => { setTimeout(done, milliseconds); });

// Waits until fn(arg), run in the page, is true; fails after waitLimit (or
// the given limit) with what was awaited.
async function waitUntil(driver, what, fn, arg, limitMs = waitLimit) {
  const deadline = Date.now() + limitMs;
  for (;;) {
    try {
      if (await driver.evaluate(fn, arg)) return;
    } catch (error) {
      // A page in the middle of loading answers no script yet.
      if (Date.now() > deadline) throw error;
    }
    if (Date.now() > deadline) throw new Error(`${what}: not within ${limitMs} ms`);
    await pause(50);
  }
}

const attached = () => document.documentElement.dataset.program === 'attached';

// The page loaded again at its address without the design in its fragment
// (the page writes its values there after each change, and a page opened
// with them takes them): the window opens with its start values.
async function reopenAtStart(driver) {
  await driver.goto(await driver.evaluate(() => location.href.replace(/#.*$/, '')));
}

// Everything the page and the probe have noted as a problem since the last call.
async function problems(driver) {
  if (driver.collectProblems) await driver.collectProblems();
  const noted = await driver.evaluate(() => window.tevaroProblems?.splice(0) ?? []);
  return [...driver.problems.splice(0), ...noted];
}

async function openWindow(url, size = desktop, on = browser) {
  const driver = await on.open(atLeast(size));
  toClose.push(driver.close);
  await driver.goto(url);
  await waitUntil(driver, 'the program attached', attached);
  return driver;
}

async function closeWindow(driver) {
  if (toClose.includes(driver.close)) toClose.splice(toClose.indexOf(driver.close), 1);
  await driver.close();
}

let server;
before(async () => {
  upload(firstRelease);
  server = await startServer({ root: served });
  toClose.push(() => server.close());
}, limit);

for (const [held, size] of desktopSizes) {
  describe(`the table of cases both front-ends run, the window ${held} (${size.width}x${size.height})`, () => {
    let window;
    before(async () => { window = await openWindow(server.url, size); }, limit);
    after(async () => { if (window) await closeWindow(window); });

    for (const testCase of cases) {
      test(testCase.title, limit, async () => {
        await window.goto(server.url);
        await waitUntil(window, 'the program attached', attached);
        await runCase(window, testCase);
        assert.deepEqual(await problems(window), []);
      });
    }
  });
}

// A design typed is in the page's address, and a fresh page opened with
// that address shows the same values and results.
describe('a design in the address', () => {
  test('typed, taken from the address and opened again', limit, async () => {
    const window = await openWindow(server.url);
    await typeDesign(window);
    await waitUntil(window, `the address ending in ${designFragment}`, (wanted) => location.hash === wanted, designFragment);
    const typed = await windowState(window);
    const link = await window.evaluate(() => location.href);
    await closeWindow(window);
    const again = await openWindow(link);
    const linked = await windowState(again);
    assert.deepEqual([linked.texts, linked.positions], [typed.texts, typed.positions]);
    assert.deepEqual(await problems(again), []);
    await closeWindow(again);
  });
});

// Where the page draws the window larger, what is drawn is where the pointer
// finds it: each control's box (read as case_runner.mjs reads it) holds the
// control under its middle for the engine's own hit test, a thumb dragged
// stays under the pointer, a symbol's explanation shows right below it.
const controls = ['#DJ', '#RJG', '#PV', '#DU', '#RGK', '#RK', '#MK', '#TK',
  ...[1, 2, 3, 4, 5].flatMap((bar) => ['back', 'forward', 'thumb'].map((part) => `#HScroll${bar} .${part}`))];
for (const [held, size] of desktopSizes) {
  describe(`the window ${held} (${size.width}x${size.height}) under the pointer`, () => {
    let window;
    before(async () => { window = await openWindow(server.url, size); }, limit);
    after(async () => { if (window) await closeWindow(window); });

    test('each control lies under the middle of its box', limit, async () => {
      const boxes = await window.evaluate(readDrawnBoxes, { selectors: controls, scroll: false });
      const missed = await window.evaluate(([selectors, boxes]) => selectors.flatMap((selector, i) => {
        const { x, y, width, height } = boxes[i];
        const hit = document.elementFromPoint(x + width / 2, y + height / 2);
        return hit && hit.closest(selector) ? [] : [`${selector}: ${hit ? hit.id || hit.className : 'nothing'}`];
      }), [controls, boxes]);
      assert.deepEqual(missed, []);
    });

    test('a thumb dragged 100 px stays under the pointer, and is dropped there', limit, async () => {
      await reopenAtStart(window);
      await waitUntil(window, 'the program attached', attached);
      const thumb = await box(window, '#HScroll4 .thumb');
      const from = { x: thumb.x + thumb.width / 2, y: thumb.y + thumb.height / 2 };
      await window.pointer.move(from.x, from.y);
      await window.pointer.down();
      await window.pointer.move(from.x + 100, from.y, { steps: 8 });
      // Half a position's width, and a pixel, from the pointer.
      const [minimum, maximum] = await window.evaluate(() => ['aria-valuemin', 'aria-valuemax'].map((name) =>
        Number(document.getElementById('HScroll4').getAttribute(name))));
      const first = await thumbMiddleAt(window, 'HScroll4', minimum);
      const last = await thumbMiddleAt(window, 'HScroll4', maximum);
      const slack = (last.x - first.x) / (maximum - minimum) / 2 + 1;
      const dragged = await box(window, '#HScroll4 .thumb');
      assert.ok(Math.abs(dragged.x + dragged.width / 2 - (from.x + 100)) <= slack,
        `the dragged thumb's middle at ${dragged.x + dragged.width / 2}, the pointer at ${from.x + 100}`);
      await window.pointer.up();
      const dropped = (await windowState(window)).positions.HScroll4;
      const middle = await thumbMiddleAt(window, 'HScroll4', dropped);
      assert.ok(Math.abs(middle.x - (from.x + 100)) <= slack, `dropped at ${dropped}, its middle at ${middle.x}, the pointer at ${from.x + 100}`);
      assert.deepEqual(await problems(window), []);
    });

    test('a symbol\'s explanation shows right below the symbol clicked', limit, async () => {
      const symbol = await box(window, '#tevaro .symbol[title]');
      await window.pointer.click(symbol.x + symbol.width / 2, symbol.y + symbol.height / 2);
      await waitUntil(window, 'the explanation shown', () => document.querySelector('.tip')?.hidden === false);
      const [tip] = await window.evaluate(readDrawnBoxes, { selectors: ['.tip'], scroll: false });
      assert.ok(Math.abs(tip.y - (symbol.y + symbol.height + 4)) <= 1, `the explanation at ${tip.y}, the symbol's foot at ${symbol.y + symbol.height}`);
      assert.ok(Math.abs(tip.x - symbol.x) <= 1, `the explanation at x ${tip.x}, the symbol at ${symbol.x}`);
      await window.pointer.click(symbol.x + symbol.width / 2, symbol.y + symbol.height / 2);
      assert.deepEqual(await problems(window), []);
    });
  });
}

// One notch of each engine's wheel as its driver turns it: Chromium's is 120
// pixels, Firefox's and WebKit's 40 (each says 120 in wheelDeltaY); a
// person's notch in Firefox comes in lines when the page asks for the mode.
const notchPixels = { firefox: 40, webkit: 40 };
// The real wheel's notches come through an X server: WebKit's window has
// one; Firefox's window for them goes on an Xvfb of its own.
const wheelBrowser = {
  firefox: async () => (await import('./firefox.mjs')).launchFirefox({ onOwnDisplay: true }),
  webkit: async () => browser,
};

describe('the mouse wheel over a slider', () => {
  let window;
  let notchingBrowser;
  before(async () => {
    notchingBrowser = await wheelBrowser[engineName]();
    if (notchingBrowser !== browser) toClose.push(() => notchingBrowser.close());
    window = await openWindow(server.url, desktop, notchingBrowser);
  }, limit);
  after(async () => { if (window) await closeWindow(window); });

  // A notch of the real wheel (button 4 or 5 of the X server), which each
  // engine tells in a way of its own (Firefox as 6 lines).
  for (const [notches, text] of [[-1, '47'], [1, '53']]) {
    test(`a real notch ${notches < 0 ? 'away from' : 'towards'} the user over the power trim: PV ${text}, three small steps`, limit, async () => {
      await reopenAtStart(window);
      await waitUntil(window, 'the program attached', attached);
      const bar = await box(window, '#HScroll3');
      await window.wheelNotches(bar.x + bar.width / 2, bar.y + bar.height / 2, notches);
      await waitUntil(window, 'PV moved', () => document.getElementById('PV').value !== '50');
      await pause(300);
      const state = await windowState(window);
      assert.equal(state.texts.PV, text, 'not three small steps');
      assert.equal(state.positions.HScroll3, 0, 'the trim did not spring back');
      assert.equal(state.focus, 'DJ', 'the wheel took the focus');
      assert.deepEqual(await problems(window), []);
    });
  }

  // A turn of the wheel by the driver. WebKit's driver at times loses one
  // after a reload: no wheel event of it reaches the page at all (seen in
  // about one run of the test in four); the same turn given again a moment
  // later arrives once. A turn the page never saw is given once more, so
  // that what is checked is what the page makes of a turn it was given.
  async function turnWheel(x, y, deltaY) {
    await window.evaluate(() => {
      window.tevaroWheelsSeen = 0;
      document.addEventListener('wheel', () => { window.tevaroWheelsSeen += 1; }, { capture: true, passive: true });
    });
    for (let given = 0; given < 2; ++given) {
      await window.wheel(x, y, deltaY);
      try {
        return await waitUntil(window, 'the turn seen', () => window.tevaroWheelsSeen > 0, undefined, 1000);
      } catch {
        // not seen: given again
      }
    }
    throw new Error('the driver\'s turn of the wheel reached the page neither time it was given');
  }

  // One turn of the wheel on a freshly loaded page each (WebKit merges turns
  // that follow each other closely, as a person's quick notches are merged).
  for (const [notches, text] of [[-1, '47'], [1, '53'], [3, '55']]) {
    test(`turned ${notches} notch(es) by the driver over the power trim: PV ${text}, three small steps a notch but at most a large one`, limit, async () => {
      await reopenAtStart(window);
      await waitUntil(window, 'the program attached', attached);
      const bar = await box(window, '#HScroll3');
      await turnWheel(bar.x + bar.width / 2, bar.y + bar.height / 2, notches * notchPixels[engineName]);
      await waitUntil(window, `PV showing ${text}`, (value) => document.getElementById('PV').value === value, text);
      const state = await windowState(window);
      assert.equal(state.positions.HScroll3, 0, 'the trim did not spring back');
      assert.equal(state.focus, 'DJ', 'the wheel took the focus');
      assert.deepEqual(await problems(window), []);
    });
  }

  // Wheel events as an engine may give them: in lines (as Firefox does when
  // the page asks for the mode first) or in pages (a large step each).
  test('takes a turn given in lines or in pages', limit, async () => {
    await reopenAtStart(window);
    await waitUntil(window, 'the program attached', attached);
    const turns = [[1, -3, '47'], [1, 2, '49'], [2, 1, '54'], [2, -1, '49']];
    for (const [deltaMode, deltaY, text] of turns) {
      await window.evaluate(([mode, delta]) => {
        document.getElementById('HScroll3').dispatchEvent(new WheelEvent('wheel',
          { deltaMode: mode, deltaY: delta, bubbles: true, cancelable: true }));
      }, [deltaMode, deltaY]);
      await waitUntil(window, `PV showing ${text} after deltaMode ${deltaMode}, deltaY ${deltaY}`,
        (value) => document.getElementById('PV').value === value, text);
    }
  });
});

// The window measured as the user sees it, with a screenshot when a folder is named.
async function measureFit(window, held) {
  await window.evaluate(() => document.fonts.ready.then(() => true));
  const width = await window.evaluate(() => window.innerWidth);
  if (shots) {
    mkdirSync(shots, { recursive: true });
    await window.screenshot(join(shots, `${engineName}-${width}.png`));
  }
  const measured = await window.evaluate(measureWindow, width);
  console.log(`# ${held}: viewport ${width} px, page ${measured.pageWidth} px wide`);
  assert.equal(measured.pageWidth, width, `the page is ${measured.pageWidth} px wide in a viewport of ${width} px`);
  assert.deepEqual(measured.outside, []);
  assert.deepEqual(measured.cutOff, []);
  assert.deepEqual(measured.covered, []);
  assert.deepEqual(await window.evaluate(textsTouchingControls), [], 'a label\'s text touches a control');
  assert.deepEqual(await problems(window), []);
}

// The desktop's size, or as wide as the browser's window goes (the desktop
// page's layout is the same from the window's width up).
const atLeast = (size) => ({ ...size, width: Math.max(size.width, browser.leastWidth ?? 0) });

describe('the window', () => {
  const sizes = [['on the desktop', desktop], ['on a phone\'s width', phoneWidth], ['on a desktop\'s screen, drawn larger', drawnLarger]];
  for (const [held, size] of sizes) {
    const title = `${held} (${size.width}x${size.height}) fits the width, and nothing in it is cut off or covered`;
    // MiniBrowser's window has a least width, wider than a phone.
    const tooNarrow = () => size === phoneWidth && size.width < (browser.leastWidth ?? 0) &&
      `${browser.name} opens no window under ${browser.leastWidth} px`;
    test(title, limit, async (context) => {
      if (tooNarrow()) {
        context.skip(tooNarrow());
        return;
      }
      const window = await openWindow(server.url, size);
      try {
        await measureFit(window, held);
      } finally {
        await closeWindow(window);
      }
    });
  }
});

describe('the installed site', () => {
  let window;
  // A site of its own, on an address no page has opened yet: the pages above
  // reloaded the first server's page while its worker was being installed,
  // which at times leaves WebKit's first install pending for good.
  let siteServer;
  before(async () => {
    siteServer = await startServer({ root: served });
    toClose.push(() => siteServer.close());
    window = await openWindow(siteServer.url);
    // Installed on the first visit; the next load is the worker's.
    // Storing the whole site takes a while on a busy machine.
    await waitUntil(window, 'the service worker active',
      () => navigator.serviceWorker.getRegistration().then((registration) => registration?.active?.state === 'activated'),
      undefined, 40000);
    await reopenAtStart(window);
    await waitUntil(window, 'the program attached', attached);
    await waitUntil(window, 'the service worker controlling the page', () => navigator.serviceWorker.controller !== null);
  }, { timeout: 120000 });
  after(async () => { if (window) await closeWindow(window); });

  const releaseStores = () => caches.keys().then((names) => names.filter((name) => name !== 'tevaro-pages'));
  // Release 1's store, and the files it held once installed.
  let firstStores;
  let firstFiles;
  const storedFiles = (name) => caches.open(name).then((store) => store.keys()).then((keys) => keys.map((key) => key.url));

  test('offers a new release put on the server under the open page, "Neu laden" brings it, release 1\'s store goes', { timeout: 120000 }, async () => {
    firstStores = await window.evaluate(releaseStores);
    assert.equal(firstStores.length, 1, `release 1 alone stored: ${firstStores}`);
    firstFiles = await window.evaluate(storedFiles, firstStores[0]);
    upload(secondRelease);
    await window.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()).then(() => true));
    // The new release is stored whole before it is offered.
    await waitUntil(window, 'the notice', () => document.querySelector('.release-notice')?.textContent.includes('Neue Version verfügbar'),
      undefined, 40000);
    const button = await window.evaluate(() => {
      const found = document.querySelector('.release-notice button');
      return found && found.textContent;
    });
    assert.equal(button, 'Neu laden');
    const pressed = await box(window, '.release-notice button');
    await window.pointer.click(pressed.x + pressed.width / 2, pressed.y + pressed.height / 2);
    await waitUntil(window, 'the page of release 2', async () => (await (await fetch(document.getElementById('program').src)).text()).endsWith('// release 2\n'));
    await waitUntil(window, 'the program attached', attached);
    assert.equal(await window.evaluate(() => document.querySelector('.release-notice')), null, 'the notice is still there');
    // No page of release 1 is open now.
    await waitUntil(window, 'release 1\'s store gone',
      (first) => caches.keys().then((names) => !names.includes(first)), firstStores[0]);
    assert.deepEqual(await problems(window), []);
  });

  // A host putting release 1 back (a rollback): the page, reloaded, offers
  // it; "Neu laden" brings it, stored whole again, and release 2's store goes.
  test('offers release 1 put back on the server, and "Neu laden" brings it, stored whole', { timeout: 120000 }, async () => {
    const secondStores = (await window.evaluate(releaseStores)).filter((name) => name !== firstStores[0]);
    upload(firstRelease);
    await window.reload();
    await waitUntil(window, 'the program attached', attached);
    await waitUntil(window, 'the notice', () => document.querySelector('.release-notice')?.textContent.includes('Neue Version verfügbar'),
      undefined, 40000);
    const pressed = await box(window, '.release-notice button');
    await window.pointer.click(pressed.x + pressed.width / 2, pressed.y + pressed.height / 2);
    await waitUntil(window, 'the page of release 1', (folder) => document.getElementById('program')?.src.includes(`/${folder}/`),
      releaseFolder(firstRelease));
    await waitUntil(window, 'the program attached', attached);
    await waitUntil(window, 'release 2\'s store gone', (second) => caches.keys().then((names) => !names.includes(second)),
      secondStores[0]);
    const stored = await window.evaluate(storedFiles, firstStores[0]);
    assert.deepEqual(firstFiles.filter((file) => !stored.includes(file)), [], 'release 1 is not stored whole');
    assert.deepEqual(await problems(window), []);
  });

  test('opens again with the server gone, from its service worker', limit, async () => {
    await siteServer.close();
    await reopenAtStart(window);
    await waitUntil(window, 'the program attached', attached);
    await clickArrow(window, 'HScroll4', +1);
    const offline = await windowState(window);
    assert.equal(offline.texts.DU, '31');
    assert.equal(offline.texts.RK, '1,08');
    assert.deepEqual(await problems(window), []);
  });
});
