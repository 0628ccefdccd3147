// Writes into the program's script the Subresource Integrity digest of the
// WebAssembly it goes with, as the value of programDigest (start.js; the
// build's placeholder, or the digest an earlier stamp wrote):
//   node src/web/site/stamp_program.mjs SCRIPT WASM
// The script then fetches that file only as built; a file of another release,
// or a damaged one, fails the fetch. Also a module: stampProgram(script, wasm).

import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { integrity } from './site_files.mjs';

// The value as a string in the script, also once minified (where the
// variable has another name): the one string that is the placeholder or a
// digest.
const stamp = /(['"])(@PROGRAM_DIGEST@|sha256-[A-Za-z0-9+/]{43}=)\1/g;

export function stampProgram(script, wasm) {
  const text = readFileSync(script, 'utf8');
  const found = text.match(stamp)?.length ?? 0;
  if (found !== 1) throw new Error(`${script} has ${found} programDigest values to stamp, not one`);
  writeFileSync(script, text.replace(stamp, `$1${integrity(readFileSync(wasm))}$1`));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [script, wasm] = process.argv.slice(2);
  if (!script || !wasm) {
    console.error('usage: node src/web/site/stamp_program.mjs SCRIPT WASM');
    process.exit(2);
  }
  try {
    stampProgram(script, wasm);
  } catch (error) {
    console.error(`stamp_program: ${error.message}`);
    process.exit(1);
  }
}
