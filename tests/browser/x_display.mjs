// An X server of the test's own (Xvfb) and the real input that only an X
// server gives a headful browser: a wheel's notches, as buttons 4 and 5
// (xdotool), where the engine makes its wheel events itself.

import { execFileSync, spawn } from 'node:child_process';

// The longest Xvfb takes to start, and the page to see the pointer, on a
// two-core machine under load.
const startWait = 30000;
const pause = (milliseconds) => new Promise((done) => { setTimeout(done, milliseconds); });

// Xvfb picks a free display and writes its number to the pipe it is given;
// stop() ends it.
export function startDisplay(screen = '1280x1024x24') {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((done, fail) => {
    let text = '';
    const timer = setTimeout(() => { xvfb.kill(); fail(new Error(`Xvfb did not start within ${startWait} ms`)); }, startWait);
    xvfb.on('error', (error) => { clearTimeout(timer); fail(error); });
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (!text.includes('\n')) return;
      clearTimeout(timer);
      xvfb.stdio[3].destroy();
      done({ display: `:${text.trim()}`, stop: () => xvfb.kill() });
    });
  });
}

// The X pointer moved to a point of the page (viewport pixels) and the wheel
// turned there by so many notches (negative: away from the user), one click
// of button 4 or 5 each. evaluate(fn, arg) runs fn in the page. Where the
// viewport lies on the screen is read from the page's own pointer events.
export async function turnWheelNotches(evaluate, display, x, y, notches) {
  const xdotool = (...args) => execFileSync('xdotool', args.map(String), { env: { ...process.env, DISPLAY: display } });
  const seenAt = () => evaluate(() => window.tevaroTestPointer ?? null);
  await evaluate(() => {
    if (window.tevaroTestPointer !== undefined) return;
    window.tevaroTestPointer = null;
    document.addEventListener('mousemove', (event) => {
      window.tevaroTestPointer = { x: event.clientX, y: event.clientY, screenX: event.screenX, screenY: event.screenY };
    }, true);
  });
  const waitForPointer = async (what, matches) => {
    const deadline = Date.now() + startWait;
    for (;;) {
      const seen = await seenAt();
      if (seen && matches(seen)) return seen;
      if (Date.now() > deadline) throw new Error(`the page saw no pointer ${what} within ${startWait} ms (last ${JSON.stringify(seen)})`);
      await pause(50);
    }
  };
  // First down the browser's window from its top left corner, point by
  // point (an engine passes on only the last of quick moves), until the page
  // sees the pointer, to learn from its events where the viewport starts
  // (which may be smaller than the window, at its top left).
  const outer = await evaluate(() => [window.screenX, window.screenY, window.outerWidth, window.outerHeight]);
  let first = null;
  for (let step = 10; !first && step < Math.min(outer[2], outer[3]); step += 20) {
    xdotool('mousemove', outer[0] + step, outer[1] + step);
    await pause(20);
    first = await seenAt();
  }
  if (!first) first = await waitForPointer('in the window', () => true);
  const origin = [first.screenX - first.x, first.screenY - first.y];
  const target = [Math.round(origin[0] + x), Math.round(origin[1] + y)];
  xdotool('mousemove', target[0], target[1]);
  await waitForPointer(`at ${x}, ${y}`, (seen) => seen.screenX === target[0] && seen.screenY === target[1]);
  xdotool('click', '--repeat', Math.abs(notches), '--delay', 100, notches < 0 ? 4 : 5);
}
