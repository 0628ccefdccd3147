// The page on a phone and under a person's own browser settings, in
// Debian's Chromium, headless: the results stay in view while any input is
// focused or edited (upright, turned and with the on-screen keyboard up);
// touch (a pinch zooms wherever it starts, a symbol's explanation on a tap,
// each input's unit); the automatic dark mode, a least font size of 18 and
// 24 px, more contrast and forced colours (with axe-core's WCAG check); and a
// desktop browser's large window, where the window is centred and drawn
// larger. With TEVARO_SCREENSHOTS naming a folder, each setting's look is
// saved there as a PNG.
//   TEVARO_WEB_SITE=build-wasm/src/web/site \
//   TEVARO_WINDOW_TABLE=build/tests/browser/window_table.json node --test tests/browser/settings.test.mjs

import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  clickArrow, clickInto, dropThumb, fingerOn, launchWithSettings, newContext, openWindow, phone, pinchAt,
  servedSiteInBrowser, waitForAttached, wcagViolations, windowState, windowTable,
} from './harness.mjs';
import { measureWindow } from './page_measures.mjs';

const inputs = windowTable().inputs;
const results = windowTable().fields.filter((field) => !field.input).map((field) => field.name);
const warning = windowTable().labels.find((label) => label.role === 'warning').name;
const limit = { timeout: 60000 };

const opened = servedSiteInBrowser(limit);

async function screenshot(page, name) {
  const folder = process.env.TEVARO_SCREENSHOTS;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: join(folder, `${name}.png`) });
}

// Two frames drawn: what a focus change or a resize moves has moved.
const settled = (page) => page.evaluate(() => new Promise((done) => {
  requestAnimationFrame(() => requestAnimationFrame(done));
}));

// The colour drawn at a point of the page, as "rgb(r, g, b)": a screenshot
// of the pixel there, decoded by the browser in a blank page of its own.
async function drawnColour(page, x, y) {
  const picture = await page.screenshot({ clip: { x: Math.floor(x), y: Math.floor(y), width: 1, height: 1 } });
  const blank = await page.context().newPage();
  const colour = await blank.evaluate(async (png) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const drawing = canvas.getContext('2d');
    drawing.drawImage(image, 0, 0);
    const [r, g, b] = drawing.getImageData(0, 0, 1, 1).data;
    return `rgb(${r}, ${g}, ${b})`;
  }, picture.toString('base64'));
  await blank.close();
  return colour;
}

// An element's node in the browser's accessibility tree (what a screen
// reader is given), as the browser reports it.
async function accessibleNode(page, selector) {
  const session = await page.context().newCDPSession(page);
  const { result } = await session.send('Runtime.evaluate', { expression: `document.querySelector(${JSON.stringify(selector)})` });
  const { nodes } = await session.send('Accessibility.getPartialAXTree', { objectId: result.objectId, fetchRelatives: false });
  await session.detach();
  return nodes[0];
}

// Shows the warning: a junction-case resistance that leaves nothing for the heat sink.
async function showWarning(page, pointer = page.mouse) {
  await clickInto(page, 'RJG', pointer);
  await page.keyboard.press('Control+A');
  await page.keyboard.type('7');
  assert.equal((await windowState(page)).shown[warning], true, 'the warning is shown');
}

// What of the focused field and the results (or the warning) is not in
// view: outside what the screen shows (the visual viewport, which the
// on-screen keyboard shrinks), or covered by something else.
function outOfView({ results, warning }) {
  const seen = window.visualViewport;
  const problems = [];
  const check = (element, what) => {
    const box = element.getBoundingClientRect();
    if (box.top < seen.offsetTop - 0.5 || box.bottom > seen.offsetTop + seen.height + 0.5 ||
        box.left < seen.offsetLeft - 0.5 || box.right > seen.offsetLeft + seen.width + 0.5) {
      problems.push(`${what} ${element.id} at ${Math.round(box.top)}..${Math.round(box.bottom)} is outside ` +
        `${Math.round(seen.offsetTop)}..${Math.round(seen.offsetTop + seen.height)}`);
      return;
    }
    const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
    if (hit !== element && !element.contains(hit)) problems.push(`${what} ${element.id} is covered by ${hit?.id || hit?.className}`);
  };
  check(document.activeElement, 'the focused field');
  const warned = document.getElementById(warning);
  if (!warned.hidden) check(warned, 'the warning');
  else for (const name of results) check(document.getElementById(name), 'the result');
  return problems;
}

describe('on a phone, the results', () => {
  const screens = [
    { held: 'upright', viewport: { width: 360, height: 740 } },
    { held: 'upright, a larger phone', viewport: { width: 393, height: 852 } },
    { held: 'turned', viewport: { width: 740, height: 360 } },
    { held: 'upright with the on-screen keyboard up', viewport: { width: 360, height: 740 }, keyboard: 440 },
  ];
  for (const { held, viewport, keyboard } of screens) {
    const size = `${viewport.width}x${keyboard ?? viewport.height}`;
    test(`stay in view ${held} (${size}) while each input is focused and edited`, limit, async () => {
      const context = await newContext(opened.browser, { locale: 'de-DE', ...phone, viewport });
      const { page, problems } = await openWindow(opened.browser, opened.server.url, { context });
      const finger = await fingerOn(page);
      await clickInto(page, inputs[0].field, finger);
      // The keyboard comes up once a field is tapped: what the screen shows
      // of the page is as much less high.
      if (keyboard) await page.setViewportSize({ width: viewport.width, height: keyboard });
      const seen = [];
      for (const [i, { field }] of inputs.entries()) {
        // The keyboard's "next" goes on to the next input.
        if (i) await page.keyboard.press('Enter');
        await settled(page);
        assert.equal((await windowState(page)).focus, field);
        seen.push(...(await page.evaluate(outOfView, { results, warning })).map((problem) => `${field} focused: ${problem}`));
        // Edited: a digit more, and taken away again.
        await page.keyboard.press('End');
        await page.keyboard.type('9');
        await settled(page);
        seen.push(...(await page.evaluate(outOfView, { results, warning })).map((problem) => `${field} edited: ${problem}`));
        if (keyboard && i === 3) await screenshot(page, `phone-${size}-keyboard`);
        await page.keyboard.press('Backspace');
      }
      // And back up the ring: Enter from the last input round to the first,
      // then Up round to the last and on up, one input at a time, to the first.
      const ring = inputs.map((input) => input.field);
      const upward = [['Enter', ring[0]], ['ArrowUp', ring.at(-1)], ...ring.slice(0, -1).reverse().map((field) => ['ArrowUp', field])];
      for (const [key, field] of upward) {
        await page.keyboard.press(key);
        await settled(page);
        assert.equal((await windowState(page)).focus, field);
        seen.push(...(await page.evaluate(outOfView, { results, warning })).map((problem) => `${field} reached by ${key}: ${problem}`));
      }
      if (!keyboard) await screenshot(page, `phone-${size}`);
      assert.deepEqual(seen, []);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

describe('on a phone, by touch', () => {
  for (const part of ['thumb', 'back', 'groove']) {
    test(`a pinch that starts on a slider's ${{ back: 'arrow', groove: 'track', thumb: 'thumb' }[part]} zooms and moves nothing`, limit, async () => {
      const context = await newContext(opened.browser, { locale: 'de-DE', ...phone });
      const { page, problems } = await openWindow(opened.browser, opened.server.url, { context });
      const before = await windowState(page);
      const at = await page.locator(`#HScroll1 .${part}`).boundingBox();
      await pinchAt(page, at.x + at.width / 2, at.y + at.height / 2);
      await settled(page);
      const scale = await page.evaluate(() => window.visualViewport.scale);
      assert.ok(scale > 1.1, `the page is zoomed by ${scale}`);
      const now = await windowState(page);
      assert.deepEqual([now.texts, now.positions], [before.texts, before.positions]);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test('a tap on a symbol shows its explanation, a tap elsewhere hides it', limit, async () => {
    const context = await newContext(opened.browser, { locale: 'de-DE', ...phone });
    const { page, problems } = await openWindow(opened.browser, opened.server.url, { context });
    const finger = await fingerOn(page);
    const tip = page.getByRole('tooltip');
    const tapOn = async (name) => {
      await page.locator(`#${name}`).evaluate((element) => element.scrollIntoView({ block: 'center' }));
      await settled(page);
      const box = await page.locator(`#${name}`).boundingBox();
      await finger.click(box.x + box.width / 2, box.y + box.height / 2);
    };
    const symbols = windowTable().labels.filter((label) => label.role === 'symbol' && label.tooltip);
    for (const symbol of symbols) {
      await tapOn(symbol.name);
      assert.equal(await tip.isVisible(), true, `${symbol.name}: no explanation`);
      assert.equal(await tip.textContent(), symbol.tooltip);
      const tipBox = await tip.boundingBox();
      assert.ok(tipBox.x >= 0 && tipBox.x + tipBox.width <= phone.viewport.width, `${symbol.name}: the explanation is off the screen`);
      // A tap on a scale number (no explanation) hides it.
      await tapOn('Label9');
      assert.equal(await tip.isVisible(), false, `${symbol.name}: the explanation stays`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('each input shows its unit\'s sign beside its field, from the table, a screen reader hears it in words; the desktop page shows none', limit, async () => {
    for (const [profile, shown] of [[phone, true], [{ viewport: { width: 400, height: 360 } }, false]]) {
      const context = await newContext(opened.browser, { locale: 'de-DE', ...profile });
      const { page } = await openWindow(opened.browser, opened.server.url, { context });
      const units = await page.evaluate((fields) => fields.map((name) => {
        const unit = document.getElementById(`${name}-unit`);
        const field = document.getElementById(name).getBoundingClientRect();
        const box = unit.getBoundingClientRect();
        if (!unit.getClientRects().length) return `${name}: not shown`;
        const beside = box.left >= field.right && box.left - field.right < 20 &&
          Math.abs((box.top + box.bottom) / 2 - (field.top + field.bottom) / 2) < field.height / 2;
        return `${name}: ${unit.textContent}${beside ? '' : ' not beside the field'}`;
      }), inputs.map((input) => input.field));
      assert.deepEqual(units, inputs.map((input) => `${input.field}: ${shown ? input.sign : 'not shown'}`));
      // What a screen reader is given of each input: not the sign (left out
      // of the browser's accessibility tree), but the unit in words, in the
      // value text of its slider.
      const heard = [];
      for (const { field, slider, unit } of inputs) {
        if (!(await accessibleNode(page, `#${field}-unit`)).ignored) heard.push(`${field}: its sign is read`);
        const value = await page.locator(`#${slider}`).getAttribute('aria-valuetext');
        if (!value.endsWith(` ${unit}`)) heard.push(`${slider} tells "${value}", not the unit in words (${unit})`);
      }
      assert.deepEqual(heard, []);
      await context.close();
    }
  });
});

// The page's look as pixels, the window only, once its fonts are in.
async function windowPicture(context) {
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(opened.server.url);
  await waitForAttached(page);
  await page.evaluate(() => document.fonts.ready);
  return { page, picture: await page.locator('#tevaro').screenshot() };
}

// Where the scale numbers of a slider were thinned out (under a large least
// font size) other than as they should be: each slider keeps its first and
// last number, so that its scale spans its range, and a number is hidden
// only where it would come within half its font's size of one kept.
function thinnedScales() {
  const bySlider = {};
  for (const label of document.querySelectorAll('#tevaro .scale')) {
    const slider = getComputedStyle(label).getPropertyValue('--area').trim();
    const { hidden } = label;
    label.hidden = false;
    const box = label.getBoundingClientRect();
    label.hidden = hidden;
    (bySlider[slider] ??= []).push({ label, box, gap: Number.parseFloat(getComputedStyle(label).fontSize) / 2 });
  }
  const found = [];
  for (const marks of Object.values(bySlider)) {
    marks.sort((a, b) => a.box.left - b.box.left);
    for (const end of [marks[0], marks.at(-1)]) if (end.label.hidden) found.push(`${end.label.id} (${end.label.textContent}), an end of its scale, is hidden`);
    const kept = marks.filter((mark) => !mark.label.hidden);
    for (const mark of marks.filter((mark) => mark.label.hidden)) {
      const near = kept.some((other) => mark.box.left < other.box.right + mark.gap && other.box.left < mark.box.right + mark.gap);
      if (!near) found.push(`${mark.label.id} (${mark.label.textContent}) is hidden with room for it`);
    }
  }
  return found;
}

describe('under the browser\'s own settings', () => {
  test('the automatic dark mode leaves the window\'s palette as it is', limit, async () => {
    // Chromium darkens pages under a dark theme; the page declares its
    // colour scheme, light only, and is left alone.
    const viewport = { width: 400, height: 360 };
    const plain = await launchWithSettings({ viewport, colorScheme: 'dark' });
    const darkened = await launchWithSettings({ viewport, colorScheme: 'dark', args: ['--enable-features=WebContentsForceDark'] });
    const seen = await windowPicture(plain);
    const dark = await windowPicture(darkened);
    await dark.page.setViewportSize({ width: 1280, height: 800 });
    await showWarning(dark.page);
    await screenshot(dark.page, 'automatic-dark-mode');
    assert.ok(dark.picture.equals(seen.picture), 'the automatic dark mode changed the window\'s look');
    await plain.close();
    await darkened.close();
  });

  for (const minimumFontSize of [18, 24]) {
    for (const [where, profile] of [['on the desktop', { viewport: { width: 1280, height: 800 } }], ['on a phone', phone]]) {
      test(`a least font size of ${minimumFontSize} px ${where} cuts nothing off and runs nothing together`, limit, async () => {
        const context = await launchWithSettings({ minimumFontSize, ...profile });
        const { page } = await windowPicture(context);
        const { width } = profile.viewport;
        // Every text's box on the page, and where two meet (scale numbers
        // of one slider must keep a gap of a few pixels).
        const together = () => page.evaluate(() => {
          const texts = [...document.querySelectorAll('#tevaro .label')]
            .filter((label) => !label.closest('[hidden]') && label.getClientRects().length)
            .map((label) => {
              const range = document.createRange();
              range.selectNodeContents(label);
              return { label, box: range.getBoundingClientRect() };
            });
          const banner = document.getElementById('Banner').getBoundingClientRect();
          const found = [];
          const meet = (a, b, gap) => a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom && b.top < a.bottom;
          for (const [i, a] of texts.entries()) {
            if (meet(a.box, banner, -0.5)) found.push(`${a.label.id} on the banner`);
            for (const b of texts.slice(i + 1)) {
              // The warning lies over the results' captions and units, as on the desktop.
              if ([a, b].some((text) => text.label.matches('.warning')) &&
                  [a, b].some((text) => text.label.matches('.caption, .unit'))) continue;
              const scales = a.label.matches('.scale') && b.label.matches('.scale');
              if (meet(a.box, b.box, scales ? 3 : -0.5)) found.push(`${a.label.id} ${b.label.id}`);
            }
          }
          return found;
        });
        for (const warned of [false, true]) {
          if (warned) await showWarning(page);
          await settled(page);
          const measured = await page.evaluate(measureWindow, width);
          assert.ok(measured.least.text >= minimumFontSize, `a text of ${measured.least.text} px`);
          assert.ok(measured.pageWidth <= width, `the page is ${measured.pageWidth} px wide`);
          assert.deepEqual(measured.outside, []);
          assert.deepEqual(measured.cutOff, []);
          assert.deepEqual(measured.covered, []);
          assert.deepEqual(await together(), []);
          assert.deepEqual(await page.evaluate(thinnedScales), []);
        }
        await page.evaluate(() => window.scrollTo(0, 0));
        await screenshot(page, `least-font-${minimumFontSize}-${width}x${profile.viewport.height}`);
        await context.close();
      });
    }
  }
});

// With the warning showing, axe-core's WCAG A and AA rules, by default and
// as the user asks for more contrast or forces colours. By default the
// warning keeps the window's red on grey (2.19:1), the window's look.
describe('the page against WCAG AA, with the warning showing', () => {
  const settings = [
    { setting: 'by default', media: {}, allowed: [`color-contrast: #${warning}`] },
    { setting: 'with more contrast', media: { contrast: 'more' }, allowed: [] },
    { setting: 'in forced colours', media: { forcedColors: 'active' }, allowed: [] },
  ];
  for (const { setting, media, allowed } of settings) {
    for (const [where, profile] of [['on the desktop', { viewport: { width: 1280, height: 800 } }], ['on a phone', phone]]) {
      test(`${setting} ${where}: ${allowed.length ? 'only the warning\'s own colour' : 'no violation'}`, limit, async () => {
        const context = await newContext(opened.browser, { locale: 'de-DE', ...profile });
        const { page, problems } = await openWindow(opened.browser, opened.server.url, { context });
        await page.emulateMedia(media);
        await showWarning(page);
        assert.deepEqual(await wcagViolations(page), allowed);
        if (media.contrast || media.forcedColors) {
          // Every text in the system's colours: the text colour on the
          // system's background, the fields on theirs, the warning as the
          // system marks text.
          const colours = await page.evaluate((warning) => {
            const probe = document.createElement('div');
            document.body.append(probe);
            const system = (name) => { probe.style.color = name; return getComputedStyle(probe).color; };
            const expected = { text: system('CanvasText'), mark: system('MarkText'), markBackground: system('Mark') };
            const found = [];
            for (const label of document.querySelectorAll('#tevaro .label:not([hidden])')) {
              const style = getComputedStyle(label);
              const want = label.id === warning ? expected.mark : expected.text;
              if (style.color !== want) found.push(`${label.id} ${style.color}, not ${want}`);
            }
            // The window and the fields on the system's backgrounds.
            probe.style.color = 'Canvas';
            const canvas = getComputedStyle(probe).color;
            probe.style.color = 'Field';
            const field = getComputedStyle(probe).color;
            probe.remove();
            const body = getComputedStyle(document.body).backgroundColor;
            if (body !== canvas) found.push(`the page on ${body}, not ${canvas}`);
            for (const input of document.querySelectorAll('#tevaro input:not([hidden])')) {
              const background = getComputedStyle(input).backgroundColor;
              if (background !== field) found.push(`${input.id} on ${background}, not ${field}`);
            }
            const marked = getComputedStyle(document.getElementById(warning)).backgroundColor;
            if (marked !== expected.markBackground) found.push(`${warning} on ${marked}, not ${expected.markBackground}`);
            return found;
          }, warning);
          assert.deepEqual(colours, []);
        }
        if (media.forcedColors) {
          // The thumbs filled with the system's button text colour, as
          // computed and as drawn (a pixel in each thumb's middle, in view).
          const found = [];
          for (const thumb of await page.locator('#tevaro .thumb').all()) {
            const { slider, fill, buttonText, x, y } = await thumb.evaluate((element) => {
              const probe = document.createElement('div');
              document.body.append(probe);
              probe.style.color = 'ButtonText';
              const buttonText = getComputedStyle(probe).color;
              probe.remove();
              element.scrollIntoView({ block: 'center' });
              const box = element.getBoundingClientRect();
              return { slider: element.closest('.scroll-bar').id, fill: getComputedStyle(element).backgroundColor, buttonText,
                x: box.x + box.width / 2, y: box.y + box.height / 2 };
            });
            if (fill !== buttonText) found.push(`${slider}'s thumb filled with ${fill}, not ${buttonText}`);
            const drawn = await drawnColour(page, x, y);
            if (drawn !== buttonText) found.push(`${slider}'s thumb drawn in ${drawn}, not ${buttonText}`);
          }
          assert.deepEqual(found, []);
        }
        if (where === 'on the desktop' && setting !== 'by default') await screenshot(page, `${setting.replaceAll(' ', '-')}`);
        assert.deepEqual(problems, []);
        await context.close();
      });
    }
  }
});

describe('a desktop browser', () => {
  test('shows the window in the middle, drawn so large that its smallest text is 12 px or more (1280x800)', limit, async () => {
    const viewport = { width: 1280, height: 800 };
    const context = await newContext(opened.browser, { locale: 'de-DE', viewport });
    const { page, problems } = await openWindow(opened.browser, opened.server.url, { context });
    const drawn = await page.evaluate(() => {
      const window_ = document.getElementById('tevaro');
      const box = window_.getBoundingClientRect();
      const scale = box.width / window_.offsetWidth;
      let least = Infinity;
      for (const label of window_.querySelectorAll('.label')) {
        if (label.closest('[hidden]') || !label.getClientRects().length) continue;
        least = Math.min(least, Number.parseFloat(getComputedStyle(label).fontSize) * scale);
      }
      return { box: { x: box.x, y: box.y, width: box.width, height: box.height }, scale, least };
    });
    const { box } = drawn;
    assert.ok(Math.abs(box.x - (viewport.width - box.x - box.width)) <= 1, `the window is not centred across: ${JSON.stringify(box)}`);
    assert.ok(Math.abs(box.y - (viewport.height - box.y - box.height)) <= 1, `the window is not centred up and down: ${JSON.stringify(box)}`);
    const { width, height } = windowTable().window;
    assert.ok(Math.abs(box.width / box.height - width / height) < 0.01, 'the window keeps its proportions');
    assert.ok(drawn.least >= 12, `its smallest text is drawn at ${drawn.least} px`);
    // Still the same window: its controls answer the mouse where they are drawn.
    await clickArrow(page, 'HScroll4', +1);
    assert.equal((await windowState(page)).texts.DU, '31');
    await dropThumb(page, 'HScroll1', 100);
    assert.deepEqual([(await windowState(page)).texts.DJ, (await windowState(page)).positions.HScroll1], ['100', 100]);
    await showWarning(page);
    await screenshot(page, 'desktop-1280x800');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
