// A design that travels, in Debian's Chromium: the page's address follows
// the values after each change, a link opens with its values (through the
// fields' handlers), a link that cannot be read says so in German and the
// window keeps its start values, and the page prints on one clean sheet.
//   TEVARO_WEB_SITE=build-wasm/src/web/site \
//   TEVARO_WINDOW_TABLE=build/tests/browser/window_table.json node --test tests/browser/design_link.test.mjs
// TEVARO_SCREENSHOTS names a folder for the printed sheets (PDF).

import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  chromiumDriver, newContext, openWindow, phone, servedSiteInBrowser, until, windowState, windowTable,
} from './harness.mjs';
import { addressFragment, designFragment, typeDesign } from './design_link.mjs';

// No test takes half as long; one that hangs fails here and the rest go on.
const limit = { timeout: 30000 };
const opened = servedSiteInBrowser(limit);
const shots = process.env.TEVARO_SCREENSHOTS;
const desktop = { width: 400, height: 360 };

// The text each field opens with, from the window table.
const openingTexts = () => Object.fromEntries(windowTable().fields.map((field) => [field.name, field.opening]));
const linkTo = (fragment) => `${opened.server.url}#${fragment}`;

async function openLink(fragment, options = { locale: 'de-DE', viewport: desktop }) {
  const context = await newContext(opened.browser, options);
  return openWindow(opened.browser, linkTo(fragment), { context });
}

const notice = (page) => page.evaluate(() => {
  const element = document.getElementById('LinkNotice');
  return { text: element.textContent, shown: element.offsetParent !== null, role: element.getAttribute('role') };
});

describe('the address follows the values', () => {
  test('a design typed is in the address; a fresh page opened with it shows the same values and results', limit, async () => {
    const window = await openWindow(opened.browser, opened.server.url, { context: await newContext(opened.browser, { locale: 'de-DE', viewport: desktop }) });
    const historyBefore = await window.page.evaluate(() => history.length);
    await typeDesign(chromiumDriver(window.page));
    await until(window.page, `the address ending in ${designFragment}`, (wanted) => location.hash === wanted, designFragment);
    // Rewritten in place: the back button is not filled with every step.
    assert.equal(await window.page.evaluate(() => history.length), historyBefore);
    const typed = await windowState(window.page);

    const again = await openWindow(opened.browser, window.page.url(), { context: await newContext(opened.browser, { locale: 'de-DE', viewport: desktop }) });
    const linked = await windowState(again.page);
    assert.deepEqual(linked.texts, typed.texts);
    assert.deepEqual(linked.positions, typed.positions);
    assert.deepEqual((await notice(again.page)).text, '');
    assert.deepEqual([...window.problems, ...again.problems], []);

    // The link is the same in every locale: a browser with English number
    // conventions opens it with the same values, in its own conventions.
    const english = await openLink(designFragment.slice(1), { locale: 'en-US', viewport: desktop });
    const { texts } = await windowState(english.page);
    assert.deepEqual([texts.DJ, texts.RJG, texts.PV, texts.DU, texts.RGK], ['150', '0.7', '37.5', '25', '1.2']);
    assert.equal(texts.RK, typed.texts.RK.replace(',', '.'));
  });

  test('the power trim, a slider and an emptied field each leave the address at the values computed with', limit, async () => {
    const { page } = await openLink('tj=120&pv=40');
    await until(page, 'the link\'s values in the address', () => location.hash === '#tj=120&rjg=0.5&pv=40&tu=30&rgk=1');
    await page.focus('#HScroll3');
    await page.keyboard.press('PageUp');  // the trim takes 5 W and springs back
    await until(page, 'the trimmed power in the address', () => location.hash.includes('&pv=35&'));
    await page.focus('#HScroll4');
    await page.keyboard.press('End');
    await until(page, 'the ambient temperature at its slider\'s end in the address', () => location.hash.includes('&tu=80&'));
    // An emptied power computes nothing: the address keeps the values last computed with.
    await page.focus('#PV');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    assert.equal(await page.evaluate(addressFragment), '#tj=120&rjg=0.5&pv=35&tu=80&rgk=1');
  });

  test('a slider stepped faster than a browser lets a page rewrite its address: its last value still reaches the address', limit, async () => {
    // On the page's own clock, which stands still until the test moves it.
    const context = await newContext(opened.browser, { locale: 'de-DE', viewport: desktop });
    const { page, problems } = await openWindow(opened.browser, opened.server.url, { context, clock: true });
    await page.focus('#HScroll4');
    // 150 steps, each a change the address takes: more than WebKit lets a
    // page write in 30 s.
    for (let step = 0; step < 150; ++step) await page.keyboard.press(step % 2 ? 'ArrowLeft' : 'ArrowRight');
    await page.keyboard.press('End');
    // The page holds back what the browser would refuse ...
    assert.ok(!(await page.evaluate(addressFragment)).includes('&tu=80&'), 'every step was written at once');
    // ... and writes the last values once its turn comes.
    await page.clock.runFor(30000);
    await until(page, 'the last value in the address', () => location.hash.includes('&tu=80&'));
    assert.deepEqual(problems, []);
  });
});

describe('an address changed under the open page', () => {
  test('a link pasted into the address bar shows what a page opened with it shows, a bad one says so', limit, async () => {
    const { page, problems } = await openLink('');
    await typeDesign(chromiumDriver(page));
    await until(page, `the address ending in ${designFragment}`, (wanted) => location.hash === wanted, designFragment);
    // Only the fragment changes: the browser loads nothing, the page hears of it.
    await page.evaluate(() => { location.hash = 'tj=120&pv=40'; });
    await until(page, 'the new link\'s values in the window', () => document.getElementById('DJ').value === '120');
    const { texts } = await windowState(page);
    assert.deepEqual([texts.DJ, texts.RJG, texts.PV, texts.DU, texts.RGK], ['120', '0,5', '40', '30', '1']);
    await until(page, 'the address written anew', () => location.hash === '#tj=120&rjg=0.5&pv=40&tu=30&rgk=1');

    await page.evaluate(() => { location.hash = 'tj=150&rgk=x'; });
    await until(page, 'the notice of the bad link', () => document.getElementById('LinkNotice').textContent !== '');
    assert.ok((await notice(page)).text.includes('„rgk=x“ ist keine Zahl'));
    const shown = (await windowState(page)).texts;
    for (const [name, text] of Object.entries(openingTexts())) assert.equal(shown[name], text, `${name} shows "${shown[name]}"`);
    // A good link again: the notice goes.
    await page.evaluate(() => { location.hash = 'tu=40'; });
    await until(page, 'the notice gone', () => document.getElementById('LinkNotice').textContent === '');
    assert.equal((await windowState(page)).texts.DU, '40');
    assert.deepEqual(problems, []);
  });
});

describe('a link opens with its values', () => {
  // A value out of range ends where typing it would; each other row is a
  // link that cannot be read whole: the window keeps every start value, and
  // the notice says which part could not be read.
  const links = [
    { title: 'a value out of range', fragment: 'tj=500&tu=20', texts: { DJ: '160', DU: '20', RK: '1,30', TK: '65', MK: '85' }, notice: '' },
    { title: 'text for a value', fragment: 'tj=abc&tu=20', notice: '„tj=abc“ ist keine Zahl' },
    { title: 'an empty value', fragment: 'tj=&tu=20', notice: '„tj=“ ist leer' },
    { title: 'a value given twice', fragment: 'tj=150&tj=140', notice: '„tj“ steht zweimal darin' },
    { title: 'an unknown key', fragment: 'tj=150&kk=2', notice: '„kk=2“ ist kein Wert von Tevaro' },
    { title: 'a fragment that is not ours', fragment: 'Seite%202', notice: '„Seite 2“ ist kein Wert von Tevaro' },
  ];
  for (const { title, fragment, texts, notice: said } of links) {
    test(`${title}: #${fragment}`, limit, async () => {
      const { page, problems } = await openLink(fragment);
      const expected = { ...openingTexts(), ...texts };
      const shown = (await windowState(page)).texts;
      for (const [name, text] of Object.entries(expected)) assert.equal(shown[name], text, `${name} shows "${shown[name]}"`);
      const told = await notice(page);
      if (!said) {
        assert.deepEqual(told, { text: '', shown: false, role: 'alert' });
      } else {
        assert.ok(told.text.startsWith('Der Link ließ sich nicht lesen: ') && told.text.includes(said)
          && told.text.endsWith('Tevaro zeigt die Startwerte.'), told.text);
        assert.deepEqual([told.shown, told.role], [true, 'alert']);
        // What a screen reader is given: the alert with the notice's words.
        assert.equal(await page.getByRole('alert').textContent(), told.text);
      }
      assert.deepEqual(problems, []);
    });
  }
});

// Whether the page prints on one sheet: Chromium's print to PDF (A4) and
// the page under print media, as the sheet shows it.
function pageCount(pdf) {
  return (pdf.toString('latin1').match(/\/Type\s*\/Page(?![a-zA-Z])/g) ?? []).length;
}

async function printed(page, name) {
  const pdf = await page.pdf({ format: 'A4' });
  if (shots) writeFileSync(join(shots, `printed-${name}.pdf`), pdf);
  await page.emulateMedia({ media: 'print' });
  const sheet = await page.evaluate(() => {
    const style = (selector) => getComputedStyle(document.querySelector(selector));
    const field = style('#DJ');
    const otherField = style('#RJG');
    return {
      focus: document.activeElement.id,
      paper: [style('html').backgroundColor, style('body').backgroundColor],
      window: style('#tevaro').backgroundColor,
      caret: field.caretColor,
      focusedBorder: field.borderTopColor === otherField.borderTopColor,
      bar: style('.results').position,
      furniture: [...document.querySelectorAll('.release-notice, .link-notice, .tip')]
        .filter((element) => element.offsetParent !== null).map((element) => element.className),
      visible: [...document.querySelectorAll('#tevaro input, #tevaro .label')]
        .filter((element) => element.offsetParent !== null).map((element) => element.id),
    };
  });
  await page.emulateMedia({ media: null });
  return { pages: pageCount(pdf), ...sheet };
}

describe('printed', () => {
  const screens = [
    { held: 'from a desktop browser at 800x600', options: { locale: 'de-DE', viewport: { width: 800, height: 600 } } },
    { held: 'from a phone', options: { locale: 'de-DE', ...phone } },
  ];
  for (const { held, options } of screens) {
    test(`${held}: one sheet, white around the window, no furniture, caret or focus`, limit, async () => {
      // A bad link, so that the notice is there to be left off the sheet.
      const { page, problems } = await openLink('tj=500&x', options);
      assert.equal((await notice(page)).shown, true);
      const sheet = await printed(page, held.replace(/\W+/g, '-'));
      assert.equal(sheet.pages, 1);
      assert.equal(sheet.focus, 'DJ');
      assert.deepEqual(sheet.paper, ['rgb(255, 255, 255)', 'rgb(255, 255, 255)']);
      assert.equal(sheet.window, 'rgb(192, 192, 192)');
      assert.equal(sheet.caret, 'rgba(0, 0, 0, 0)');
      assert.ok(sheet.focusedBorder, 'the focused field prints with the frame of every field');
      assert.equal(sheet.bar, 'static');
      assert.deepEqual(sheet.furniture, []);
      for (const name of ['DJ', 'RJG', 'PV', 'DU', 'RGK', 'RK', 'TK', 'MK']) assert.ok(sheet.visible.includes(name), `${name} is not printed`);
      assert.ok(!sheet.visible.includes('Label38'), 'the warning is printed over the results');
      assert.deepEqual(problems, []);
    });
  }

  test('the warning prints as the warning', limit, async () => {
    const { page } = await openLink('tj=80&tu=80', { locale: 'de-DE', viewport: { width: 800, height: 600 } });
    const sheet = await printed(page, 'warning');
    assert.equal(sheet.pages, 1);
    assert.ok(sheet.visible.includes('Label38'), 'the warning is not printed');
    assert.ok(!sheet.visible.includes('RK'), 'a result is printed under the warning');
    await page.emulateMedia({ media: 'print' });
    const [colour, background] = await page.evaluate(() => {
      const style = getComputedStyle(document.getElementById('Label38'));
      return [style.color, style.backgroundColor];
    });
    await page.emulateMedia({ media: null });
    assert.deepEqual([colour, background], ['rgb(255, 0, 0)', 'rgb(192, 192, 192)']);
  });
});
