// The files of the browser edition's site and the digest of each, as the
// site's build (build_site.mjs) writes them into the service worker and as
// the browser tests check what a page was given.

import { createHash } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';

// The page, at the site's top, and the service worker, written over the site
// last: not among the files it stores.
export const page = 'index.html';
export const worker = 'sw.js';

// Files a visit may never show, which the service worker stores when they are
// first used instead of on install: the banner's drawings for screens of two
// and three times the pixels, the install icons of 512 px, the fonts' licence
// texts, and the page by its own name (a visit opens it as './').
const storedOnUsePatterns = [/@[23]x\.\w+$/, /(^|\/)icon(-maskable)?-512\.png$/, /\.txt$/, /^index\.html$/];
export const storedOnUse = (file) => storedOnUsePatterns.some((pattern) => pattern.test(file));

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
// site ("1a2b3c4d5e6f/fonts/sans-regular.woff2"), with its digest. The site's
// address itself ("./") comes first, when the site has its page: it is what
// an installed app opens, and a static host answers it with the page.
export function siteFiles(dir) {
  const files = filesUnder(dir)
    .map((path) => relative(dir, path).split(sep).join('/'))
    .filter((file) => file !== worker)
    .sort();
  const digests = Object.fromEntries(files.map((file) => [file, integrity(readFileSync(join(dir, file)))]));
  return digests[page] ? { './': digests[page], ...digests } : digests;
}

// The folder of the site's release: the one folder at its top.
export function releaseFolder(site) {
  const folders = readdirSync(site, { withFileTypes: true }).filter((entry) => entry.isDirectory());
  if (folders.length !== 1) throw new Error(`${site} has ${folders.length} release folders, not one`);
  return folders[0].name;
}
