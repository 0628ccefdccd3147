#!/usr/bin/env bash
# Builds the number-text fuzz target with clang's libFuzzer and runs it for a
# bounded time over a copy of the seed corpus.
#   tests/fuzz/run_fuzz.sh BUILD_DIR [SECONDS]
# SECONDS defaults to 45. The binary lands in BUILD_DIR, inputs that broke a
# property in BUILD_DIR/fuzz-artifacts/. Exits non-zero on any crash,
# sanitizer report, timeout or broken property. FUZZ_CXX names the compiler
# (default clang++).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [SECONDS]" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
seconds=${2:-45}
case "$seconds" in
  ''|*[!0-9]*) echo "SECONDS must be a whole number, got '$seconds'" >&2; exit 2 ;;
esac

cxx=${FUZZ_CXX:-clang++}
if ! command -v "$cxx" >/dev/null; then
  echo "$cxx not found: install the Debian packages clang and libclang-rt-14-dev (scripts/dev.sh does)" >&2
  exit 1
fi

binary="$build/fuzz_number_text"
sources=("$here/fuzz_number_text.cpp" "$root/src/engine/number_text.cpp")
rebuild=0
[ -x "$binary" ] || rebuild=1
for f in "${sources[@]}" "$root/src/engine/number_text.h" "${BASH_SOURCE[0]}"; do
  if [ "$f" -nt "$binary" ]; then rebuild=1; fi
done
if ((rebuild)); then
  # fast_float and {fmt}, header-only as in the CMake build, come from /usr/include.
  echo "Compiling $binary with $cxx"
  "$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -Wall -Wextra -Wpedantic \
    -DFMT_HEADER_ONLY -I "$root/src" "${sources[@]}" -o "$binary.tmp"
  mv "$binary.tmp" "$binary"
fi

# libFuzzer adds what it finds to the working corpus, so it works on a copy.
work=$(mktemp -d "${TMPDIR:-/tmp}/tevaro-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$here"/corpus/* "$work"/
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

log="$build/fuzz_number_text.log"
echo "Fuzzing the number texts for $seconds s (log: $log)"
status=0
"$binary" -max_total_time="$seconds" -timeout=10 -max_len=256 -print_final_stats=1 \
  -dict="$here/number_text.dict" -artifact_prefix="$artifacts/" "$work" >"$log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
if [ "$status" -ne 0 ]; then
  # The report, from the first line that tells what went wrong.
  report=$(sed -n '/property broken\|ERROR: \|runtime error: \|ALARM: /,$p' "$log" | head -n 150)
  if [ -n "$report" ]; then echo "$report"; else tail -n 60 "$log"; fi
  echo "FAILED: the fuzz target stopped with status $status; the input is in $artifacts/" >&2
  exit 1
fi
# The final statistics, without libFuzzer's suggested dictionary.
sed -n '/^Done [0-9]* runs/,$p' "$log"
if [ -z "$runs" ] || [ -z "$took" ]; then
  echo "FAILED: the fuzz target ended without its final statistics" >&2
  exit 1
fi
rate=$((runs / (took > 0 ? took : 1)))
echo "fuzz_number_text: $runs executions in $took s ($rate per second), no property broken"
