// Writes into the program's script the Subresource Integrity digest of the
// WebAssembly it goes with, as the value of programDigest (start.js; the
// build's placeholder, or the digest an earlier stamp wrote):
//   node src/web/site/stamp_program.mjs SCRIPT WASM
// The script then fetches that file only as built; a file of another release,
// or a damaged one, fails the fetch. Also a module: stampProgram(script, wasm).

import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { integrity } from './site_files.mjs';

const stamp = /(var programDigest = ')(@PROGRAM_DIGEST@|sha256-[A-Za-z0-9+/=]+)(')/;

export function stampProgram(script, wasm) {
  const text = readFileSync(script, 'utf8');
  if (!stamp.test(text)) throw new Error(`${script} has no programDigest to stamp`);
  writeFileSync(script, text.replace(stamp, `$1${integrity(readFileSync(wasm))}$3`));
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
