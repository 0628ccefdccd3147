// A small W3C WebDriver client over fetch, enough for the browser tests:
// a session, navigation, scripts, the window's size, screenshots and real
// input through the actions of the standard.

// The standard's codes of the keys the tests press.
const keyCodes = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Escape: '\uE00C', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Delete: '\uE017',
};
// The key actions of a chord ("Control+A", "End") or of one character typed.
export function keyActions(chord) {
  const keys = chord.length === 1 ? [chord] : chord.split('+');
  const codes = keys.map((key) => {
    if (key.length > 1) return keyCodes[key];
    return keys.length > 1 ? key.toLowerCase() : key;
  });
  const unknown = keys.filter((key, index) => codes[index] === undefined);
  if (unknown.length) throw new Error(`no WebDriver code for the key ${unknown.join(', ')}`);
  return [...codes.map((value) => ({ type: 'keyDown', value })),
    ...[...codes].reverse().map((value) => ({ type: 'keyUp', value }))];
}

export class WebDriverSession {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  static async call(base, method, path, body) {
    const response = await fetch(base + path, {
      method, headers: { 'Content-Type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value?.error) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }

  static async start(base, capabilities) {
    const { sessionId } = await WebDriverSession.call(base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    return new WebDriverSession(base, sessionId);
  }

  call(method, path, body) {
    return WebDriverSession.call(this.base, method, `/session/${this.id}${path}`, body);
  }

  goto(url) { return this.call('POST', '/url', { url }); }
  reload() { return this.call('POST', '/refresh', {}); }
  // Runs fn(arg) in the page; a promise it returns is awaited.
  evaluate(fn, arg) {
    return this.call('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${fn}).call(null, arguments[0]))
          .then((value) => done({ value: value === undefined ? null : value }), (error) => done({ error: String(error && error.stack || error) }));`,
      args: [arg ?? null],
    }).then((result) => {
      if (result.error) throw new Error(`in the page: ${result.error}`);
      return result.value;
    });
  }
  setWindowSize(width, height) { return this.call('POST', '/window/rect', { width, height }); }
  async screenshot() { return Buffer.from(await this.call('GET', '/screenshot'), 'base64'); }
  perform(actions) { return this.call('POST', '/actions', { actions }); }
  release() { return this.call('DELETE', '/actions'); }
  end() { return this.call('DELETE', ''); }
}
