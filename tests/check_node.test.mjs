// The Node.js check that scripts/dev.sh runs before building: a version
// below the range package.json states stops the test command with a message
// that names both; the minor version counts as much as the major one.
//   node --test tests/check_node.test.mjs

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const check = fileURLToPath(new URL('../scripts/check_node.mjs', import.meta.url));
const work = mkdtempSync(join(tmpdir(), 'tevaro-node-check-'));
after(() => rmSync(work, { recursive: true, force: true }));

// The check's exit status and message, for a package.json stating the range.
function judged(range, ...version) {
  const packageJson = join(work, 'package.json');
  writeFileSync(packageJson, JSON.stringify({ engines: { node: range } }));
  const run = spawnSync(process.execPath, [check, packageJson, ...version], { encoding: 'utf8' });
  return { status: run.status, message: run.stderr.trim() };
}

const tooOld = (version, range) => ({ status: 1, message: `dev.sh: Node.js ${version} at ${process.execPath} is too old: ` +
  `the browser tests need ${range} (package.json). Debian 12 and 13 ship one that fits.` });
const fits = { status: 0, message: '' };

for (const [version, expected] of [
  ['17.99.0', tooOld('17.99.0', '>=18.19')],
  ['18.0.0', tooOld('18.0.0', '>=18.19')],
  ['18.18.2', tooOld('18.18.2', '>=18.19')],
  ['18.19.0', fits],
  ['18.20.4', fits],
  ['19.0.0', fits],
  ['20.19.2', fits],
]) {
  test(`Node.js ${version} against >=18.19: ${expected.status ? 'too old' : 'fits'}`, () => {
    assert.deepEqual(judged('>=18.19', version), expected);
  });
}

test('judges the Node.js that runs it when no version is given', () => {
  const [major, minor] = process.versions.node.split('.').map(Number);
  assert.deepEqual(judged(`>=${major}.${minor}`), fits);
  const next = `>=${major}.${minor + 1}`;
  assert.deepEqual(judged(next), tooOld(process.versions.node, next));
});

test('stops on a range of another form', () => {
  const { status, message } = judged('^18.19', '20.0.0');
  assert.equal(status, 1);
  assert.match(message, /engines\.node "\^18\.19" is not of the form >=MAJOR\.MINOR/);
});
