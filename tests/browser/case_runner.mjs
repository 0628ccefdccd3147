// The table of cases (tests/cases/form_cases.txt) run in any browser engine:
// the page's state as the user sees it and the user's actions in the window,
// over a driver that gives each engine's real input. A driver is
//   { evaluate(fn, arg)   runs fn(arg) in the page and resolves to its result,
//     pointer             the mouse or a finger: move(x, y, { steps }),
//                         down(), up(), click(x, y), in viewport pixels,
//     press(key)          a key or a chord, named as "End", "Control+A",
//     type(text)          text typed key by key }
// (playwright_driver.mjs, firefox.mjs and webkit.mjs make one each).

import { readFileSync } from 'node:fs';

// The text each field opens with, from the window table that the native
// build wrote (TEVARO_WINDOW_TABLE): an input's start value, a result's
// stored text.
function openingTexts() {
  const path = process.env.TEVARO_WINDOW_TABLE;
  if (!path) throw new Error('TEVARO_WINDOW_TABLE must name the window table written by the native build');
  return Object.fromEntries(JSON.parse(readFileSync(path, 'utf8')).fields.map((field) => [field.name, field.opening]));
}

// The table of cases both front-ends run (form_cases.txt; see its head);
// "opening NAME" expects the field's opening text.
export function readCases(path) {
  const cases = [];
  const opening = openingTexts();
  readFileSync(path, 'utf8').split('\n').forEach((text, index) => {
    if (!text.trim() || text.startsWith('#')) return;
    const [verb, name = '', argument = ''] = text.trim().split(/\s+/);
    if (verb === 'case') cases.push({ title: text.slice(5), steps: [] });
    else if (verb === 'opening') {
      if (opening[name] === undefined) throw new Error(`line ${index + 1}: no field named ${name}`);
      cases.at(-1).steps.push({ line: index + 1, verb: 'expect', name, argument: opening[name] });
    } else cases.at(-1).steps.push({ line: index + 1, verb, name, argument });
  });
  return cases;
}

// What the window shows, read in the page: every field's text and
// visibility, every slider's position (as assistive technology reads it),
// every label's visibility and which control holds the focus.
export function readWindowState() {
  const state = { texts: {}, positions: {}, shown: {}, focus: document.activeElement?.id || '(none)' };
  for (const field of document.querySelectorAll('#tevaro input')) {
    state.texts[field.id] = field.value;
    state.shown[field.id] = !field.hidden && field.offsetParent !== null;
  }
  for (const bar of document.querySelectorAll('#tevaro [role=slider]'))
    state.positions[bar.id] = Number(bar.getAttribute('aria-valuenow'));
  for (const label of document.querySelectorAll('#tevaro .label'))
    state.shown[label.id] = !label.hidden && label.offsetParent !== null;
  return state;
}

export const windowState = (driver) => driver.evaluate(readWindowState);

// Where an element is drawn in the viewport, in the pixels that pointer
// input takes, scrolled into view first. Inside the window that a desktop
// browser draws larger (CSS zoom), WebKit reports an element's box in the
// zoomed element's own pixels: such a box is scaled here by the zooms of the
// element and its ancestors. Whether the engine does so is found out on an
// element of the test's own, apart from the page's own conversion, which
// the tests check (the engine test holds these boxes against the engine's
// own hit test, elementFromPoint).
// Run in the page: the drawn box of each element a selector finds (null
// where none), each scrolled into view first when asked.
export function readDrawnBoxes({ selectors, scroll }) {
  const probe = document.createElement('div');
  probe.style.cssText = 'position:absolute;left:0;top:0;width:64px;height:8px;zoom:4;visibility:hidden';
  document.body.append(probe);
  const ownPixels = probe.getBoundingClientRect().width < 128;
  probe.remove();
  return selectors.map((selector) => {
    const element = document.querySelector(selector);
    if (!element) return null;
    if (scroll) element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    let zoom = 1;
    if (ownPixels) for (let at = element; at; at = at.parentElement) zoom *= Number(getComputedStyle(at).zoom) || 1;
    const { x, y, width, height } = element.getBoundingClientRect();
    return { x: x * zoom, y: y * zoom, width: width * zoom, height: height * zoom };
  });
}

export async function box(driver, selector) {
  const [found] = await driver.evaluate(readDrawnBoxes, { selectors: [selector], scroll: true });
  if (!found) throw new Error(`${selector} is not on the page`);
  return found;
}

export async function clickArrow(driver, name, direction) {
  const arrow = await box(driver, `#${name} .${direction < 0 ? 'back' : 'forward'}`);
  await driver.pointer.click(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2);
}

// A click on the track at its far end in the given direction, where the thumb must not be.
export async function clickTrack(driver, name, direction) {
  const groove = await box(driver, `#${name} .groove`);
  const thumb = await box(driver, `#${name} .thumb`);
  const x = direction < 0 ? groove.x + 2 : groove.x + groove.width - 2;
  if (x >= thumb.x && x < thumb.x + thumb.width) throw new Error(`the thumb of ${name} lies under the click`);
  await driver.pointer.click(x, groove.y + groove.height / 2);
}

// Where the thumb's middle stands at a position, in viewport pixels.
export async function thumbMiddleAt(driver, name, position) {
  const groove = await box(driver, `#${name} .groove`);
  const thumb = await box(driver, `#${name} .thumb`);
  const [minimum, maximum] = await driver.evaluate((name) => {
    const bar = document.getElementById(name);
    return [Number(bar.getAttribute('aria-valuemin')), Number(bar.getAttribute('aria-valuemax'))];
  }, name);
  const share = (position - minimum) / (maximum - minimum);
  return { x: groove.x + thumb.width / 2 + share * (groove.width - thumb.width), y: thumb.y + thumb.height / 2 };
}

// Presses the thumb and moves it to a position; the caller lets it go. A
// finger (driver.finger) wavers up and down on the way, by up to a third of
// the bar's height.
export async function grabThumbTo(driver, name, position) {
  const thumb = await box(driver, `#${name} .thumb`);
  const start = { x: thumb.x + thumb.width / 2, y: thumb.y + thumb.height / 2 };
  await driver.pointer.move(start.x, start.y);
  await driver.pointer.down();
  const target = await thumbMiddleAt(driver, name, position);
  const steps = 8;
  const waver = driver.finger ? thumb.height / 3 : 0;
  for (let i = 1; i <= steps; ++i)
    await driver.pointer.move(start.x + ((target.x - start.x) * i) / steps, target.y + (i < steps ? waver * (i % 2 ? 1 : -1) : 0));
}

export async function dropThumb(driver, name, position) {
  await grabThumbTo(driver, name, position);
  await driver.pointer.up();
}

export async function clickInto(driver, name) {
  const field = await box(driver, `#${name}`);
  await driver.pointer.click(field.x + field.width / 2, field.y + field.height / 2);
}

// Runs one case on an opened window; throws at the first expectation that fails.
export async function runCase(driver, testCase) {
  for (const { line, verb, name, argument } of testCase.steps) {
    const at = `line ${line}: `;
    const state = ['expect', 'position', 'shown', 'hidden', 'focus', 'key'].includes(verb)
      ? await windowState(driver) : null;
    switch (verb) {
      case 'click': await clickInto(driver, name); break;
      case 'clear':
        await clickInto(driver, name);
        await driver.press('Control+A');
        await driver.press('Backspace');
        break;
      case 'type':
        if ((await windowState(driver)).focus !== name) await clickInto(driver, name);
        await driver.press('End');
        for (const ch of argument) await driver.type(ch);
        break;
      case 'key':
        if (state.focus !== name) throw new Error(`${at}${name} does not hold the focus (${state.focus} does)`);
        await driver.press(argument);
        break;
      case 'arrow': await clickArrow(driver, name, Number(argument)); break;
      case 'track': await clickTrack(driver, name, Number(argument)); break;
      case 'drop': await dropThumb(driver, name, Number(argument)); break;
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
