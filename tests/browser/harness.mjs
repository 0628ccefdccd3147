// What the browser tests share: the site served as a static host serves it,
// Debian's Chromium headless, the page's state as the user sees it, and the
// user's actions in the window, all with real mouse and keyboard input.

import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { startServer } from '../../web/serve.mjs';

export const site = process.env.TEVARO_WEB_SITE;
if (!site) throw new Error('TEVARO_WEB_SITE must name the built site folder');
const chromiumPath = process.env.TEVARO_CHROMIUM ?? '/usr/bin/chromium';

export async function launchBrowser() {
  // --no-sandbox: CI runs as root, where Chromium's sandbox cannot start.
  return chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
}

// A browser with a profile on disk, as a person's is.
export async function launchProfile(profileDir) {
  return chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath, args: ['--no-sandbox'], locale: 'de-DE', serviceWorkers: 'allow',
  });
}

export { startServer };

// A page of the window, the program attached, in a browser of the given language.
export async function openWindow(browser, url, { locale = 'de-DE', context } = {}) {
  const ctx = context ?? (await browser.newContext({ locale, viewport: { width: 400, height: 360 } }));
  const page = await ctx.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(`console: ${message.text()}`);
  });
  await page.goto(url);
  await page.waitForSelector('html[data-program=attached]', { timeout: 10000 });
  return { context: ctx, page, problems };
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

async function box(page, selector) {
  const found = await page.locator(selector).boundingBox();
  if (!found) throw new Error(`${selector} is not on the page`);
  return found;
}

export async function clickArrow(page, name, direction) {
  const arrow = await box(page, `#${name} .${direction < 0 ? 'back' : 'forward'}`);
  await page.mouse.click(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2);
}

// A click on the track at its far end in the given direction, where the thumb must not be.
export async function clickTrack(page, name, direction) {
  const groove = await box(page, `#${name} .groove`);
  const thumb = await box(page, `#${name} .thumb`);
  const x = direction < 0 ? groove.x + 2 : groove.x + groove.width - 2;
  if (x >= thumb.x && x < thumb.x + thumb.width) throw new Error(`the thumb of ${name} lies under the click`);
  await page.mouse.click(x, groove.y + groove.height / 2);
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
export async function grabThumbTo(page, name, position) {
  const thumb = await box(page, `#${name} .thumb`);
  await page.mouse.move(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
  await page.mouse.down();
  const target = await thumbMiddleAt(page, name, position);
  await page.mouse.move(target.x, target.y, { steps: 8 });
}

export async function dropThumb(page, name, position) {
  await grabThumbTo(page, name, position);
  await page.mouse.up();
}

export async function clickInto(page, name) {
  await page.locator(`#${name}`).click();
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

// Runs one case on an opened window; throws at the first expectation that fails.
export async function runCase(page, testCase) {
  for (const { line, verb, name, argument } of testCase.steps) {
    const at = `line ${line}: `;
    const state = ['expect', 'position', 'shown', 'hidden', 'focus', 'key'].includes(verb)
      ? await windowState(page) : null;
    switch (verb) {
      case 'click': await clickInto(page, name); break;
      case 'clear':
        await clickInto(page, name);
        await page.keyboard.press('Control+A');
        await page.keyboard.press('Backspace');
        break;
      case 'type':
        if ((await windowState(page)).focus !== name) await clickInto(page, name);
        await page.keyboard.press('End');
        for (const ch of argument) await page.keyboard.type(ch);
        break;
      case 'key':
        if (state.focus !== name) throw new Error(`${at}${name} does not hold the focus (${state.focus} does)`);
        await page.keyboard.press(argument);
        break;
      case 'arrow': await clickArrow(page, name, Number(argument)); break;
      case 'track': await clickTrack(page, name, Number(argument)); break;
      case 'drop': await dropThumb(page, name, Number(argument)); break;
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
