// Debian's Firefox ESR, headless, driven over WebDriver BiDi by puppeteer-core
// (which downloads no browser), as a driver of the engine-neutral case runner
// (case_runner.mjs) with the engine's own mouse, keyboard and wheel; or with
// its window on an X server of its own, where the wheel's real notches come
// through the X server (x_display.mjs).

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { startDisplay, turnWheelNotches } from './x_display.mjs';

const firefoxPath = process.env.TEVARO_FIREFOX ?? '/usr/bin/firefox-esr';

// A chord ("Control+A") pressed as a person presses it: the modifiers down
// first, in order, and up last; a letter's key is its small letter.
async function pressChord(keyboard, chord) {
  const keys = chord.split('+');
  const last = keys.at(-1);
  for (const key of keys.slice(0, -1)) await keyboard.down(key);
  await keyboard.press(keys.length > 1 && last.length === 1 ? last.toLowerCase() : last);
  for (const key of keys.slice(0, -1).reverse()) await keyboard.up(key);
}

// Firefox with a fresh profile of its own (running as root needs no more),
// German as the browser's language, headless or (onOwnDisplay) with its
// window on an Xvfb of its own; close() ends it and removes the profile.
export async function launchFirefox({ onOwnDisplay = false } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tevaro-firefox-'));
  let browser;
  let display;
  try {
    display = onOwnDisplay ? await startDisplay() : null;
    browser = await puppeteer.launch({
      browser: 'firefox', executablePath: firefoxPath, headless: !display, userDataDir: profile,
      env: display ? { ...process.env, DISPLAY: display.display } : process.env,
      extraPrefsFirefox: { 'intl.accept_languages': 'de-DE', 'intl.locale.requested': 'de-DE' },
    });
  } catch (error) {
    display?.stop();
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    name: 'Firefox',
    version: await browser.version(),
    // A new tab of the given viewport size, as a driver; the page's errors
    // and console errors and warnings are collected in its problems.
    async open({ width, height }) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      const problems = [];
      page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
      page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warn') problems.push(`console: ${message.text()}`);
      });
      return {
        problems,
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        pointer: {
          move: (x, y, { steps = 1 } = {}) => page.mouse.move(x, y, { steps }),
          down: () => page.mouse.down(),
          up: () => page.mouse.up(),
          click: (x, y) => page.mouse.click(x, y),
        },
        press: (key) => pressChord(page.keyboard, key),
        type: (text) => page.keyboard.type(text),
        // The real wheel's notches at a point, through the X server (on a display of its own only).
        wheelNotches: display && ((x, y, notches) => turnWheelNotches((fn, arg) => page.evaluate(fn, arg), display.display, x, y, notches)),
        // A turn of the wheel by so many pixels at a point (BiDi gives pixels only).
        wheel: async (x, y, deltaY) => {
          await page.mouse.move(x, y);
          await page.mouse.wheel({ deltaY });
        },
        goto: (url) => page.goto(url, { waitUntil: 'load' }),
        reload: () => page.reload({ waitUntil: 'load' }),
        screenshot: (path) => page.screenshot({ path }),
        close: () => page.close(),
      };
    },
    async close() {
      try {
        await browser.close();
      } finally {
        display?.stop();
        rmSync(profile, { recursive: true, force: true });
      }
    },
  };
}
