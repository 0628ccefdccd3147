// What the tests measure in the page, in any browser engine (each a function
// that runs in the page: page.evaluate(measureWindow, width)).

// What the page measures of its window: how wide the page is, what lies
// outside the screen's width (a phone's browser widens the page to its
// content, so the screen's width is the test's), what is cut off or covered,
// the controls a finger might miss and the texts too small to read.
// The page is measured scrolled to its end, where the results bar, which
// otherwise stays at the bottom of a phone's screen over the inputs that
// scroll under it, stands in its own place.
export function measureWindow(screenWidth) {
  window.scrollTo(0, document.documentElement.scrollHeight);
  const shown = (element) => !element.closest('[hidden]') && element.getClientRects().length > 0;
  const all = [...document.querySelectorAll('#Banner, #tevaro .label, #tevaro input, #tevaro [role=slider]')].filter(shown);
  const controls = all.filter((element) => element.matches('input, [role=slider]'));
  const labels = all.filter((element) => element.matches('.label'));
  const name = (element) => element.id || `${element.parentElement.closest('[id]').id} .${element.className}`;
  const size = (box) => `${Math.round(box.width * 10) / 10}x${Math.round(box.height * 10) / 10}`;
  const meets = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
  const out = { pageWidth: document.documentElement.scrollWidth, outside: [],
    cutOff: [], covered: [], smallTargets: [], smallTexts: [], least: { target: Infinity, text: Infinity } };
  for (const element of all) {
    const box = element.getBoundingClientRect();
    if (box.left < 0 || box.right > screenWidth) out.outside.push(`${element.id} ${box.left}..${box.right}`);
  }
  for (const label of labels) {
    if (label.scrollWidth > label.clientWidth || label.scrollHeight > label.clientHeight)
      out.cutOff.push(`${label.id} ${label.scrollWidth}x${label.scrollHeight} in ${label.clientWidth}x${label.clientHeight}`);
    const text = document.createRange();
    text.selectNodeContents(label);
    for (const control of controls)
      if (meets(text.getBoundingClientRect(), control.getBoundingClientRect())) out.covered.push(`${label.id} ${control.id}`);
  }
  const targets = [...controls.map((element) => [element, 'height']),
    ...[...document.querySelectorAll('#tevaro .arrow')].flatMap((arrow) => [[arrow, 'width'], [arrow, 'height']])];
  for (const [element, side] of targets) {
    const box = element.getBoundingClientRect();
    out.least.target = Math.min(out.least.target, box[side]);
    if (box[side] < 44) out.smallTargets.push(`${name(element)} ${size(box)}`);
  }
  for (const element of [...labels, ...controls.filter((control) => control.matches('input'))]) {
    const pixels = Number.parseFloat(getComputedStyle(element).fontSize);
    out.least.text = Math.min(out.least.text, pixels);
    if (pixels < 12) out.smallTexts.push(`${element.id} ${pixels}px`);
  }
  return out;
}

// The labels whose text comes closer than a pixel to a control beside it (on
// the same line, to its left or right), with the gap: a letter that touches a
// field reads as part of it.
export function textsTouchingControls() {
  const shown = (element) => !element.closest('[hidden]') && element.getClientRects().length > 0;
  const all = [...document.querySelectorAll('#Banner, #tevaro .label, #tevaro input, #tevaro [role=slider]')].filter(shown);
  const controls = all.filter((element) => element.matches('input, [role=slider]'));
  const touching = [];
  for (const label of all.filter((element) => element.matches('.label'))) {
    const range = document.createRange();
    range.selectNodeContents(label);
    const text = range.getBoundingClientRect();
    for (const control of controls) {
      const box = control.getBoundingClientRect();
      if (text.top >= box.bottom || box.top >= text.bottom) continue;
      const gap = text.right <= box.left + 0.5 ? box.left - text.right : text.left >= box.right - 0.5 ? text.left - box.right : -1;
      if (gap < 1) touching.push(`${label.id} ${control.id} ${Math.round(gap * 100) / 100}`);
    }
  }
  return touching;
}
