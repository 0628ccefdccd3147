// Gathers the browser edition's site from the files the build wrote for the
// release, and writes its service worker over them (src/web/program/sw.js filled in):
//   node src/web/site/build_site.mjs RELEASE_DIR SITE_DIR COMPARISON_DIR VERSION FOLDER
// Every file of RELEASE_DIR but the pages goes into one folder of the site,
// named after a digest of those files: a release's files never share an
// address with another release's, so that a page, which names that folder,
// only ever gets files of its own release, and an upload of a new release
// leaves the old one's folder beside it for the pages still open. The page
// (index.html) goes to the site's top and the comparison page
// (comparison.html) to COMPARISON_DIR/index.html, both with FOLDER, the
// placeholder they were written with, replaced by the folder's name.
//
// The worker stores every file of the site (site_files.mjs lists them, and
// which of them it stores only when first used), each requested with the
// Subresource Integrity digest recorded here; its store is
// named after the version and a digest of all files and of the worker itself,
// so each build replaces the last.
//
// The style sheet and the scripts of the release's folder go into the site
// minified (esbuild, pinned in package-lock.json; the sources keep their
// comments). The worker stays as written: its store's name is read from it
// as it is.
//
// Also a module: finishSite(site, version) does the last step again over a
// site whose release's files were changed after its build (as the release
// tests make other releases).

import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, readdirSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { transformSync } from 'esbuild';
import { page, releaseFolder, siteFiles, storedOnUse, worker } from './site_files.mjs';

// A style sheet or script minified; the text as it is for any other file.
// The style sheet loses only its comments and spaces: its values stay as
// written (a font's weight "bold" stays "bold", as the page's fonts are
// told apart by it). A script's opening lines of the form "//# name" are the
// browser's hints (compile_hints.js) and stay at its top.
const minifiedLoaders = {
  '.css': { loader: 'css', minifyWhitespace: true },
  '.js': { loader: 'js', minify: true },
};
function minified(file, text) {
  const options = minifiedLoaders[extname(file)];
  if (!options) return text;
  const hints = options.loader === 'js' ? /^(\/\/# \w+\n)*/.exec(text)[0] : '';
  return hints + transformSync(text, { ...options, charset: 'utf8', logLevel: 'error' }).code;
}

// Names the site's release folder after its files, the page after the folder,
// and writes the worker; gives the folder's name.
export function finishSite(site, version) {
  const old = releaseFolder(site);
  const files = Object.entries(siteFiles(join(site, old))).filter(([file]) => file !== './');
  const name = createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 12);
  if (name !== old) renameSync(join(site, old), join(site, name));
  const pagePath = join(site, page);
  writeFileSync(pagePath, readFileSync(pagePath, 'utf8').replaceAll(`${old}/`, `${name}/`));

  const stored = siteFiles(site);
  const template = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '..', 'program', worker), 'utf8');
  const store = createHash('sha256').update(JSON.stringify(stored) + template).digest('hex').slice(0, 12);
  writeFileSync(join(site, worker), template
    .replace('@STORE@', `tevaro-${version}-${store}`)
    .replace('@FILES@', JSON.stringify(stored, null, 2))
    .replace('@ON_USE@', JSON.stringify(Object.keys(stored).filter(storedOnUse), null, 2)));
  console.log(`${worker}: ${Object.keys(stored).length} files, the release's in ${name}/`);
  return name;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [release, site, comparison, version, folder] = process.argv.slice(2);
  if (!release || !site || !comparison || !version || !folder) {
    console.error('usage: node src/web/site/build_site.mjs RELEASE_DIR SITE_DIR COMPARISON_DIR VERSION FOLDER');
    process.exit(2);
  }
  const comparisonPage = 'comparison.html';
  rmSync(site, { recursive: true, force: true });
  mkdirSync(join(site, folder), { recursive: true });
  for (const entry of readdirSync(release, { recursive: true, withFileTypes: true })) {
    const from = join(entry.parentPath ?? entry.path, entry.name);
    const file = from.slice(release.length + 1);
    if (file === page || file === comparisonPage) continue;
    const to = join(site, folder, file);
    if (entry.isDirectory()) mkdirSync(to, { recursive: true });
    else if (minifiedLoaders[extname(file)]) writeFileSync(to, minified(file, readFileSync(from, 'utf8')));
    else cpSync(from, to);
  }
  cpSync(join(release, page), join(site, page));
  const name = finishSite(site, version);
  mkdirSync(comparison, { recursive: true });
  writeFileSync(join(comparison, page),
    readFileSync(join(release, comparisonPage), 'utf8').replaceAll(`${folder}/`, `${name}/`));
}
