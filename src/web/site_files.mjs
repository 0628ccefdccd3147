// The files of the browser edition's site and the digest of each, as the
// site's build (build_site.mjs) writes them into the service worker and as
// the browser tests check what a page was given.

import { createHash } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';

// The service worker, written over the site last: not among the files it stores.
export const worker = 'sw.js';

// A content's digest as Subresource Integrity states it: "sha256-" and the
// SHA-256 in base64.
export const integrity = (content) => `sha256-${createHash('sha256').update(content).digest('base64')}`;

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

// Each file of the site in DIR but the worker, by its address relative to the
// site ("fonts/sans-regular.woff2"), with its digest. The site's address
// itself ("./") comes first: it is what an installed app opens, and a static
// host answers it with the index page.
export function siteFiles(dir) {
  const files = filesUnder(dir)
    .map((path) => relative(dir, path).split(sep).join('/'))
    .filter((file) => file !== worker)
    .sort();
  const digests = Object.fromEntries(files.map((file) => [file, integrity(readFileSync(join(dir, file)))]));
  return { './': digests['index.html'], ...digests };
}
