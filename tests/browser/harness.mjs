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
import { chromium } from 'playwright-core';
import { startServer as serve } from '../../src/web/serve.mjs';

export const site = process.env.TEVARO_WEB_SITE;
if (!site) throw new Error('TEVARO_WEB_SITE must name the built site folder');
const chromiumPath = process.env.TEVARO_CHROMIUM ?? '/usr/bin/chromium';

// The longest the tests wait for an action or a state of the page, and for
// the program to attach to a window (which takes a few hundred milliseconds).
export const actionWait = 5000;
export const attachWait = 5000;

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

// A browser with a profile on disk, as a person's is; the profile goes when it closes.
export async function launchProfile() {
  const profile = mkdtempSync(join(tmpdir(), 'tevaro-profile-'));
  closeLater(() => rmSync(profile, { recursive: true, force: true }));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args: ['--no-sandbox'], locale: 'de-DE', serviceWorkers: 'allow',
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

// What the window shows: every field's text and visibility, every slider's
// position (as assistive technology reads it), every label's visibility and
// which control holds the focus.
export async function windowState(page) {
  return page.evaluate(() => {
    const state = { texts: {}, positions: {}, shown: {}, focus: document.activeElement?.id || '(none)' };
    for (const field of document.querySelectorAll('#tevaro input')) {
      state.texts[field.id] = field.value;
      state.shown[field.id] = !field.hidden && field.offsetParent !== null;
    }
    for (const bar of document.querySelectorAll('#tevaro [role=scrollbar]'))
      state.positions[bar.id] = Number(bar.getAttribute('aria-valuenow'));
    for (const label of document.querySelectorAll('#tevaro .label'))
      state.shown[label.id] = !label.hidden && label.offsetParent !== null;
    return state;
  });
}

// Where an element is in the viewport, scrolled into view first.
async function box(page, selector) {
  await page.locator(selector).scrollIntoViewIfNeeded();
  const found = await page.locator(selector).boundingBox();
  if (!found) throw new Error(`${selector} is not on the page`);
  return found;
}

// The actions take the pointer that does them: the mouse, or a finger (fingerOn).
export async function clickArrow(page, name, direction, pointer = page.mouse) {
  const arrow = await box(page, `#${name} .${direction < 0 ? 'back' : 'forward'}`);
  await pointer.click(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2);
}

// A click on the track at its far end in the given direction, where the thumb must not be.
export async function clickTrack(page, name, direction, pointer = page.mouse) {
  const groove = await box(page, `#${name} .groove`);
  const thumb = await box(page, `#${name} .thumb`);
  const x = direction < 0 ? groove.x + 2 : groove.x + groove.width - 2;
  if (x >= thumb.x && x < thumb.x + thumb.width) throw new Error(`the thumb of ${name} lies under the click`);
  await pointer.click(x, groove.y + groove.height / 2);
}

// Where the thumb's middle stands at a position, in page pixels.
export async function thumbMiddleAt(page, name, position) {
  const groove = await box(page, `#${name} .groove`);
  const thumb = await box(page, `#${name} .thumb`);
  const [minimum, maximum] = await page.$eval(`#${name}`,
    (bar) => [Number(bar.getAttribute('aria-valuemin')), Number(bar.getAttribute('aria-valuemax'))]);
  const share = (position - minimum) / (maximum - minimum);
  return { x: groove.x + thumb.width / 2 + share * (groove.width - thumb.width), y: thumb.y + thumb.height / 2 };
}

// Presses the thumb and moves it to a position; the caller lets it go.
// Presses the thumb and moves it to a position; the caller lets it go. A
// finger wavers up and down on the way, by up to a third of the bar's height.
export async function grabThumbTo(page, name, position, pointer = page.mouse) {
  const thumb = await box(page, `#${name} .thumb`);
  const start = { x: thumb.x + thumb.width / 2, y: thumb.y + thumb.height / 2 };
  await pointer.move(start.x, start.y);
  await pointer.down();
  const target = await thumbMiddleAt(page, name, position);
  const steps = 8;
  const waver = pointer === page.mouse ? 0 : thumb.height / 3;
  for (let i = 1; i <= steps; ++i)
    await pointer.move(start.x + ((target.x - start.x) * i) / steps, target.y + (i < steps ? waver * (i % 2 ? 1 : -1) : 0));
}

export async function dropThumb(page, name, position, pointer = page.mouse) {
  await grabThumbTo(page, name, position, pointer);
  await pointer.up();
}

export async function clickInto(page, name, pointer = page.mouse) {
  if (pointer === page.mouse) return page.locator(`#${name}`).click();
  const field = await box(page, `#${name}`);
  await pointer.click(field.x + field.width / 2, field.y + field.height / 2);
}

// What the page measures of its window: how wide the page is, what lies
// outside the screen's width (a phone's browser widens the page to its
// content, so the screen's width is the test's), what is cut off or covered,
// the controls a finger might miss and the texts too small to read.
// The page is measured scrolled to its end, where the results bar, which
// otherwise stays at the bottom of a phone's screen over the inputs that
// scroll under it, stands in its own place.
export function measureWindow(screenWidth) {
  window.scrollTo(0, document.documentElement.scrollHeight);
  const shown = (element) => !element.closest('[hidden]') && element.getClientRects().length > 0;
  const all = [...document.querySelectorAll('#Banner, #tevaro .label, #tevaro input, #tevaro [role=scrollbar]')]
    .filter(shown);
  const controls = all.filter((element) => element.matches('input, [role=scrollbar]'));
  const labels = all.filter((element) => element.matches('.label'));
  const name = (element) => element.id || `${element.parentElement.closest('[id]').id} .${element.className}`;
  const size = (box) => `${Math.round(box.width * 10) / 10}x${Math.round(box.height * 10) / 10}`;
  const meets = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
  const out = { pageWidth: document.documentElement.scrollWidth, outside: [],
    cutOff: [], covered: [], smallTargets: [], smallTexts: [], least: { target: Infinity, text: Infinity } };
  for (const element of all) {
    const box = element.getBoundingClientRect();
    if (box.left < 0 || box.right > screenWidth) out.outside.push(`${element.id} ${box.left}..${box.right}`);
  }
  for (const label of labels) {
    if (label.scrollWidth > label.clientWidth || label.scrollHeight > label.clientHeight)
      out.cutOff.push(`${label.id} ${label.scrollWidth}x${label.scrollHeight} in ${label.clientWidth}x${label.clientHeight}`);
    const text = document.createRange();
    text.selectNodeContents(label);
    for (const control of controls)
      if (meets(text.getBoundingClientRect(), control.getBoundingClientRect())) out.covered.push(`${label.id} ${control.id}`);
  }
  const targets = [...controls.map((element) => [element, 'height']),
    ...[...document.querySelectorAll('#tevaro .arrow')].flatMap((arrow) => [[arrow, 'width'], [arrow, 'height']])];
  for (const [element, side] of targets) {
    const box = element.getBoundingClientRect();
    out.least.target = Math.min(out.least.target, box[side]);
    if (box[side] < 44) out.smallTargets.push(`${name(element)} ${size(box)}`);
  }
  for (const element of [...labels, ...controls.filter((control) => control.matches('input'))]) {
    const pixels = Number.parseFloat(getComputedStyle(element).fontSize);
    out.least.text = Math.min(out.least.text, pixels);
    if (pixels < 12) out.smallTexts.push(`${element.id} ${pixels}px`);
  }
  return out;
}

// The table of cases both front-ends run (form_cases.txt; see its head).
export function readCases(path) {
  const cases = [];
  readFileSync(path, 'utf8').split('\n').forEach((text, index) => {
    if (!text.trim() || text.startsWith('#')) return;
    const [verb, name = '', argument = ''] = text.trim().split(/\s+/);
    if (verb === 'case') cases.push({ title: text.slice(5), steps: [] });
    else cases.at(-1).steps.push({ line: index + 1, verb, name, argument });
  });
  return cases;
}

// Runs one case on an opened window with the mouse or a finger (fingerOn);
// throws at the first expectation that fails.
export async function runCase(page, testCase, pointer = page.mouse) {
  for (const { line, verb, name, argument } of testCase.steps) {
    const at = `line ${line}: `;
    const state = ['expect', 'position', 'shown', 'hidden', 'focus', 'key'].includes(verb)
      ? await windowState(page) : null;
    switch (verb) {
      case 'click': await clickInto(page, name, pointer); break;
      case 'clear':
        await clickInto(page, name, pointer);
        await page.keyboard.press('Control+A');
        await page.keyboard.press('Backspace');
        break;
      case 'type':
        if ((await windowState(page)).focus !== name) await clickInto(page, name, pointer);
        await page.keyboard.press('End');
        for (const ch of argument) await page.keyboard.type(ch);
        break;
      case 'key':
        if (state.focus !== name) throw new Error(`${at}${name} does not hold the focus (${state.focus} does)`);
        await page.keyboard.press(argument);
        break;
      case 'arrow': await clickArrow(page, name, Number(argument), pointer); break;
      case 'track': await clickTrack(page, name, Number(argument), pointer); break;
      case 'drop': await dropThumb(page, name, Number(argument), pointer); break;
      case 'expect':
        if (state.texts[name] !== argument)
          throw new Error(`${at}${name} shows "${state.texts[name]}", not "${argument}"`);
        break;
      case 'position':
        if (state.positions[name] !== Number(argument))
          throw new Error(`${at}${name} stands at ${state.positions[name]}, not ${argument}`);
        break;
      case 'shown':
      case 'hidden':
        if (state.shown[name] !== (verb === 'shown')) throw new Error(`${at}${name} is not ${verb}`);
        break;
      case 'focus':
        if (state.focus !== name) throw new Error(`${at}the focus is in ${state.focus}, not ${name}`);
        break;
      default: throw new Error(`${at}unknown step ${verb}`);
    }
  }
}
