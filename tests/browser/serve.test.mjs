// The static server the page's tests, the web benchmark and `dev.sh web`
// serve the site with: a text goes brotli where the browser accepts it, else
// gzip, else as it is; an encoding weighted q=0 is one the browser refuses;
// an image goes as it is. Each body sent decodes to the file.
//   node --test tests/browser/serve.test.mjs

import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { startServer } from '../../src/web/site/serve.mjs';

const work = mkdtempSync(join(tmpdir(), 'tevaro-serve-'));
const files = {
  'page.js': Buffer.from('// a script\n'.repeat(200)),
  'picture.png': Buffer.from('not really a picture, but served as one\n'.repeat(20)),
};
for (const [name, content] of Object.entries(files)) writeFileSync(join(work, name), content);

let server;
before(async () => { server = await startServer({ root: work }); });
after(async () => {
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

// The encoding the server chose for a file asked for with the header (none:
// sent as it is), and whether its body decodes to the file.
function fetched(file, acceptEncoding) {
  return new Promise((done, fail) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    request(new URL(file, server.url), { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const encoding = response.headers['content-encoding'] ?? 'none';
        const body = Buffer.concat(chunks);
        const decode = { br: brotliDecompressSync, gzip: gunzipSync, none: (bytes) => bytes }[encoding];
        done({ encoding, whole: decode !== undefined && decode(body).equals(files[file]) });
      });
      response.on('error', fail);
    }).on('error', fail).end();
  });
}

for (const [file, acceptEncoding, expected] of [
  ['page.js', 'gzip, deflate, br, zstd', 'br'],
  ['page.js', 'br, gzip', 'br'],
  ['page.js', 'gzip', 'gzip'],
  ['page.js', 'br;q=0, gzip', 'gzip'],
  ['page.js', 'gzip;q=1.0, br; q=0.000', 'gzip'],
  ['page.js', 'br;q=0.001, gzip', 'br'],
  ['page.js', 'GZIP, BR', 'br'],
  ['page.js', 'br;q=0, gzip;q=0', 'none'],
  ['page.js', 'deflate, identity', 'none'],
  ['page.js', '', 'none'],
  ['page.js', undefined, 'none'],
  ['picture.png', 'gzip, deflate, br', 'none'],
]) {
  test(`${file} asked for with ${acceptEncoding === undefined ? 'no Accept-Encoding' : `"${acceptEncoding}"`}: ${expected}`,
    async () => {
      assert.deepEqual(await fetched(file, acceptEncoding), { encoding: expected, whole: true });
    });
}
