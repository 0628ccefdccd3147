// A static file server for the browser edition, as a plain static web host
// serves it: files only, the usual MIME types (application/wasm for the
// program), text compressed when the browser accepts it (brotli, else gzip),
// ETag validation.
// It binds 127.0.0.1 and prints its address on a line of its own.
//
//   node src/web/site/serve.mjs SITE_DIR [PORT]     (PORT 0 or none: a free port)
//
// Also a module: startServer({ root, port }) resolves to
// { url, stats, close() }; stats counts the bytes sent (headers and bodies)
// and the requests, for the measurements.

import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};
// Types a static host compresses; images and woff2 are compressed already.
const compressible = new Set(['.html', '.css', '.js', '.mjs', '.json', '.webmanifest', '.wasm', '.svg', '.txt', '.ico']);

// A text's body in each encoding offered, each at its smallest setting, as a
// host that compresses its files once at upload would send them.
const compressed = (body) => ({
  br: brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  }),
  gzip: gzipSync(body, { level: 9 }),
});

// The encodings in the order preferred, where the browser accepts them.
const encodings = ['br', 'gzip'];

export async function startServer({ root, port = 0 } = {}) {
  const base = resolve(root);
  const stats = { bytes: 0, requests: 0, paths: [] };
  const cache = new Map();  // path -> { mtimeMs, body, br, gzip, etag }

  async function load(path) {
    const info = await stat(path);
    if (!info.isFile()) return null;
    const known = cache.get(path);
    if (known && known.mtimeMs === info.mtimeMs) return known;
    const body = await readFile(path);
    const entry = {
      mtimeMs: info.mtimeMs,
      lastModified: info.mtime.toUTCString(),
      body,
      ...(compressible.has(extname(path)) ? compressed(body) : {}),
      etag: '"' + createHash('sha1').update(body).digest('base64url') + '"',
    };
    cache.set(path, entry);
    return entry;
  }

  const server = createServer(async (req, res) => {
    stats.requests += 1;
    const countingWrite = res.socket;
    const before = countingWrite.bytesWritten;
    res.on('finish', () => { stats.bytes += countingWrite.bytesWritten - before; });
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        res.writeHead(405, { Allow: 'GET, HEAD' }).end();
        return;
      }
      let pathname = decodeURIComponent(new URL(req.url, 'http://host').pathname);
      if (pathname.endsWith('/')) pathname += 'index.html';
      const path = normalize(join(base, pathname));
      if (path !== base && !path.startsWith(base + sep)) {
        res.writeHead(403).end();
        return;
      }
      stats.paths.push(pathname);
      const entry = await load(path).catch(() => null);
      if (!entry) {
        res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
        return;
      }
      const headers = {
        'Content-Type': mimeTypes[extname(path)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: entry.etag,
        'Last-Modified': entry.lastModified,
        Vary: 'Accept-Encoding',
      };
      if (req.headers['if-none-match'] === entry.etag) {
        res.writeHead(304, headers).end();
        return;
      }
      // Accept-Encoding names the encodings the browser takes ("br;q=0" one it
      // refuses), in any case.
      const accepted = (req.headers['accept-encoding'] ?? '').toLowerCase().split(',')
        .map((item) => item.trim().split(/\s*;\s*/))
        .filter(([, weight]) => !/^q=0(\.0*)?$/.test(weight ?? ''))
        .map(([name]) => name);
      const encoding = encodings.find((name) => entry[name] && accepted.includes(name));
      const body = encoding ? entry[encoding] : entry.body;
      if (encoding) headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (error) {
      res.writeHead(500).end(String(error));
    }
  });

  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    stats,
    close: () => new Promise((ok) => {
      server.close(ok);
      server.closeAllConnections();
    }),
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node src/web/site/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const { url } = await startServer({ root, port: Number(port ?? 0) });
  console.log(url);
}
