// The browser edition's cost on a first visit, in headless Chromium:
//  - transfer: every byte the static server sends (headers and compressed
//    bodies, as a static host sends them) from the navigation until the
//    program is attached and the service worker has stored the site;
//  - load: the time from navigation to the window drawn with its initial
//    values (the page parsed, its style sheet, fonts and banner in, and the
//    frame after that), for the page and for the same window as a static
//    page with no program (comparison/index.html), the two alternated, each
//    visit in a fresh browser context with empty caches; and when the program
//    has attached to the window, from which on it answers the user;
//  - on a phone's slower processor (Chromium's CPU throttling, four times
//    slower, as its developer tools set it): when the program has attached;
//    the longest task of the page's thread (long tasks are those over 50 ms)
//    of the program's start, from its request for tevaro.wasm (which the
//    program makes at once) until it has attached, and of the whole visit
//    until then, against the longest task of the static page until its window
//    is drawn; and in one traced visit what the longest task of the program's
//    start spent its time on. The two pages alternate here as well.
//   node bench/web_load.mjs WEB_BUILD_DIR [RUNS]
// WEB_BUILD_DIR is the WebAssembly tree's src/web, with site/ and comparison/.
// Prints the figures; fails only when no measurement could be made. Every wait
// is bounded and the browsers and server are closed whatever happens, so
// that a failure ends the run within seconds.

import { mkdtempSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../src/web/site/serve.mjs';
import { longestTask } from './trace_tasks.mjs';

const [webBuild, runsText = '15'] = process.argv.slice(2);
if (!webBuild) {
  console.error('usage: node bench/web_load.mjs WEB_BUILD_DIR [RUNS]');
  process.exit(2);
}
const runs = Number(runsText);
const chromiumPath = process.env.TEVARO_CHROMIUM ?? '/usr/bin/chromium';
const args = ['--no-sandbox'];
// The goals: the first visit's transfer; the window drawn no later than the
// static page's by this ratio; on the phone's processor, the program attached
// this soon after the navigation, and no task of its start longer than this
// (the browser reports tasks over 50 ms only, so 50 means none).
const goalBytes = 150 * 1024;
const goalRatio = 1.05;
const phoneSlowdown = 4;
const goalAttachMs = 700;
const goalTaskMs = 50;
const traceCategories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing',
  'loading', 'toplevel', 'v8', 'v8.execute', 'disabled-by-default-v8.compile', 'v8.wasm'];
// The longest any one step of a visit is waited for (a visit takes well under a second).
const stepWait = 10000;
// The pause after each visit of the load's comparison, before the next one.
const settleMs = 300;

// Waits for a promise at most stepWait; then fails with what was awaited.
async function bounded(promise, what) {
  let timer;
  const timeout = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`${what}: nothing within ${stepWait} ms`)), stepWait);
  });
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

// Runs in the page before its own scripts: notes when the window can be
// drawn complete and the frame that draws it.
function noteWindowDrawn() {
  document.addEventListener('tevaro-attached', () => { window.__attachedAt = performance.now(); });
  const parsed = new Promise((done) => {
    if (document.readyState !== 'loading') done();
    else document.addEventListener('readystatechange', done, { once: true });
  });
  window.__windowDrawn = parsed
    .then(() => Promise.all([
      document.fonts.ready,
      ...[...document.styleSheets].map(() => null),
      ...[...document.images].map((image) => image.decode().catch(() => null)),
    ]))
    .then(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))))
    .then(() => {
      const drawn = performance.now();
      const values = [...document.querySelectorAll('#tevaro input')].map((field) => field.value).join(' ');
      return new Promise((done) => new PerformanceObserver((list, observer) => {
        const paint = list.getEntriesByName('first-contentful-paint')[0];
        if (!paint) return;
        observer.disconnect();
        done({ drawn, firstPaint: paint.paintTime ?? paint.startTime, values });
      }).observe({ type: 'paint', buffered: true }));
    });
}

// Runs in the page before its own scripts: notes every long task of the
// page's thread and, in the page with the program, when it attached (and
// marks that for the trace).
function noteLongTasks() {
  window.__longTasks = [];
  new PerformanceObserver((list) => {
    for (const task of list.getEntries()) window.__longTasks.push({ start: task.startTime, ms: task.duration });
  }).observe({ type: 'longtask' });
  window.__attached = new Promise((done) => document.addEventListener('tevaro-attached', () => {
    performance.mark('tevaro-attached');
    done(performance.now());
  }));
}

// A visit on the slowed processor: for the page with the program, when it
// attached, the longest task of its start (the tasks that end after its
// request for tevaro.wasm) and the longest since the navigation; for the
// static page, the longest task until its window is drawn. Waits through the
// browser's protocol only, so that no script of the benchmark's runs in the page.
async function measurePhone(browser, url, { trace = false } = {}) {
  const context = await browser.newContext({ locale: 'de-DE' });
  try {
    context.setDefaultTimeout(stepWait);
    await context.addInitScript(noteWindowDrawn);
    await context.addInitScript(noteLongTasks);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: phoneSlowdown });
    if (trace) await browser.startTracing(page, { categories: traceCategories });
    await page.goto(url, { waitUntil: 'commit' });
    const withProgram = url.includes('/site/');
    // The last task's entry comes after it has ended: a moment more.
    const expression = `(${withProgram ? 'window.__attached' : 'window.__windowDrawn.then((d) => d.drawn)'})
      .then((until) => new Promise((done) => setTimeout(() => {
        const program = performance.getEntriesByType('resource').find((r) => r.name.endsWith('/tevaro.wasm'));
        const longest = (from) => Math.max(0, ...window.__longTasks
          .filter((t) => t.start <= until && t.start + t.ms >= from).map((t) => t.ms));
        done({ until, longest: longest(0), start: program ? longest(program.startTime) : null });
      }, 300)))`;
    const { result, exceptionDetails } = await bounded(
      cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }), `the start at ${url}`);
    if (exceptionDetails) throw new Error(`the start at ${url}: ${exceptionDetails.text}`);
    const visit = result.value;
    if (trace) visit.task = longestTask(await browser.stopTracing(), 'tevaro-attached', '/tevaro.wasm');
    return visit;
  } finally {
    await context.close();
  }
}

async function measureTransfer(server, url) {
  const profile = mkdtempSync(join(tmpdir(), 'tevaro-bench-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath, args });
  try {
    context.setDefaultTimeout(stepWait);
    const page = context.pages()[0] ?? (await context.newPage());
    server.stats.bytes = 0;
    server.stats.paths.length = 0;
    await page.goto(url);
    await page.waitForSelector('html[data-program=attached]');
    // The service worker has stored the site and controls the page.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.waitForTimeout(500);  // anything still on its way (the manifest's icons)
    return { bytes: server.stats.bytes, requests: server.stats.paths.length };
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

async function measureLoad(browser, url) {
  const context = await browser.newContext({ locale: 'de-DE' });
  try {
    context.setDefaultTimeout(stepWait);
    await context.addInitScript(noteWindowDrawn);
    const page = await context.newPage();
    await page.goto(url);
    const drawn = await bounded(page.evaluate(() => window.__windowDrawn), `the window drawn at ${url}`);
    if (url.includes('/site/')) {
      await page.waitForSelector('html[data-program=attached]');
      drawn.attached = await page.evaluate(() => window.__attachedAt);
    }
    return drawn;
  } finally {
    await context.close();
    // The closed context's page ends in processes of its own: the next
    // visit starts once they are gone, not beside them.
    await new Promise((done) => setTimeout(done, settleMs));
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const server = await startServer({ root: webBuild });
const appUrl = new URL('site/', server.url).href;
const staticUrl = new URL('comparison/', server.url).href;
let browser;
try {
  const transfer = await measureTransfer(server, appUrl);
  browser = await chromium.launch({ executablePath: chromiumPath, args });
  // One visit of each to warm the server's own file cache, not measured.
  await measureLoad(browser, appUrl);
  await measureLoad(browser, staticUrl);
  const app = [], bare = [], appPaint = [], barePaint = [], attached = [];
  let values = null;
  for (let i = 0; i < runs; ++i) {
    const first = i % 2 === 0;
    const a = await measureLoad(browser, first ? appUrl : staticUrl);
    const b = await measureLoad(browser, first ? staticUrl : appUrl);
    const [appRun, bareRun] = first ? [a, b] : [b, a];
    app.push(appRun.drawn);
    appPaint.push(appRun.firstPaint);
    attached.push(appRun.attached);
    barePaint.push(bareRun.firstPaint);
    bare.push(bareRun.drawn);
    values = appRun.values;
    if (appRun.values !== bareRun.values) throw new Error(`the two pages show different values: ${appRun.values} / ${bareRun.values}`);
  }
  const load = loadavg().map((l) => l.toFixed(2)).join(' ');
  await measurePhone(browser, appUrl);  // unmeasured, as above
  const phoneAttached = [], phoneStartTask = [], phoneTask = [], phoneStaticTask = [];
  for (let i = 0; i < runs; ++i) {
    const order = i % 2 === 0 ? [appUrl, staticUrl] : [staticUrl, appUrl];
    for (const url of order) {
      const visit = await measurePhone(browser, url);
      if (url === appUrl) {
        phoneAttached.push(visit.until);
        phoneStartTask.push(visit.start);
        phoneTask.push(visit.longest);
      } else phoneStaticTask.push(visit.longest);
    }
  }
  const traced = (await measurePhone(browser, appUrl, { trace: true })).task;
  const loadAfter = loadavg().map((l) => l.toFixed(2)).join(' ');

  const ratio = median(app) / median(bare);
  console.log(`first visit: ${transfer.bytes} bytes (${(transfer.bytes / 1024).toFixed(1)} KiB) in ${transfer.requests} requests` +
    ` — goal ${goalBytes / 1024} KiB: ${transfer.bytes <= goalBytes ? 'within' : 'OVER'}`);
  console.log(`window drawn with its values (${values}), median of ${runs} alternated visits each:`);
  console.log(`  page with the program: ${median(app).toFixed(1)} ms (${app.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`  static page, no program: ${median(bare).toFixed(1)} ms (${bare.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`  first contentful paint: ${median(appPaint).toFixed(1)} ms with the program, ${median(barePaint).toFixed(1)} ms without`);
  console.log(`  program attached (the window answers): ${median(attached).toFixed(1)} ms`);
  console.log(`  ratio ${ratio.toFixed(3)} — goal ${goalRatio}: ${ratio <= goalRatio ? 'within' : 'OVER'}`);
  const spread = (values) => `median ${median(values).toFixed(0)} ms (${Math.min(...values).toFixed(0)} – ${Math.max(...values).toFixed(0)})`;
  console.log(`on a processor ${phoneSlowdown} times slower, ${runs} alternated visits each:`);
  console.log(`  program attached: ${spread(phoneAttached)} — goal ${goalAttachMs} ms: ` +
    `${median(phoneAttached) <= goalAttachMs ? 'within' : 'OVER'}`);
  console.log(`  longest task of the program's start (0: none over 50 ms): ${spread(phoneStartTask)} — ` +
    `goal ${goalTaskMs} ms: ${median(phoneStartTask) <= goalTaskMs ? 'within' : 'OVER'}`);
  console.log(`  longest task from the navigation until attached: ${spread(phoneTask)}`);
  console.log(`  static page, longest task until its window is drawn: ${spread(phoneStaticTask)}`);
  console.log(`  traced visit, longest task of the program's start: ${traced.ms.toFixed(1)} ms, of it ` +
    traced.parts.map(([name, ms]) => `${name} ${ms.toFixed(1)}`).join(', '));
  console.log(`machine load (1, 5, 15 min) before the visits on the slowed processor: ${load}; after: ${loadAfter}`);
} finally {
  // Should closing hang, or anything else still hold the process open, it
  // ends as failed a few seconds on instead of waiting for CTest's timeout.
  setTimeout(() => {
    console.error(`web_load: still held open ${stepWait} ms after the measurements ended`);
    process.exit(1);
  }, stepWait).unref();
  await browser?.close();
  await server.close();
}
