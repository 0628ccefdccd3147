// A page whose program cannot start never looks alive: where the results
// are it says "Tevaro konnte nicht starten" with the reason in a few words
// and a button that loads the page again, and the result fields show no
// number, while what the user typed stays. Each way of failing on a site
// spoiled as it happens to real sites: a script error, the WebAssembly
// missing, damaged or of another release, a browser without WebAssembly, a
// start that never ends.
//   TEVARO_WEB_SITE=build-wasm/src/web/site node --test tests/browser/start_failure.test.mjs

import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { releaseFolder } from '../../src/web/site/site_files.mjs';
import {
  closeAll, exitIfHeldOpen, launchBrowser, newContext, phone, site, startServer, until, waitForAttached,
} from './harness.mjs';

// Each wait has a bound of its own (harness.mjs) that says what it waited
// for; a test that hangs all the same fails here and the rest go on.
const limit = { timeout: 60000 };
const title = 'Tevaro konnte nicht starten';
const reloadText = 'Neu laden';

const work = mkdtempSync(join(tmpdir(), 'tevaro-start-'));
let browser;
before(async () => { browser = await launchBrowser(); }, limit);
after(async () => {
  await closeAll();
  rmSync(work, { recursive: true, force: true });
  exitIfHeldOpen();
});

// A copy of the site, spoiled, served as a static host serves it.
async function serveSpoiled(name, spoil) {
  const dir = join(work, name.replace(/\W+/g, '-'));
  cpSync(site, dir, { recursive: true });
  spoil(dir);
  return { dir, server: await startServer({ root: dir }) };
}

// What the page shows where the results are, and what its fields hold.
function startState(page) {
  return page.evaluate(() => {
    const pane = document.getElementById('StartFailure');
    const seen = (element) => !element.hidden && element.offsetParent !== null;
    return {
      program: document.documentElement.getAttribute('data-program'),
      paneShown: seen(pane),
      said: [...pane.querySelectorAll('p')].filter(seen).map((p) => p.textContent),
      button: seen(pane.querySelector('button')) ? pane.querySelector('button').textContent : null,
      reasons: Object.fromEntries([...pane.querySelectorAll('[data-reason]')].map((p) => [p.dataset.reason, p.textContent])),
      results: [...document.querySelectorAll('#tevaro .result')].map((field) => field.value),
      // The result fields the pane does not lie over.
      uncovered: [...document.querySelectorAll('#tevaro .result')].filter((field) => {
        const p = pane.getBoundingClientRect(), f = field.getBoundingClientRect();
        return f.left < p.left || f.right > p.right || f.top < p.top || f.bottom > p.bottom;
      }).map((field) => field.id),
      inputs: [...document.querySelectorAll('#tevaro .input')].map((field) => field.value),
    };
  });
}

// Opens the site on a desktop and on a phone; types into the first field
// before the program could attach; waits until the page has settled the start.
async function openAndType(url, { context = {}, before: prepare } = {}) {
  const ctx = await newContext(browser, { locale: 'de-DE', viewport: { width: 400, height: 360 }, ...context });
  const page = await ctx.newPage();
  if (prepare) await prepare(page, ctx);
  await page.goto(url, { waitUntil: 'commit' });
  const first = page.locator('#tevaro .input').first();
  await first.fill('150');
  return { ctx, page };
}

async function settled(page) {
  await until(page, 'the start settled (the program attached or the start failed)',
    () => document.documentElement.hasAttribute('data-program'));
  return startState(page);
}

function assertSaysFailed(state, kind) {
  assert.equal(state.program, 'failed');
  assert.ok(state.paneShown, 'the pane that says the start failed is not shown');
  assert.deepEqual(state.said, [title, state.reasons[kind]], `the reason for "${kind}"`);
  assert.equal(state.button, reloadText);
  assert.ok(state.results.every((text) => text === ''), `results that no calculation made: ${state.results}`);
  assert.deepEqual(state.uncovered, [], 'the pane lies where the results are');
  assert.equal(state.inputs[0], '150', 'what the user typed is kept');
}

// A file of the release in a site's folder.
const file = (dir, name) => join(dir, releaseFolder(dir), name);
const wasm = (dir) => file(dir, 'tevaro.wasm');
const script = (dir) => file(dir, 'tevaro.js');
const failures = [
  ['an error in the program\'s script', 'script', (dir) => writeFileSync(script(dir), `}${readFileSync(script(dir), 'utf8')}`)],
  ['the program\'s script missing', 'missing', (dir) => rmSync(script(dir))],
  ['the WebAssembly missing', 'missing', (dir) => rmSync(wasm(dir))],
  ['the WebAssembly cut short, as by a broken upload', 'mismatch', (dir) => truncateSync(wasm(dir), 1000)],
  // Valid WebAssembly that would run (a custom section appended), but not the
  // one this script was built with.
  ['the WebAssembly of another release', 'mismatch', (dir) => appendFileSync(wasm(dir), Buffer.from([0, 3, 1, 0x72, 0x32]))],
];

describe('a program that cannot start says so where the results are', () => {
  for (const [what, kind, spoil] of failures) {
    for (const [device, context] of [['desktop', {}], ['phone', phone]]) {
      test(`${what}, on a ${device}`, limit, async () => {
        const { server } = await serveSpoiled(`${what} ${device}`, spoil);
        const { page } = await openAndType(server.url, { context });
        assertSaysFailed(await settled(page), kind);
      });
    }
  }

  test('a browser without WebAssembly', limit, async () => {
    const server = await startServer({ root: site });
    const { page } = await openAndType(server.url, {
      before: (p) => p.addInitScript(() => { delete globalThis.WebAssembly; }),
    });
    assertSaysFailed(await settled(page), 'no-webassembly');
  });

  test('a start that takes too long, and a program that comes after that stays away', limit, async () => {
    const server = await startServer({ root: site });
    let letThrough;
    const held = new Promise((resolve) => { letThrough = resolve; });
    const { page } = await openAndType(server.url, {
      before: async (p, ctx) => {
        await ctx.clock.install();
        await p.route('**/tevaro.wasm', async (route) => { await held; await route.continue(); });
      },
    });
    await page.clock.runFor(5000);
    assert.equal((await startState(page)).program, null, 'a start under way is not a failure');
    await page.clock.runFor(60000);
    assertSaysFailed(await settled(page), 'slow');
    letThrough();
    await page.waitForTimeout(500);
    await page.clock.runFor(5000);
    assertSaysFailed(await startState(page), 'slow');
  });

  test('"Neu laden" loads the page again, and a whole site then starts', limit, async () => {
    const { dir, server } = await serveSpoiled('reloaded', (d) => rmSync(wasm(d)));
    const { page } = await openAndType(server.url);
    assertSaysFailed(await settled(page), 'missing');
    cpSync(wasm(site), wasm(dir));
    await page.getByRole('button', { name: reloadText }).click();
    await waitForAttached(page);
    const state = await startState(page);
    assert.equal(state.paneShown, false);
    assert.ok(state.results.every((text) => /\d/.test(text)), `results after the reload: ${state.results}`);
  });

  test('a whole site starts and says nothing of a failure', limit, async () => {
    const server = await startServer({ root: site });
    const { page } = await openAndType(server.url);
    const state = await settled(page);
    assert.equal(state.program, 'attached');
    assert.equal(state.paneShown, false);
    assert.ok(state.results.every((text) => /\d/.test(text)), `results: ${state.results}`);
  });
});
