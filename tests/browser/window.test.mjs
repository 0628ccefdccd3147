// The browser edition in Debian's Chromium, headless, with real mouse and
// keyboard input and on a phone by touch: the shared table of cases, then
// the phone's layout, then what only the page has to
// get right (its markup for assistive technology, the scroll bars' drag,
// focus, the browser's language, installing and working offline), and the
// page's tooltips and colours against the window table.
//   TEVARO_WEB_SITE=build-wasm/src/web/site \
//   TEVARO_WINDOW_TABLE=build/tests/browser/window_table.json node --test tests/browser/
// Whatever fails, everything opened is closed and the run ends within seconds.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import {
  clickArrow, clickInto, computedColour, fingerOn, grabThumbTo, launchBrowserOnOwnDisplay, launchProfile, newContext,
  openWindow, phone,
  phoneTurned, readCases, reopenAtStart, runCase, servedSiteInBrowser, site, startServer, thumbMiddleAt, until, waitForAttached,
  windowState, windowTable,
} from './harness.mjs';
import { measureWindow } from './page_measures.mjs';
import { turnWheelNotches } from './x_display.mjs';

const cases = readCases(fileURLToPath(new URL('../cases/form_cases.txt', import.meta.url)));
// The input fields in the order of the Tab stops, from the window table.
const inputs = windowTable().inputs.map((input) => input.field);
// The text a field opens with, from the window table.
const opening = (name) => windowTable().fields.find((field) => field.name === name).opening;
// No test takes half as long, even on a loaded machine, where each of its
// waits has a bound of its own (harness.mjs) that says what it waited for;
// one that hangs fails here and the rest go on.
const limit = { timeout: 60000 };

const opened = servedSiteInBrowser(limit);

describe('the table of cases both front-ends run', () => {
  let window;
  before(async () => { window = await openWindow(opened.browser, opened.server.url); }, limit);
  after(async () => { await window?.context.close(); });

  for (const testCase of cases) {
    test(testCase.title, limit, async () => {
      await reopenAtStart(window.page);
      await waitForAttached(window.page);
      await runCase(window.page, testCase);
      assert.deepEqual(window.problems, []);
    });
  }
});

describe('the table of cases both front-ends run, by touch on a phone', () => {
  let window;
  let finger;
  before(async () => {
    const context = await newContext(opened.browser, { locale: 'de-DE', ...phone });
    window = await openWindow(opened.browser, opened.server.url, { context });
    finger = await fingerOn(window.page);
  }, limit);
  after(async () => { await window?.context.close(); });

  for (const testCase of cases) {
    test(testCase.title, limit, async () => {
      await reopenAtStart(window.page);
      await waitForAttached(window.page);
      await runCase(window.page, testCase, finger);
      assert.deepEqual(window.problems, []);
    });
  }
});

// The window as a phone shows it, upright and turned, and as the desktop
// page shows it: what each must get right.
const fingertip = 44;  // CSS pixels, the least a finger hits surely
const leastText = 12;
const screens = [
  { held: 'on a phone held upright', profile: phone, finger: true },
  { held: 'on a phone turned', profile: phoneTurned, finger: true },
  { held: 'on the desktop', profile: { viewport: { width: 400, height: 360 } }, finger: false },
];

describe('the window', () => {
  for (const { held, profile, finger } of screens) {
    const { width, height } = profile.viewport;
    test(`${held} (${width}x${height}) fits the width, and nothing in it is cut off or covered`, limit, async () => {
      const context = await newContext(opened.browser, { locale: 'de-DE', ...profile });
      const { page } = await openWindow(opened.browser, opened.server.url, { context });
      await page.evaluate(() => document.fonts.ready);
      // The inputs' and sliders' places in the page, which the warning must not move.
      const places = () => page.evaluate(() => [...document.querySelectorAll('#tevaro .input, #tevaro [role=slider]')]
        .map((control) => {
          const box = control.getBoundingClientRect();
          return `${control.id} ${box.x + window.scrollX},${box.y + window.scrollY} ${box.width}x${box.height}`;
        }));
      const unwarned = await places();
      // With the warning shown as well.
      for (const warned of [false, true]) {
        if (warned) {
          await clickInto(page, 'RJG');
          await page.keyboard.press('Control+A');
          await page.keyboard.type('7');
          assert.equal((await windowState(page)).shown.Label38, true);
          assert.deepEqual(await places(), unwarned, 'the warning moved the controls');
        }
        const measured = await page.evaluate(measureWindow, width);
        assert.ok(measured.pageWidth <= width, `the page is ${measured.pageWidth} px wide`);
        assert.deepEqual(measured.outside, []);
        assert.deepEqual(measured.cutOff, []);
        assert.deepEqual(measured.covered, []);
        if (!finger) continue;
        assert.deepEqual(measured.smallTargets, [], `a fingertip needs ${fingertip} px`);
        assert.deepEqual(measured.smallTexts, [], `a text needs ${leastText} px`);
        console.log(`# ${held}: page ${measured.pageWidth} px wide, least target ${measured.least.target} px, ` +
          `least text ${measured.least.text} px`);
      }
      await context.close();
    });
  }

  test('on a phone has every scale label just above its slider, over the same value as on the desktop', limit, async () => {
    // Where a label stands against a slider: the value under its middle as a
    // share of the slider's travel, and whether it stands just above it.
    const against = (page, pairs) => page.evaluate((pairs) => Object.fromEntries(pairs.map(([labelId, barId]) => {
      const bar = document.getElementById(barId).getBoundingClientRect();
      const groove = document.querySelector(`#${barId} .groove`).getBoundingClientRect();
      const thumb = document.querySelector(`#${barId} .thumb`).getBoundingClientRect();
      const box = document.getElementById(labelId).getBoundingClientRect();
      const share = (box.left + box.width / 2 - groove.left - thumb.width / 2) / (groove.width - thumb.width);
      const above = box.top < bar.top && bar.top - box.top <= 2 * box.height;
      return [labelId, `${barId} ${share.toFixed(2)}${above ? '' : ' not above it'}`];
    })), pairs);
    // The scale labels with their sliders, as the window table says.
    const pairs = windowTable().labels.filter((label) => label.role === 'scale').map((label) => [label.name, label.owner]);
    let { page, context } = await openWindow(opened.browser, opened.server.url);
    const desktop = await against(page, pairs);
    for (const [label, where] of Object.entries(desktop)) assert.doesNotMatch(where, /not above/, label);
    await context.close();
    for (const profile of [phone, phoneTurned]) {
      ({ page, context } = await openWindow(opened.browser, opened.server.url,
        { context: await newContext(opened.browser, { locale: 'de-DE', ...profile }) }));
      assert.deepEqual(await against(page, pairs), desktop, `${profile.viewport.width} px wide`);
      await context.close();
    }
  });

  test('on a phone keeps the parts of each sign (a symbol\'s letter and index, a unit\'s parts) placed as on the desktop',
    limit, async () => {
      // The labels that make one sign together, as the window table says: the
      // symbols of one control, the units of one control.
      const parts = new Map();
      for (const label of windowTable().labels.filter((row) => row.role === 'symbol' || row.role === 'unit')) {
        const sign = `${label.role} of ${label.owner}`;
        parts.set(sign, [...(parts.get(sign) ?? []), label.name]);
      }
      const signs = [...parts.values()].filter((names) => names.length > 1);
      assert.ok(signs.length > 0, 'no sign of more than one label in the table');
      // Each part's box within the box of its whole sign, as shares of its
      // width and height: "left,top right,bottom".
      const placed = (page) => page.evaluate((signs) => signs.map((names) => {
        const boxes = names.map((name) => document.getElementById(name).getBoundingClientRect());
        const left = Math.min(...boxes.map((box) => box.left));
        const top = Math.min(...boxes.map((box) => box.top));
        const width = Math.max(...boxes.map((box) => box.right)) - left;
        const height = Math.max(...boxes.map((box) => box.bottom)) - top;
        return boxes.map((box) => [(box.left - left) / width, (box.top - top) / height,
          (box.right - left) / width, (box.bottom - top) / height]);
      }), signs);
      let { page, context } = await openWindow(opened.browser, opened.server.url);
      const desktop = await placed(page);
      await context.close();
      for (const profile of [phone, phoneTurned]) {
        ({ page, context } = await openWindow(opened.browser, opened.server.url,
          { context: await newContext(opened.browser, { locale: 'de-DE', ...profile }) }));
        const onPhone = await placed(page);
        const moved = signs.flatMap((names, sign) => names.filter((name, part) => onPhone[sign][part]
          .some((share, edge) => Math.abs(share - desktop[sign][part][edge]) > 0.02))
          .map((name) => `${name} in ${names.join('+')}: ${onPhone[sign][names.indexOf(name)].map((share) => share.toFixed(2))}` +
            ` (desktop ${desktop[sign][names.indexOf(name)].map((share) => share.toFixed(2))})`));
        assert.deepEqual(moved, [], `${profile.viewport.width} px wide`);
        await context.close();
      }
    });

  test('fields open the decimal keypad, and Enter goes on to the next input', limit, async () => {
    const { page, context } = await openWindow(opened.browser, opened.server.url);
    const keypads = await page.evaluate(() => [...document.querySelectorAll('#tevaro input')]
      .map((field) => `${field.id}: ${field.readOnly ? 'read-only' : `${field.inputMode} ${field.enterKeyHint}`}`));
    assert.deepEqual(keypads, windowTable().fields
      .map((field) => `${field.name}: ${field.input ? 'decimal next' : 'read-only'}`));
    await context.close();
  });
});

// The address of the page's web app manifest, as the page names it.
const manifestUrl = (page) => page.evaluate(() => document.querySelector('link[rel=manifest]').href);

describe('the page', () => {
  let window;
  before(async () => { window = await openWindow(opened.browser, opened.server.url); }, limit);
  after(async () => { await window?.context.close(); });

  test('is titled Tevaro and shows the window at the origin of the page, at its size', limit, async () => {
    const { page } = window;
    assert.equal(await page.title(), 'Tevaro');
    const frame = await page.locator('#tevaro').boundingBox();
    assert.deepEqual(frame, { x: 0, y: 0, ...windowTable().window });
    // Every font the window uses has loaded, and no text falls back to another.
    const fonts = await page.evaluate(async () => {
      await document.fonts.ready;
      return [...document.fonts].map((face) => `${face.family} ${face.weight} ${face.status}`).sort();
    });
    assert.deepEqual(fonts, ['Tevaro Greek bold loaded', 'Tevaro Greek normal loaded',
      'Tevaro Sans bold loaded', 'Tevaro Sans normal loaded']);
  });

  test('brings the program\'s script only once the window is drawn: fonts in, banner decoded, a frame shown', limit, async () => {
    const context = await newContext(opened.browser, { locale: 'de-DE', viewport: { width: 400, height: 360 } });
    try {
      await context.addInitScript(() => {
        document.addEventListener('DOMContentLoaded', () => {
          const images = [...document.images].map((image) => image.decode().catch(() => null));
          Promise.all([document.fonts.ready, ...images]).then(() => {
            window.framesSinceDrawn = 0;
            const count = () => requestAnimationFrame(() => { window.framesSinceDrawn += 1; count(); });
            count();
          });
        });
        window.programBrought = new Promise((done) => new MutationObserver((records, observer) => {
          if (!document.getElementById('program')) return;
          observer.disconnect();
          done({ fonts: document.fonts.status, images: [...document.images].every((image) => image.complete),
            frames: window.framesSinceDrawn ?? 0 });
        }).observe(document, { childList: true, subtree: true }));
      });
      const page = await context.newPage();
      await page.goto(opened.server.url);
      await waitForAttached(page);
      const brought = await page.evaluate(() => window.programBrought);
      assert.deepEqual(brought, { fonts: 'loaded', images: true, frames: brought.frames });
      assert.ok(brought.frames >= 1, `the program's script came ${brought.frames} frames after the window was drawn`);
    } finally {
      await context.close();
    }
  });

  test('names every input, slider and result in German words first, the symbol last', limit, async () => {
    const { page } = window;
    await reopenAtStart(page);
    await waitForAttached(page);
    const junction = page.getByRole('textbox', { name: 'Sperrschichttemperatur ϑj', exact: true });
    assert.equal(await junction.getAttribute('aria-description'), 'Max. zulässige Sperrschichttemperatur');
    const coolerResistance = page.getByRole('textbox', { name: 'Wärmewiderstand des Kühlkörpers höchstens RthK', exact: true });
    assert.equal(await coolerResistance.inputValue(), opening('RK'));
    assert.equal(await coolerResistance.isEditable(), false);
    // Each input's field, its slider and the slider's value text, as the
    // browser hands them to a screen reader; units in words.
    const named = [];
    for (const { field, slider } of windowTable().inputs) {
      named.push(await page.evaluate(([fieldId, sliderId]) => {
        const bar = document.getElementById(sliderId);
        return [document.getElementById(fieldId).getAttribute('aria-label'), bar.getAttribute('role'),
          bar.getAttribute('aria-label'), bar.getAttribute('aria-valuetext')];
      }, [field, slider]));
    }
    assert.deepEqual(named, [
      ['Sperrschichttemperatur ϑj', 'slider', 'Sperrschichttemperatur ϑj Schieberegler', '160 Grad Celsius'],
      ['Wärmewiderstand Sperrschicht–Gehäuse RthjG', 'slider', 'Wärmewiderstand Sperrschicht–Gehäuse RthjG Schieberegler',
        '0,5 Kelvin pro Watt'],
      ['Verlustleistung PV', 'slider', 'Verlustleistung PV Feinabgleich um bis zu 20 Watt', 'Verlustleistung PV 50 Watt'],
      ['Umgebungstemperatur ϑu', 'slider', 'Umgebungstemperatur ϑu Schieberegler', '30 Grad Celsius'],
      ['Wärmewiderstand Gehäuse–Kühlkörper RthGK', 'slider', 'Wärmewiderstand Gehäuse–Kühlkörper RthGK Schieberegler',
        '1 Kelvin pro Watt'],
    ]);
    const trim = page.getByRole('slider', { name: 'Verlustleistung PV Feinabgleich um bis zu 20 Watt', exact: true });
    assert.deepEqual(await trim.evaluate((bar) => ['min', 'max', 'now', 'orientation']
      .map((key) => bar.getAttribute(`aria-value${key}`) ?? bar.getAttribute(`aria-${key}`))), ['-20', '20', '0', 'horizontal']);
    assert.equal(await trim.getAttribute('tabindex'), '-1');
    // The accessibility tree as the browser hands it to a screen reader.
    const snapshot = await page.locator('#tevaro').ariaSnapshot();
    for (const line of ['textbox "Sperrschichttemperatur ϑj": "160"',
      'slider "Sperrschichttemperatur ϑj Schieberegler"', 'textbox "Wärmewiderstand Sperrschicht–Gehäuse RthjG"',
      `textbox "Temperaturerhöhung Δϑ": "${opening('TK')}"`, `textbox "Kühlkörpertemperatur höchstens ϑK": "${opening('MK')}"`])
      assert.ok(snapshot.includes(line), `${line} is missing from\n${snapshot}`);
  });

  test('reads no symbol letters, scale numbers or unit signs on their own', limit, async () => {
    const { page } = window;
    await reopenAtStart(page);
    await waitForAttached(page);
    // What a screen reader reads in the page's order (Say All), as the
    // browser's accessibility tree has it: before the first field only the
    // tagline; and nowhere a label that its control says in words.
    const lines = (await page.locator('body').ariaSnapshot()).split('\n');
    const firstField = lines.findIndex((line) => line.includes('- textbox '));
    assert.deepEqual(lines.slice(0, firstField), ['- text: Wärme sicher abführen']);
    const fragments = windowTable().labels.filter((label) => ['symbol', 'scale', 'unit'].includes(label.role))
      .map((label) => label.caption.trim());
    // The tree joins neighbouring texts into one line: each word on its own.
    const read = lines.map((line) => line.match(/^\s*- text: (.*)$/)?.[1]).filter((text) => text !== undefined)
      .join(' ');
    assert.deepEqual(read.split(/\s+/).filter((word) => fragments.includes(word)), []);
    // The results' captions stay readable.
    for (const caption of windowTable().labels.filter((label) => label.role === 'caption'))
      assert.ok(read.includes(caption.caption), `${caption.caption} is not read in\n${lines.join('\n')}`);
  });

  test('tells a screen reader each slider\'s value with its unit, and the results once they change', limit, async () => {
    const { page } = window;
    await reopenAtStart(page);
    await waitForAttached(page);
    const valueTexts = () => page.evaluate(() => ['HScroll1', 'HScroll2', 'HScroll3']
      .map((id) => document.getElementById(id).getAttribute('aria-valuetext')));
    assert.deepEqual(await valueTexts(), ['160 Grad Celsius', '0,5 Kelvin pro Watt', 'Verlustleistung PV 50 Watt']);
    await clickArrow(page, 'HScroll2', +1);
    assert.deepEqual(await valueTexts(), ['160 Grad Celsius', '0,6 Kelvin pro Watt', 'Verlustleistung PV 50 Watt']);
    // The results are said in a polite live region, outside the window; the
    // focus stays on the slider.
    const spoken = page.getByRole('status');
    assert.equal(await spoken.getAttribute('aria-live'), 'polite');
    await until(page, 'the results said in the live region', () => document.querySelector('[role=status]').textContent !== '');
    assert.equal(await spoken.textContent(), 'Wärmewiderstand des Kühlkörpers höchstens 1,00 Kelvin pro Watt, ' +
      'Temperaturerhöhung 50 Grad Celsius, Kühlkörpertemperatur höchstens 80 Grad Celsius');
    assert.equal((await windowState(page)).focus, 'HScroll2');
    await clickInto(page, 'PV');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('500');
    await until(page, 'the warning said in the live region',
      () => document.querySelector('[role=status]').textContent === 'Werte unrealistisch');
    assert.ok((await page.locator('body').ariaSnapshot()).includes('status: Werte unrealistisch'));
  });

  test('the trim tells the power it gave, as its value', limit, async () => {
    const { page } = window;
    await reopenAtStart(page);
    await waitForAttached(page);
    const trimSays = () => page.getAttribute('#HScroll3', 'aria-valuetext');
    const steps = [];
    await clickArrow(page, 'HScroll3', -1);
    steps.push(`${(await windowState(page)).texts.PV}: ${await trimSays()}`);
    await page.keyboard.press('PageUp');
    steps.push(`${(await windowState(page)).texts.PV}: ${await trimSays()}`);
    // A typed power is what the trim tells next.
    await clickInto(page, 'PV');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('120');
    steps.push(`${(await windowState(page)).texts.PV}: ${await trimSays()}`);
    assert.deepEqual(steps, ['49: Verlustleistung PV 49 Watt', '44: Verlustleistung PV 44 Watt',
      '120: Verlustleistung PV 120 Watt']);
  });

  test('a slider takes the focus on a click; Tab goes only through the five inputs', limit, async () => {
    const { page } = window;
    await reopenAtStart(page);
    await waitForAttached(page);
    await clickArrow(page, 'HScroll4', +1);
    assert.equal((await windowState(page)).focus, 'HScroll4');
    // From the slider, the keys move it as the desktop's slider does: Right
    // raises and Left lowers, as the arrow buttons do.
    const moves = [];
    for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End']) {
      await page.keyboard.press(key);
      moves.push(`${key} ${(await windowState(page)).texts.DU}`);
    }
    assert.deepEqual(moves, ['ArrowLeft 30', 'ArrowRight 31', 'ArrowUp 30', 'ArrowDown 31', 'PageUp 30',
      'PageDown 31', 'Home 0', 'End 80']);
    await clickInto(page, 'DJ');
    const visited = [];
    for (let i = 0; i < inputs.length - 1; ++i) {
      await page.keyboard.press('Tab');
      visited.push((await windowState(page)).focus);
    }
    assert.deepEqual(visited, inputs.slice(1));
    await page.keyboard.press('Shift+Tab');
    assert.equal((await windowState(page)).focus, 'DU');
  });
});

// The pointers the scroll bars must answer alike: the mouse on the desktop
// page, and a finger on the page on a phone.
const pointers = [
  { by: 'the mouse', profile: null, pointerOn: async (page) => page.mouse },
  { by: 'a finger on a phone', profile: phone, pointerOn: fingerOn },
];

async function openWith({ profile, pointerOn }, options = {}) {
  const context = profile ? await newContext(opened.browser, { locale: 'de-DE', ...profile }) : undefined;
  const window = await openWindow(opened.browser, opened.server.url, { ...options, context });
  return { ...window, pointer: await pointerOn(window.page) };
}

describe('a dragged thumb', () => {
  for (const way of pointers) {
    test(`moves under ${way.by} but is applied once, where it is let go`, limit, async () => {
      const { page, context, pointer } = await openWith(way);
      // Every text the field shows, noted in the page as it changes.
      await page.evaluate(() => {
        const field = document.getElementById('DU');
        window.applied = [];
        let last = field.value;
        setInterval(() => { if (field.value !== last) window.applied.push((last = field.value)); }, 5);
      });
      await grabThumbTo(page, 'HScroll4', 60, pointer);
      await until(page, 'the dragged thumb drawn at 60', () => Number(document.getElementById('HScroll4').style.getPropertyValue('--at')) === 60 / 80);
      const during = await windowState(page);
      assert.equal(during.texts.DU, '30');
      assert.equal(during.positions.HScroll4, 30);
      const movedThumb = await page.$eval('#HScroll4', (bar) => bar.style.getPropertyValue('--at'));
      assert.equal(Number(movedThumb), 60 / 80);
      // The thumb's middle is where the pointer is.
      const thumb = await page.locator('#HScroll4 .thumb').boundingBox();
      const target = await thumbMiddleAt(page, 'HScroll4', 60);
      assert.ok(Math.abs(thumb.x + thumb.width / 2 - target.x) < 1, `the thumb is at ${thumb.x}, not under ${target.x}`);
      await pointer.up();
      await until(page, 'DU 60 once the thumb is let go', () => window.applied.length > 0);
      const afterwards = await windowState(page);
      assert.equal(afterwards.texts.DU, '60');
      assert.equal(afterwards.positions.HScroll4, 60);
      assert.deepEqual(await page.evaluate(() => window.applied), ['60']);
      await context.close();
    });
  }
});

describe('a held arrow button', () => {
  for (const way of pointers) {
    test(`steps once at the press of ${way.by} and then repeats until it is let go`, limit, async () => {
      const { page, context, pointer } = await openWith(way);
      await page.locator('#HScroll4').scrollIntoViewIfNeeded();
      const arrow = await page.locator('#HScroll4 .forward').boundingBox();
      await pointer.move(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2);
      await pointer.down();
      assert.equal((await windowState(page)).positions.HScroll4, 31);
      // Held until it has repeated (half a second on, then steps).
      await until(page, 'the held arrow repeating', () => Number(document.getElementById('HScroll4').getAttribute('aria-valuenow')) > 32);
      await pointer.up();
      const held = (await windowState(page)).positions.HScroll4;
      assert.ok(held > 32, `held until it repeated, the slider stands at ${held}`);
      await page.waitForTimeout(200);
      assert.equal((await windowState(page)).positions.HScroll4, held, 'it went on after the release');
      assert.equal((await windowState(page)).texts.DU, String(held));
      await context.close();
    });
  }
});

// On a clock of the test's own, which moves only when the test moves it on:
// the desktop's scroll bar steps once at the press and, held past half a
// second, every 50 ms after that until it is let go.
describe('an arrow button held for a time', () => {
  for (const way of pointers) {
    test(`by ${way.by}, steps once on an ordinary click, and repeats only after half a second`, limit, async () => {
      const { page, context, pointer } = await openWith(way, { clock: true });
      await page.locator('#HScroll4').scrollIntoViewIfNeeded();
      const arrow = await page.locator('#HScroll4 .forward').boundingBox();
      // Held this long, it steps this often: at the press, then at 500, 550 … 950 ms.
      for (const [held, steps] of [[150, 1], [499, 1], [975, 11]]) {
        const from = (await windowState(page)).positions.HScroll4;
        await pointer.move(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2);
        await pointer.down();
        await page.clock.runFor(held);
        await pointer.up();
        await page.clock.runFor(1000);
        const state = await windowState(page);
        assert.equal(state.positions.HScroll4 - from, steps, `held for ${held} ms`);
        assert.equal(state.texts.DU, String(state.positions.HScroll4));
      }
      await context.close();
    });
  }
});

// Every text the live region is given from now on, noted as it is put in (window.said).
const noteSaid = (page) => page.evaluate(() => {
  window.said = [];
  new MutationObserver((records) => {
    for (const record of records) for (const node of record.addedNodes) window.said.push(node.textContent);
  }).observe(document.querySelector('[role=status]'), { childList: true });
});

// Each step of a held arrow calculates anew; a screen reader is told the
// results once they have stood a while, not at every step of the repeat.
describe('the results of a held arrow button', () => {
  test('are said once, where it stops', limit, async () => {
    const { page, context } = await openWindow(opened.browser, opened.server.url, { clock: true });
    await noteSaid(page);
    await page.locator('#HScroll4').scrollIntoViewIfNeeded();
    const arrow = await page.locator('#HScroll4 .forward').boundingBox();
    await page.mouse.move(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2);
    await page.mouse.down();
    await page.clock.runFor(975);  // steps at the press, then at 500, 550 … 950 ms
    await page.mouse.up();
    await page.clock.runFor(1000);
    const { texts, positions } = await windowState(page);
    assert.equal(positions.HScroll4, 41);
    assert.deepEqual(await page.evaluate(() => window.said), [`Wärmewiderstand des Kühlkörpers höchstens ${texts.RK} ` +
      `Kelvin pro Watt, Temperaturerhöhung ${texts.TK} Grad Celsius, Kühlkörpertemperatur höchstens ${texts.MK} Grad Celsius`]);
    await context.close();
  });
});

// Slow typing passes through other results on its way; a screen reader is
// told the results once the typing has settled, and never what it said last.
describe('the results of slow typing', () => {
  test('are said once typing has settled, and not again when they come back to what was said', limit, async () => {
    const { page, context } = await openWindow(opened.browser, opened.server.url, { clock: true });
    await noteSaid(page);
    const typeSlowly = async (keys) => {
      for (const key of keys) {
        await page.keyboard.type(key);
        await page.clock.runFor(600);  // a pause between keys, shorter than the settling
      }
    };
    await clickInto(page, 'PV');
    await page.keyboard.press('Control+A');
    await typeSlowly('500');
    await page.clock.runFor(2000);
    assert.equal((await windowState(page)).shown.Label38, true);
    // 5, 50 and 500 again: the warning, then results, then the warning.
    await page.keyboard.press('Control+A');
    await typeSlowly('500');
    await page.clock.runFor(2000);
    assert.equal((await windowState(page)).shown.Label38, true);
    assert.deepEqual(await page.evaluate(() => window.said), ['Werte unrealistisch']);
    await context.close();
  });
});

describe('a press held on the track', () => {
  for (const way of pointers) {
    test(`of ${way.by} pages towards it and stops with the thumb under it, from either side`, limit, async () => {
      const { page, context, pointer } = await openWith(way, { clock: true });
      // The thumb of HScroll4 stands at 30 of 0 to 80, that of HScroll1 at 160 of 80 to 160.
      for (const [name, field, target] of [['HScroll4', 'DU', 60], ['HScroll1', 'DJ', 100]]) {
        const at = await thumbMiddleAt(page, name, target);
        await pointer.move(at.x, at.y);
        await pointer.down();
        await page.clock.runFor(10000);  // long enough to page from end to end
        const thumb = await page.locator(`#${name} .thumb`).boundingBox();
        const held = (await windowState(page)).positions[name];
        assert.ok(at.x >= thumb.x && at.x < thumb.x + thumb.width,
          `${name} went on to ${held}, past the pointer at ${target}`);
        await page.clock.runFor(500);
        assert.equal((await windowState(page)).positions[name], held, `${name} did not stay under the pointer`);
        await pointer.up();
        await page.clock.runFor(1000);
        const state = await windowState(page);
        assert.equal(state.positions[name], held, `${name} moved on after the release`);
        assert.equal(state.texts[field], String(held));
      }
      await context.close();
    });
  }
});

// The page is written from the same window table as the desktop window:
// the same tooltips, colours and stacking.
describe('the page against the window table', () => {
  test('every input field and label shows the tooltip the desktop window shows', limit, async () => {
    const { fields, labels } = windowTable();
    const { page, context } = await openWindow(opened.browser, opened.server.url);
    // The desktop window gives the input fields and labels their tooltips;
    // a result's text is only its accessible description.
    const expected = Object.fromEntries([
      ...fields.map((row) => [row.name, row.input ? row.tooltip : null]),
      ...labels.map((row) => [row.name, row.tooltip]),
    ]);
    const titles = await page.evaluate((names) => Object.fromEntries(names.map((name) =>
      [name, document.getElementById(name)?.getAttribute('title') ?? null])), Object.keys(expected));
    assert.deepEqual(titles, expected);
    await context.close();
  });

  test('every label says what it is: the class of its role in the table, and opaque where the table fills it', limit, async () => {
    const { labels } = windowTable();
    const { page, context } = await openWindow(opened.browser, opened.server.url);
    const classes = await page.evaluate((names) => names.map((name) =>
      `${name}: ${document.getElementById(name).className}`), labels.map((row) => row.name));
    assert.deepEqual(classes, labels.map((row) => `${row.name}: label ${row.role}${row.opaque ? ' opaque' : ''}`));
    await context.close();
  });

  test('every label has its colours from the table; the warning shows red, over the captions', limit, async () => {
    const { labels, windowColor } = windowTable();
    const { page, context } = await openWindow(opened.browser, opened.server.url);
    await clickInto(page, 'RJG');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('7');
    assert.equal((await windowState(page)).shown.Label38, true, 'the warning is shown');

    // Each label's text colour on its background: the window's colour where
    // the table fills it, none (the window showing through) elsewhere.
    const expected = labels.map((row) => `${row.name}: ${computedColour(row.textColor)} on ${
      row.opaque ? computedColour(windowColor) : 'rgba(0, 0, 0, 0)'}`);
    const drawn = await page.evaluate((names) => names.map((name) => {
      const style = getComputedStyle(document.getElementById(name));
      return `${name}: ${style.color} on ${style.backgroundColor}`;
    }), labels.map((row) => row.name));
    assert.deepEqual(drawn, expected);
    assert.ok(drawn.includes('Label38: rgb(255, 0, 0) on rgb(192, 192, 192)'), 'the warning is red on grey');

    // What lies on top at the middle of each caption of the results row is the warning.
    const onTop = await page.evaluate(() => ['Label44', 'Label45', 'Label46'].map((name) => {
      const box = document.getElementById(name).getBoundingClientRect();
      return document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2)?.id;
    }));
    assert.deepEqual(onTop, ['Label38', 'Label38', 'Label38']);
    await context.close();
  });
});

// Every colour the page draws with is the Qt window's palette or a shade the
// style sheet derives from it, none a grey of its own: with each palette
// colour turned into a green no grey has, and every look of the controls
// shown (focused, pressed, dragged, the warning, the release notice), no
// element draws in a grey.
describe('the page\'s colours', () => {
  test('all come from the window\'s palette: under a green palette no grey is left', limit, async () => {
    const { palette } = windowTable();
    const { page, context } = await openWindow(opened.browser, opened.server.url);
    const greens = Object.fromEntries(Object.keys(palette).map((name, i) => [name, `rgb(${4 * i}, ${90 + 12 * i}, ${2 * i})`]));
    const greys = await page.evaluate((greens) => {
      for (const [name, value] of Object.entries(greens)) document.documentElement.style.setProperty(`--${name}`, value);
      document.getElementById('Label38').hidden = false;
      document.querySelector('#HScroll1 .back').classList.add('pressed');
      document.querySelector('#HScroll2 .thumb').classList.add('dragged');
      document.body.insertAdjacentHTML('beforeend', '<div class="release-notice"><span>x</span><button>y</button></div>');
      // A colour as the browser computes it: rgb(), rgba() or color(srgb ...).
      const channels = (text) => [...text.matchAll(/rgba?\(([\d.]+), ([\d.]+), ([\d.]+)(?:, ([\d.]+))?\)|color\(srgb ([\d.]+) ([\d.]+) ([\d.]+)(?: \/ ([\d.]+))?\)/g)]
        .map((m) => (m[1] === undefined ? [m[5] * 255, m[6] * 255, m[7] * 255, m[8] ?? 1] : [+m[1], +m[2], +m[3], m[4] ?? 1]));
      const grey = ([r, g, b, alpha]) => Number(alpha) > 0 && Math.abs(r - g) < 1 && Math.abs(g - b) < 1;
      const found = [];
      const elements = [...document.querySelectorAll('#tevaro, #tevaro *, .release-notice, .release-notice *')];
      for (const element of elements) {
        for (const pseudo of [null, '::before']) {
          const style = getComputedStyle(element, pseudo);
          if (pseudo && style.content === 'none') continue;
          const drawn = { color: style.color, background: `${style.backgroundColor} ${style.backgroundImage}` };
          for (const side of ['top', 'right', 'bottom', 'left']) {
            if (style.getPropertyValue(`border-${side}-style`) !== 'none' && parseFloat(style.getPropertyValue(`border-${side}-width`)) > 0)
              drawn[`border-${side}`] = style.getPropertyValue(`border-${side}-color`);
          }
          for (const [what, value] of Object.entries(drawn))
            if (channels(value).some(grey)) found.push(`${element.id || element.className}${pseudo ?? ''} ${what}: ${value}`);
        }
      }
      return found;
    }, greens);
    assert.deepEqual(greys, []);
    await context.close();
  });
});

describe('the mouse wheel over a slider', () => {
  test('moves it as on the desktop, three small steps a notch but at most a large one, and leaves the focus', limit, async () => {
    const { page, context } = await openWindow(opened.browser, opened.server.url);
    for (const [name, notch, expected] of [['HScroll3', -120, ['PV', '47']], ['HScroll4', -120, ['DU', '29']],
      ['HScroll4', 120, ['DU', '30']]]) {
      const bar = await page.locator(`#${name}`).boundingBox();
      await page.mouse.move(bar.x + bar.width / 2, bar.y + bar.height / 2);
      await page.mouse.wheel(0, notch);
      await until(page, `${expected[0]} ${expected[1]} after a turn of ${notch} over ${name}`,
        ([field, text]) => document.getElementById(field).value === text, expected);
    }
    const state = await windowState(page);
    assert.equal(state.positions.HScroll3, 0);
    assert.equal(state.focus, 'DJ');
    await context.close();
  });

  // The real wheel: notches as buttons 4 and 5 of an X server, to a headful
  // Chromium on a display of its own, which makes its wheel events itself.
  test('a real notch moves it three small steps', limit, async () => {
    const { browser, display } = await launchBrowserOnOwnDisplay();
    // The viewport as large as the browser's window (no emulated size), so that the window's middle lies in it.
    const own = await newContext(browser, { locale: 'de-DE', viewport: null });
    const { page, context } = await openWindow(browser, opened.server.url, { context: own });
    const evaluate = (fn, arg) => page.evaluate(fn, arg);
    for (const [name, notches, expected] of [['HScroll3', -1, ['PV', '47']], ['HScroll4', -1, ['DU', '29']],
      ['HScroll4', 1, ['DU', '30']]]) {
      const bar = await page.locator(`#${name}`).boundingBox();
      await turnWheelNotches(evaluate, display, bar.x + bar.width / 2, bar.y + bar.height / 2, notches);
      await until(page, `${expected[0]} ${expected[1]} after ${notches} notch over ${name}`,
        ([field, text]) => document.getElementById(field).value === text, expected);
    }
    const state = await windowState(page);
    assert.equal(state.positions.HScroll3, 0);
    assert.equal(state.focus, 'DJ');
    await context.close();
  });
});

describe('typing before the program has attached', () => {
  test('is checked and applied once it attaches', limit, async () => {
    const context = await newContext(opened.browser, { locale: 'de-DE' });
    let release;
    const held = new Promise((done) => { release = done; });
    await context.route('**/tevaro.wasm', async (route) => { await held; await route.continue(); });
    const page = await context.newPage();
    await page.goto(opened.server.url);
    await clickInto(page, 'RJG');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('9');
    assert.equal(await page.getAttribute('html', 'data-program'), null);
    release();
    await waitForAttached(page);
    const state = await windowState(page);
    assert.equal(state.texts.RJG, '4');
    assert.equal(state.positions.HScroll2, 40);
    assert.equal(state.shown.Label38, true);
    await context.close();
  });
});

describe('focus-lost', () => {
  test('checks the junction temperature when the focus moves on, not when the browser tab loses the focus', limit, async () => {
    const { page, context } = await openWindow(opened.browser, opened.server.url);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: false });
    await page.bringToFront();
    await clickInto(page, 'DJ');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('500');
    const otherTab = await context.newPage();
    await otherTab.bringToFront();
    await until(page, 'the page\'s tab in the background', () => document.visibilityState === 'hidden' || !document.hasFocus());
    const away = await windowState(page);
    assert.equal(away.texts.DJ, '500', 'the text was checked although only the tab lost the focus');
    assert.equal(away.focus, 'DJ');
    await page.bringToFront();
    await until(page, 'the page\'s tab in front again', () => document.visibilityState === 'visible' && document.hasFocus());
    await clickInto(page, 'RJG');
    assert.equal((await windowState(page)).texts.DJ, '160');
    await context.close();
  });

  test('a click on a label or the background leaves the focus where it is', limit, async () => {
    const { page, context } = await openWindow(opened.browser, opened.server.url);
    await clickInto(page, 'DJ');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('90');
    await page.locator('#Label44').click();
    await page.mouse.click(390, 350);  // outside the window, on the page
    const state = await windowState(page);
    assert.equal(state.focus, 'DJ');
    assert.equal(state.texts.DJ, '90');
    assert.equal(state.positions.HScroll1, 160);
    await context.close();
  });
});

describe('a browser language with a decimal point', () => {
  test('shows, reads and speaks numbers with a point, and the texts stay German', limit, async () => {
    const { page, context, problems } = await openWindow(opened.browser, opened.server.url, { locale: 'en-US' });
    const valueText = () => page.getAttribute('#HScroll2', 'aria-valuetext');
    let state = await windowState(page);
    assert.equal(state.texts.RJG, '0.5');
    assert.equal(state.texts.RK, '1.10');
    assert.equal(await valueText(), '0.5 Kelvin pro Watt');
    await clickInto(page, 'RJG');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('1.5');
    state = await windowState(page);
    assert.equal(state.texts.RJG, '1.5');
    assert.equal(state.positions.HScroll2, 15);
    assert.equal(state.texts.RK, '0.10');
    assert.equal(await valueText(), '1.5 Kelvin pro Watt');
    assert.equal(await page.locator('#Label46').textContent(), 'Maximale Kühlkörpertemperatur');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('keeps the page\'s German numbers when no worker can tell the browser\'s conventions', limit, async () => {
    const context = await newContext(opened.browser, { locale: 'en-US', viewport: { width: 400, height: 360 } });
    await context.route('**/number_conventions.js', (route) => route.fulfill({ status: 404 }));
    const { page } = await openWindow(opened.browser, opened.server.url, { context });
    assert.equal((await windowState(page)).texts.RJG, '0,5');
    await clickInto(page, 'RJG');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('1,5');
    const state = await windowState(page);
    assert.equal(state.texts.RJG, '1,5');
    assert.equal(state.positions.HScroll2, 15);
    assert.equal(state.texts.RK, '0,10');
    await context.close();
  });
});

describe('installed and offline', () => {
  test('is installable, requests nothing from another origin, and opens again with the server gone', limit, async () => {
    const ownServer = await startServer({ root: site });
    const origin = new URL(ownServer.url).origin;
    // A profile on disk, as an installed app has (a private window cannot install).
    const context = await launchProfile();
    const requested = [];
    context.on('request', (request) => requested.push(request.url()));
    const violations = [];
    await context.exposeFunction('noteViolation', (text) => violations.push(text));
    await context.addInitScript(() => document.addEventListener('securitypolicyviolation',
      (event) => window.noteViolation(`${event.violatedDirective} ${event.blockedURI}`)));
    const { page, problems } = await openWindow(opened.browser, ownServer.url, { context });
    // The service worker has stored the site and controls the page.
    await until(page, 'the service worker in control of the page', () => navigator.serviceWorker.controller !== null);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await (await page.request.get(await manifestUrl(page))).json();
    assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).filter((s) => !s.startsWith('32x32')),
      ['192x192 any', '512x512 any', '512x512 maskable']);

    await ownServer.close();
    await reopenAtStart(page);
    await waitForAttached(page);
    await clickArrow(page, 'HScroll4', +1);
    const offline = await windowState(page);
    assert.equal(offline.texts.DU, '31');
    assert.equal(offline.texts.RK, '1,08');
    // A link opens offline as any visit does: its fragment never reaches the
    // server or the worker's store.
    await until(page, 'the changed value in the address', () => location.hash.includes('&tu=31&'));
    const linked = await openWindow(opened.browser, page.url(), { context });
    assert.deepEqual([(await windowState(linked.page)).texts.DU, (await windowState(linked.page)).texts.RK], ['31', '1,08']);

    const elsewhere = requested.filter((url) => new URL(url).origin !== origin);
    assert.deepEqual(elsewhere, []);
    assert.ok(requested.some((url) => url.endsWith('/tevaro.wasm')), 'the program was requested');
    assert.deepEqual(violations, []);
    assert.deepEqual(problems.filter((text) => !/Failed to load resource/.test(text)), []);
    await context.close();
  });

  test('the maskable icon keeps its drawing in the safe zone, on the window\'s colour', limit, async () => {
    const { windowColor } = windowTable();
    const { page, context } = await openWindow(opened.browser, opened.server.url);
    const manifestAt = await manifestUrl(page);
    const manifest = await (await page.request.get(manifestAt)).json();
    const maskable = manifest.icons.find((icon) => icon.purpose === 'maskable');
    // Outside the central circle of 80 % of the icon's width only the window's
    // colour; inside it the drawing, on that colour.
    const pixels = await page.evaluate(async ([src, colour]) => {
      const image = await createImageBitmap(await (await fetch(src)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const drawing = canvas.getContext('2d');
      drawing.drawImage(image, 0, 0);
      const { data } = drawing.getImageData(0, 0, image.width, image.height);
      const background = [1, 3, 5].map((at) => Number.parseInt(colour.slice(at, at + 2), 16));
      const counts = { size: `${image.width}x${image.height}`, drawnOutside: 0, drawnInside: 0, inside: 0 };
      for (let y = 0; y < image.height; ++y) {
        for (let x = 0; x < image.width; ++x) {
          const at = 4 * (y * image.width + x);
          const drawn = data[at + 3] !== 255 || background.some((value, k) => data[at + k] !== value);
          const inside = Math.hypot(x + 0.5 - image.width / 2, y + 0.5 - image.height / 2) <= 0.4 * image.width;
          if (inside) counts.inside += 1;
          if (drawn) counts[inside ? 'drawnInside' : 'drawnOutside'] += 1;
        }
      }
      return counts;
    }, [new URL(maskable.src, manifestAt).href, windowColor]);
    assert.equal(pixels.size, maskable.sizes);
    assert.equal(pixels.drawnOutside, 0, 'the drawing reaches out of the safe zone');
    assert.ok(pixels.drawnInside > pixels.inside / 5, `only ${pixels.drawnInside} of ${pixels.inside} pixels drawn`);
    await context.close();
  });
});
