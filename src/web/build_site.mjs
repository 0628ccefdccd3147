// Writes the site's service worker (src/web/sw.js filled in) once every other
// file of the site is in place:
//   node src/web/build_site.mjs SITE_DIR VERSION
// The worker stores every file of the site, each requested with the
// Subresource Integrity digest recorded here; its store is named after the
// version and a digest of all files and of the worker itself, so each build
// replaces the last.

import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const [site, version] = process.argv.slice(2);
if (!site || !version) {
  console.error('usage: node src/web/build_site.mjs SITE_DIR VERSION');
  process.exit(2);
}
const worker = 'sw.js';

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

const sha256 = (content) => createHash('sha256').update(content).digest('hex');
// A content's digest as Subresource Integrity states it.
const integrity = (content) => `sha256-${createHash('sha256').update(content).digest('base64')}`;
const files = filesUnder(site)
  .map((path) => relative(site, path).split(sep).join('/'))
  .filter((file) => file !== worker)
  .sort();
const digests = Object.fromEntries(files.map((file) => [file, integrity(readFileSync(join(site, file)))]));
// The site's address itself ("./") is what an installed app opens; a static
// host answers it with the index page.
const stored = { './': digests['index.html'], ...digests };

const template = readFileSync(join(dirname(fileURLToPath(import.meta.url)), worker), 'utf8');
const release = sha256(JSON.stringify(stored) + template).slice(0, 12);
const text = template
  .replace('@STORE@', `tevaro-${version}-${release}`)
  .replace('@FILES@', JSON.stringify(stored, null, 2));
writeFileSync(join(site, worker), text);
console.log(`${worker}: ${Object.keys(stored).length} files`);
