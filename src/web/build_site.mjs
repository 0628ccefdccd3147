// Writes the site's service worker (src/web/sw.js filled in) once every other
// file of the site is in place:
//   node src/web/build_site.mjs SITE_DIR VERSION
// The worker stores every file of the site (site_files.mjs lists them), each
// requested with the Subresource Integrity digest recorded here; its store is
// named after the version and a digest of all files and of the worker itself,
// so each build replaces the last.

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { siteFiles, worker } from './site_files.mjs';

const [site, version] = process.argv.slice(2);
if (!site || !version) {
  console.error('usage: node src/web/build_site.mjs SITE_DIR VERSION');
  process.exit(2);
}

const stored = siteFiles(site);
const template = readFileSync(join(dirname(fileURLToPath(import.meta.url)), worker), 'utf8');
const release = createHash('sha256').update(JSON.stringify(stored) + template).digest('hex').slice(0, 12);
const text = template
  .replace('@STORE@', `tevaro-${version}-${release}`)
  .replace('@FILES@', JSON.stringify(stored, null, 2));
writeFileSync(join(site, worker), text);
console.log(`${worker}: ${Object.keys(stored).length} files`);
