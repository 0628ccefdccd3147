#!/usr/bin/env bash
# Runs the number-text tool natively and in WebAssembly on the same inputs and
# fails on any difference in what they print.
#   tests/parity/compare.sh NATIVE_TOOL WASM_BUILD_DIR NODE WORK_DIR
# The inputs: the table tests/parity/cases.txt, every file of the fuzz corpus
# and a run of generated texts and doubles. The WebAssembly tool is brought up
# to date in WASM_BUILD_DIR first; a missing WebAssembly tree fails the test.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 NATIVE_TOOL WASM_BUILD_DIR NODE WORK_DIR" >&2
  exit 2
fi
native=$1
wasm_build=$2
node=$3
work=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
corpus="$here/../fuzz/corpus"
generated=20000

if [ ! -f "$wasm_build/CMakeCache.txt" ]; then
  echo "FAILED: no WebAssembly build in $wasm_build; scripts/dev.sh test makes one" \
    "(or set TEVARO_WASM_BUILD_DIR)" >&2
  exit 1
fi
if ! command -v "$node" >/dev/null; then
  echo "FAILED: $node not found: install the Debian package nodejs (scripts/dev.sh does)" >&2
  exit 1
fi
cmake --build "$wasm_build" --target number_text_parity >"$work/wasm-build.log" 2>&1 || {
  cat "$work/wasm-build.log"
  echo "FAILED: building number_text_parity in $wasm_build" >&2
  exit 1
}
wasm="$wasm_build/tests/parity/number_text_parity.cjs"

mapfile -t corpus_files < <(find "$corpus" -type f | sort)
runs=(
  "cases:cases $here/cases.txt"
  "corpus:files ${corpus_files[*]}"
  "generated:random $generated 20261213"
)
status=0
texts=0
doubles=0
for run in "${runs[@]}"; do
  name=${run%%:*}
  read -r -a args <<<"${run#*:}"
  "$native" "${args[@]}" >"$work/native-$name.txt"
  "$node" "$wasm" "${args[@]}" >"$work/wasm-$name.txt"
  if ! cmp -s "$work/native-$name.txt" "$work/wasm-$name.txt"; then
    echo "FAILED: native and WebAssembly differ on the $name inputs (- native, + WebAssembly):" >&2
    diff -u "$work/native-$name.txt" "$work/wasm-$name.txt" | head -n 40 >&2 || true
    status=1
  fi
  texts=$((texts + $(grep -c '^text ' "$work/native-$name.txt")))
  doubles=$((doubles + $(grep -c '^double ' "$work/native-$name.txt")))
done
if ((status)); then exit 1; fi
if ((texts == 0 || doubles == 0)); then
  echo "FAILED: the tool printed no texts or no doubles" >&2
  exit 1
fi
echo "number_text_parity: $texts texts and $doubles doubles, each under German and English" \
  "conventions, read and written alike natively and in WebAssembly"
