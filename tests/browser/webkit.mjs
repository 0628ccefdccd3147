// WebKitGTK (the engine of Safari) through Debian's WebKitWebDriver and its
// MiniBrowser, on an X server of its own (Xvfb), driven over plain W3C
// WebDriver (webdriver.mjs) as a driver of the engine-neutral case runner
// (case_runner.mjs), with the standard's real mouse, keyboard and wheel input.
// xdotool gives the browser's window the keyboard's focus and turns the real
// wheel through the X server (x_display.mjs).

import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';
import { WebDriverSession, keyActions } from './webdriver.mjs';
import { startDisplay, turnWheelNotches } from './x_display.mjs';

const driverPath = process.env.TEVARO_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const browserPath = process.env.TEVARO_WEBKIT_BROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// The longest WebKitWebDriver takes to answer, on a two-core machine under load.
const startWait = 30000;

const pause = (milliseconds) => new Promise((done) => { setTimeout(done, milliseconds); });

function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.on('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// The driver's server, once it answers.
// The browser takes its language from the C library's locale: German, compiled
// from Debian's locale sources (the package locales) into a folder of its
// own, so that nothing of the system's changes.
function germanLocale(folder) {
  execFileSync('localedef', ['-i', 'de_DE', '-f', 'UTF-8', join(folder, 'de_DE.UTF-8')]);
  return { LOCPATH: folder, LANG: 'de_DE.UTF-8' };
}

async function startDriver(display, locale) {
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, ...locale };
  for (const name of ['WAYLAND_DISPLAY', 'LANGUAGE', 'LC_ALL', 'LC_MESSAGES']) delete env[name];
  const process_ = spawn(driverPath, [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'inherit'] });
  const base = `http://127.0.0.1:${port}`;
  const deadline = Date.now() + startWait;
  for (;;) {
    if (process_.exitCode !== null) throw new Error(`WebKitWebDriver ended (${process_.exitCode})`);
    try {
      await fetch(`${base}/status`);
      return { base, stop: () => process_.kill() };
    } catch (error) {
      if (Date.now() > deadline) {
        process_.kill();
        throw new Error(`WebKitWebDriver did not answer within ${startWait} ms`, { cause: error });
      }
      await pause(100);
    }
  }
}

const mouse = (actions) => ({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions });
const at = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 });

// MiniBrowser on its own display; close() ends browser, driver and display.
export async function launchWebKit() {
  const stops = [];
  const close = async () => {
    while (stops.length) await stops.pop()();
  };
  try {
    const localeFolder = mkdtempSync(join(tmpdir(), 'tevaro-locale-'));
    stops.push(() => rmSync(localeFolder, { recursive: true, force: true }));
    const display = await startDisplay();
    stops.push(display.stop);
    const displayEnv = { ...process.env, DISPLAY: display.display };
    const driver = await startDriver(display.display, germanLocale(localeFolder));
    stops.push(driver.stop);
    const session = await WebDriverSession.start(driver.base, {
      'webkitgtk:browserOptions': { binary: browserPath, args: ['--automation'] },
    });
    stops.push(() => session.end().catch(() => {}));
    let opened = false;
    return {
      name: 'WebKit',
      leastWidth: 447,
      version: (await session.evaluate(() => navigator.userAgent)),
      // The browser's one window at the given viewport size, as near as its
      // window allows (MiniBrowser has a least width), as a driver. The
      // page's errors and console errors and warnings are those the page
      // noted itself (WebDriver reads no console): see problems_probe.js.
      async open({ width, height }) {
        if (opened) throw new Error('WebKit drives one window at a time');
        opened = true;
        try {
          await session.setWindowSize(width, height);
          // The page's viewport takes the window's new size a moment after
          // the window (on a busy machine, after the next reading): read it
          // once it is no larger than the window, then add the frame.
          let inner = [];
          for (const started = Date.now(); ;) {
            inner = await session.evaluate(() => [window.innerWidth, window.innerHeight]);
            if (inner[0] <= width && inner[1] <= height) break;
            if (Date.now() - started > 20000) {
              throw new Error(`the page's viewport did not take the window's size ${width}x${height} within 20 s ` +
                `(it is ${inner[0]}x${inner[1]})`);
            }
            await new Promise((settle) => setTimeout(settle, 50));
          }
          await session.setWindowSize(2 * width - inner[0], 2 * height - inner[1]);
          // The window holds the keyboard's focus, as the window a person
          // types into does (with no window manager, nothing gives it).
          execFileSync('xdotool', ['search', '--onlyvisible', '--class', 'MiniBrowser', 'windowfocus'], { env: displayEnv });
          if (!(await session.evaluate(() => document.hasFocus()))) throw new Error('the browser window has no focus');
        } catch (error) {
          opened = false;  // the next test may open the window again
          throw error;
        }
        let cursor = { x: 0, y: 0 };
        let turns = 0;
        const problems = [];
        const collect = async () => {
          const noted = await session.evaluate(() => window.tevaroProblems?.splice(0) ?? []);
          problems.push(...noted);
        };
        return {
          problems,
          collectProblems: collect,
          evaluate: (fn, arg) => session.evaluate(fn, arg),
          pointer: {
            async move(x, y, { steps = 1 } = {}) {
              const from = cursor;
              const moves = [];
              for (let i = 1; i <= steps; ++i) moves.push(at(from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps));
              cursor = { x, y };
              await session.perform([mouse(moves)]);
            },
            down: () => session.perform([mouse([{ type: 'pointerDown', button: 0 }])]),
            up: () => session.perform([mouse([{ type: 'pointerUp', button: 0 }])]),
            async click(x, y) {
              cursor = { x, y };
              await session.perform([mouse([at(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }])]);
            },
          },
          press: (key) => session.perform([{ type: 'key', id: 'keyboard', actions: keyActions(key) }]),
          async type(text) {
            for (const ch of text) await session.perform([{ type: 'key', id: 'keyboard', actions: keyActions(ch) }]);
          },
          // The real wheel's notches at a point, through the X server.
          wheelNotches: (x, y, notches) => turnWheelNotches((fn, arg) => session.evaluate(fn, arg), display.display, x, y, notches),
          // A turn of the wheel by so many pixels at a point, from an input
          // source of its own: WebKitWebDriver gives a source's later turns
          // less the earlier ones.
          wheel: (x, y, deltaY) => session.perform([{ type: 'wheel', id: `wheel-${++turns}`, actions: [
            { type: 'scroll', x: Math.round(x), y: Math.round(y), deltaX: 0, deltaY, origin: 'viewport' }] }]),
          async goto(url) { await collect().catch(() => {}); await session.goto(url); },
          async reload() { await collect().catch(() => {}); await session.reload(); },
          screenshot: async (path) => writeFileSync(path, await session.screenshot()),
          async close() { await collect(); opened = false; },
        };
      },
      close,
    };
  } catch (error) {
    await close();
    throw error;
  }
}
