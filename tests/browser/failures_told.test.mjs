// The page's scripts tell a failure they cannot handle, on the console, and
// go on: the service worker when it cannot keep its list of open pages, and
// the program's start when the page's start watcher is missing. Each script
// runs here on its own, as the browser would run it, with a stand-in for the
// browser's parts that it touches.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import vm from 'node:vm';

const web = new URL('../../src/web/program/', import.meta.url);
const source = (file) => readFile(new URL(file, web), 'utf8');

// What a script says on the console, by kind.
function console_() {
  const said = { error: [], warn: [], log: [] };
  return { said, console: { error: (...a) => said.error.push(a.join(' ')), warn: (...a) => said.warn.push(a.join(' ')), log: (...a) => said.log.push(a.join(' ')) } };
}

test('the worker tells a failure of its open-pages list, and the next page is still listed', async () => {
  const script = (await source('sw.js'))
    .replace('@STORE@', 'tevaro-1-test')
    .replace('@FILES@', JSON.stringify({ './': 'sha256-a', 'release/tevaro.js': 'sha256-b' }))
    .replace('@ON_USE@', '[]');
  const listeners = {};
  const { said, console } = console_();
  let storeFails = true;
  const kept = [];
  const pagesStore = {
    match: async () => undefined,
    put: async (key, response) => { kept.push(await response.text()); },
  };
  const context = vm.createContext({
    console, URL, Response, Request, JSON, Object, Promise,
    self: {
      addEventListener: (type, listener) => { listeners[type] = listener; },
      clients: { get: async () => ({}) },
      registration: { scope: 'http://127.0.0.1/' },
    },
    caches: {
      open: async () => { if (storeFails) throw new Error('quota exceeded'); return pagesStore; },
      keys: async () => [],
    },
  });
  vm.runInContext(script, context);
  const message = (id) => {
    let work;
    listeners.message({ data: { runs: 'http://127.0.0.1/release/' }, source: { id, postMessage() {} }, waitUntil: (p) => { work = p; } });
    return work;
  };
  await message('page-1');
  assert.equal(said.error.length, 1, 'the failure is told once');
  assert.match(said.error[0], /open pages/);
  storeFails = false;
  await message('page-2');
  assert.equal(said.error.length, 1, 'nothing more to tell');
  assert.deepEqual(JSON.parse(kept.at(-1)), { 'page-2': 'http://127.0.0.1/release/' }, 'the next page is listed');
});

test("the program's start without its watcher says so, and says why it failed", async () => {
  const script = await source('start.js');
  const { said, console } = console_();
  const context = vm.createContext({
    console, URL, Promise,
    window: {},
    location: { href: 'http://127.0.0.1/' },
    document: {
      currentScript: { src: 'http://127.0.0.1/release/tevaro.js' },
      documentElement: { getAttribute: () => null },
    },
    Worker: function () { throw new Error('no workers here'); },
    startTevaro: () => Promise.reject(new Error('the program threw')),
  });
  vm.runInContext(script, context);
  assert.equal(said.error.length, 1, 'the missing watcher is told');
  assert.match(said.error[0], /start watcher is missing/);
  await new Promise((settle) => setImmediate(settle));
  assert.equal(said.error.length, 2, 'the failed start is told');
  assert.match(said.error[1], /Tevaro konnte nicht starten: script/);
});
