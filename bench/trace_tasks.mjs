// The longest task of a page's main thread in a Chromium trace (the
// devtools.timeline and v8 categories) among those that end after the page's
// request for a resource (or after the navigation, with no resource named)
// and begin before a user-timing mark, named by the trace events that took
// most of its time themselves (without what they called).
//   longestTask(traceJsonBuffer, mark, resourceUrlEnd) -> { ms, parts: [[eventName, ms], ...] }
// The page's thread is the renderer's that recorded the mark.

export function longestTask(buffer, mark, resource) {
  const events = JSON.parse(buffer.toString()).traceEvents;
  const marked = events.find((e) => e.name === mark && String(e.cat).includes('user_timing'));
  if (!marked) throw new Error(`the trace holds no mark ${mark}`);
  const threadNames = new Map(events.filter((e) => e.ph === 'M' && e.name === 'thread_name')
    .map((e) => [`${e.pid}:${e.tid}`, e.args.name]));
  const pageThread = [...threadNames].find(([key, name]) => name === 'CrRendererMain' && key.startsWith(`${marked.pid}:`));
  if (!pageThread) throw new Error('the trace names no main thread of the page');
  const startEvent = resource
    ? events.find((e) => e.name === 'ResourceSendRequest' && String(e.args?.data?.url).endsWith(resource))
    : events.find((e) => e.pid === marked.pid && e.name === 'navigationStart');
  if (!startEvent) throw new Error(`the trace shows no request for ${resource}`);
  const timed = events
    .filter((e) => `${e.pid}:${e.tid}` === pageThread[0] && e.ph === 'X' && e.dur !== undefined)
    .filter((e) => e.ts <= marked.ts)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  // The tasks are the events that no other event holds; the events in a task
  // are nested, so that a stack gives each one its own time.
  let longest = null;
  let end = 0;
  for (const event of timed) {
    if (event.ts < end) continue;
    end = event.ts + event.dur;
    if (end >= startEvent.ts && (!longest || event.dur > longest.dur)) longest = event;
  }
  if (!longest) return { ms: 0, parts: [] };
  const inside = timed.filter((e) => e.ts >= longest.ts && e.ts + e.dur <= longest.ts + longest.dur);
  const own = new Map(inside.map((e) => [e, e.dur]));
  const stack = [];
  for (const event of inside) {
    while (stack.length && stack.at(-1).ts + stack.at(-1).dur <= event.ts) stack.pop();
    if (stack.length) own.set(stack.at(-1), own.get(stack.at(-1)) - event.dur);
    stack.push(event);
  }
  const byName = new Map();
  for (const [event, time] of own) byName.set(event.name, (byName.get(event.name) ?? 0) + time);
  const parts = [...byName].sort((a, b) => b[1] - a[1]).slice(0, 5).map(([name, us]) => [name, us / 1000]);
  return { ms: longest.dur / 1000, parts };
}
