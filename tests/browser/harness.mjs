// What the browser tests share: the site served as a static host serves it,
// Debian's Chromium headless, the page's state as the user sees it, and the
// user's actions in the window, all with real input: mouse and keyboard, or
// a finger on a phone's touch screen.
// Everything a test opens is closed by closeAll() whether it passed or not,
// and every wait is bounded, so that a failing test fails within seconds.

import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { startServer as serve } from '../../src/web/site/serve.mjs';
import * as cases from './case_runner.mjs';
import { readCases, readWindowState } from './case_runner.mjs';
import { startDisplay } from './x_display.mjs';

export const site = process.env.TEVARO_WEB_SITE;
if (!site) throw new Error('TEVARO_WEB_SITE must name the built site folder');
const chromiumPath = process.env.TEVARO_CHROMIUM ?? '/usr/bin/chromium';

// The longest the tests wait for an action (a click, a load), for the
// program to attach to a window (a few hundred milliseconds on a quiet
// machine) and for a state of the page: bounds for a two-core machine under
// load (the whole suite beside other work), where each takes many times as long.
export const actionWait = 15000;
export const attachWait = 20000;
export const stateWait = 20000;

// The browsers, contexts and servers the tests have opened, newest last.
const toClose = [];

function closeLater(close) {
  toClose.push(close);
}

// Waits for a promise at most so long; then fails with what was awaited.
async function bounded(promise, milliseconds, what) {
  let timer;
  const timeout = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`${what}: no result within ${milliseconds} ms`)), milliseconds);
  });
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

// Closes everything the tests opened, newest first, each close bounded; for
// the test file's last hook.
export async function closeAll() {
  while (toClose.length) {
    const close = toClose.pop();
    try {
      await bounded(Promise.resolve().then(close), actionWait, 'closing a browser, context or server');
    } catch (error) {
      console.error(`# ${error.message}`);
    }
  }
}

// Once everything is closed nothing may hold the process open: should
// something still do so after a few seconds, the run ends, as failed,
// instead of waiting for CTest's timeout.
export function exitIfHeldOpen(seconds = 5) {
  setTimeout(() => {
    console.error(`# the test process was still held open ${seconds} s after everything was closed`);
    process.exit(1);
  }, seconds * 1000).unref();
}

// The site served and Chromium, for a whole test file: both start before
// its first test, and after its last everything the file opened is closed.
// Gives the object whose server and browser they are, once started.
export function servedSiteInBrowser(limit) {
  const opened = {};
  before(async () => {
    opened.server = await startServer({ root: site });
    opened.browser = await launchBrowser();
  }, limit);
  after(async () => {
    await closeAll();
    exitIfHeldOpen();
  });
  return opened;
}

export async function startServer(options) {
  const server = await serve(options);
  closeLater(() => server.close());
  return server;
}

export async function launchBrowser() {
  // --no-sandbox: CI runs as root, where Chromium's sandbox cannot start.
  const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  closeLater(() => browser.close());
  return browser;
}

// Chromium with its window on an X server of its own (Xvfb), where real input
// comes through the X server (x_display.mjs); gives the browser and the
// display's name.
export async function launchBrowserOnOwnDisplay() {
  const display = await startDisplay();
  closeLater(display.stop);
  const browser = await chromium.launch({
    executablePath: chromiumPath, headless: false, args: ['--no-sandbox'], env: { ...process.env, DISPLAY: display.display },
  });
  closeLater(() => browser.close());
  return { browser, display: display.display };
}

// A browser with a profile on disk, as a person's is (with the context options
// given, such as a screen's pixel ratio); the profile goes when it closes.
export async function launchProfile(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tevaro-profile-'));
  closeLater(() => rmSync(profile, { recursive: true, force: true }));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args: ['--no-sandbox'], locale: 'de-DE', serviceWorkers: 'allow', ...options,
  });
  closeLater(() => context.close());
  context.setDefaultTimeout(actionWait);
  return context;
}

// A browser with a person's own settings: a least font size (Chromium's
// preference, written into a fresh profile as the settings page writes it)
// and command-line switches (such as the automatic dark mode); the context
// options as newContext takes them. The profile goes when it closes.
export async function launchWithSettings({ minimumFontSize, args = [], ...options } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tevaro-profile-'));
  closeLater(() => rmSync(profile, { recursive: true, force: true }));
  if (minimumFontSize) {
    mkdirSync(join(profile, 'Default'));
    writeFileSync(join(profile, 'Default', 'Preferences'),
      JSON.stringify({ webkit: { webprefs: { minimum_font_size: minimumFontSize } } }));
  }
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args: ['--no-sandbox', ...args], locale: 'de-DE', ...options,
  });
  closeLater(() => context.close());
  context.setDefaultTimeout(actionWait);
  return context;
}

// axe-core's WCAG 2.x A and AA rules run in the page (its script put in
// through the test's own channel, which the page's policy does not govern);
// the violations, each as "rule: element, ...".
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
export async function wcagViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await globalThis.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
    });
    return result.violations.map((violation) => `${violation.id}: ${violation.nodes
      .map((node) => node.target.join(' ')).join(', ')}`);
  });
}

export async function newContext(browser, options) {
  const context = await browser.newContext(options);
  closeLater(() => context.close());
  context.setDefaultTimeout(actionWait);
  return context;
}

// A phone held upright: its screen's width in CSS pixels, touch, and the
// browser of a mobile device. Turned, the width and height swap.
export const phone = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const phoneTurned = { ...phone, viewport: { width: phone.viewport.height, height: phone.viewport.width } };

// A finger on the page's touch screen, moved as page.mouse is (move, down,
// up, click), through the browser's own touch input, so that the browser
// takes its gestures (a tap, a pan) as it takes a person's.
export async function fingerOn(page) {
  const cdp = await page.context().newCDPSession(page);
  let at = { x: 0, y: 0 };
  let touching = false;
  const touch = (type) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1 }] });
  return {
    async move(x, y, { steps = 1 } = {}) {
      const from = at;
      for (let i = 1; i <= steps; ++i) {
        at = { x: from.x + ((x - from.x) * i) / steps, y: from.y + ((y - from.y) * i) / steps };
        if (touching) await touch('touchMove');
      }
    },
    async down() { touching = true; await touch('touchStart'); },
    async up() { touching = false; await touch('touchEnd'); },
    async click(x, y) { await this.move(x, y); await this.down(); await this.up(); },
  };
}

// Two fingers on the page's touch screen, the first put down at (x, y), the
// second beside it, then spread apart, as a person zooms in.
export async function pinchAt(page, x, y) {
  const cdp = await page.context().newCDPSession(page);
  const fingers = (apart) => [{ x: x - apart, y, id: 1 }, { x: x + apart, y, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(10) });
  for (let apart = 16; apart <= 90; apart += 6) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(apart) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Once the program has not attached to one window, no later window is opened
// or waited for: those tests fail at once.
let notAttached = null;

function failIfNeverAttached() {
  if (notAttached) throw new Error(`the program did not attach to an earlier window (${notAttached})`);
}

// Waits until the program has attached to the page; fails on an error in the
// page before that (the program failed to start) or after attachWait.
export async function waitForAttached(page) {
  failIfNeverAttached();
  let noteError;
  const pageError = new Promise((_, fail) => {
    noteError = (error) => fail(new Error(`page error: ${error.message}`));
  });
  pageError.catch(() => {});
  page.on('pageerror', noteError);
  try {
    await Promise.race([page.waitForSelector('html[data-program=attached]', { timeout: attachWait }), pageError]);
  } catch (error) {
    notAttached = `${page.url()}: ${error.message.split('\n')[0]}`;
    throw new Error(`the program did not attach to the window: ${notAttached}`, { cause: error });
  } finally {
    page.off('pageerror', noteError);
  }
}

// The page loaded again at its address without the design in its fragment
// (the page writes its values there after each change, and a page opened
// with them takes them): the window opens with its start values.
export async function reopenAtStart(page) {
  await page.goto(page.url().replace(/#.*$/, ''));
}

// A page of the window, the program attached, in a browser of the given
// language. With a clock, the page's timers run on a clock of the test's
// own that stands still until the test moves it on (page.clock.runFor).
export async function openWindow(browser, url, { locale = 'de-DE', context, clock = false } = {}) {
  failIfNeverAttached();
  const ctx = context ?? (await newContext(browser, { locale, viewport: { width: 400, height: 360 } }));
  if (clock) await ctx.clock.install();
  const page = await ctx.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(`console: ${message.text()}`);
  });
  await page.goto(url);
  await waitForAttached(page);
  if (clock) await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
  return { context: ctx, page, problems };
}

// The window table's texts and colours (written by window_table_json in the
// native build), which the desktop window is built from as the page is.
let table = null;
// Polls fn(arg) in the page (on the test's own clock, which the page's clock
// does not move; fn may be async, as page.waitForFunction's may not) until it
// gives true; fails after stateWait with what was awaited.
export async function until(page, what, fn, arg) {
  for (const end = Date.now() + stateWait; !(await page.evaluate(fn, arg));) {
    if (Date.now() > end) throw new Error(`${what}: not within ${stateWait / 1000} s`);
    await new Promise((done) => { setTimeout(done, 100); });
  }
}

export function windowTable() {
  const path = process.env.TEVARO_WINDOW_TABLE;
  if (!path) throw new Error('TEVARO_WINDOW_TABLE must name the window table written by the native build');
  table ??= JSON.parse(readFileSync(path, 'utf8'));
  return table;
}

// A table colour ("#ff0000") as the browser computes it ("rgb(255, 0, 0)").
export function computedColour(hex) {
  const value = Number.parseInt(hex.slice(1), 16);
  return `rgb(${value >> 16}, ${(value >> 8) & 0xff}, ${value & 0xff})`;
}

// The page in Chromium as the engine-neutral case runner drives it, with
// the mouse or a finger (fingerOn) as its pointer.
export function chromiumDriver(page, pointer = page.mouse) {
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    pointer,
    finger: pointer !== page.mouse,
    press: (key) => page.keyboard.press(key),
    type: (text) => page.keyboard.type(text),
  };
}

export { readCases };
export const windowState = (page) => page.evaluate(readWindowState);

// The actions take the pointer that does them: the mouse, or a finger (fingerOn).
export const clickArrow = (page, name, direction, pointer) =>
  cases.clickArrow(chromiumDriver(page, pointer), name, direction);
export const clickTrack = (page, name, direction, pointer) =>
  cases.clickTrack(chromiumDriver(page, pointer), name, direction);
export const thumbMiddleAt = (page, name, position) => cases.thumbMiddleAt(chromiumDriver(page), name, position);
export const grabThumbTo = (page, name, position, pointer) =>
  cases.grabThumbTo(chromiumDriver(page, pointer), name, position);
export const dropThumb = (page, name, position, pointer) => cases.dropThumb(chromiumDriver(page, pointer), name, position);
export const clickInto = (page, name, pointer) => cases.clickInto(chromiumDriver(page, pointer), name);

// Runs one case on an opened window with the mouse or a finger (fingerOn);
// throws at the first expectation that fails.
export const runCase = (page, testCase, pointer) => cases.runCase(chromiumDriver(page, pointer), testCase);
