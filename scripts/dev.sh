#!/usr/bin/env bash
# Sets up a Debian 12 machine for Tevaro, builds it and then either starts the
# window (run) or runs the whole test suite (test).
#   scripts/dev.sh run    build and open the calculator
#   scripts/dev.sh test   build and run every test through CTest, then the
#                         program's tests again under the sanitizers
#   scripts/dev.sh web    build the browser edition and serve it on 127.0.0.1
set -euo pipefail

mode=${1:-}
case "$mode" in
  run|test|web) ;;
  *) echo "usage: $0 run|test|web" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

# Packages: compiler and build tools, Qt 6 Widgets, the fonts the window is
# drawn with, an X server for the desktop smoke test, a Wayland compositor
# (Weston) with Qt's Wayland platform for the Wayland smoke test, Qt's GTK
# platform theme for the dark-theme test, Google Benchmark and the
# desktop-file checkers; the header-only libraries of the number texts, and
# emscripten with Node.js for the WebAssembly build; for the browser
# edition fonttools with brotli and fontconfig (its web fonts), Chromium and
# npm (its browser tests).
packages=(
  g++ cmake make pkg-config
  libfast-float-dev libfmt-dev
  emscripten nodejs
  fonttools python3-brotli fontconfig chromium
  qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev libxdamage-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth
  weston qt6-wayland qt6-gtk-platformtheme
  libbenchmark-dev
  clang-format clang-tidy
  clang libclang-rt-14-dev
  desktop-file-utils appstream
  dpkg-dev file binutils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The WebAssembly build: the engine and form layers, the browser edition and
# the number-text tool that the test number_text_parity runs under node.
# Debian's emscripten ships its system libraries prebuilt (its cache is frozen),
# so a first build compiles only the project's own sources.
wasm="$root/build-wasm"
build_wasm() {
  emcmake cmake -S "$root" -B "$wasm" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$wasm" -j "$(nproc)"
}

if [ "$mode" = web ]; then
  # The site as plain static files, served as a static host would; the
  # server prints its address (http://127.0.0.1:PORT/) on a line of its own.
  build_wasm
  exec node "$root/web/serve.mjs" "$wasm/src/web/site" "${TEVARO_WEB_PORT:-0}"
fi

native_options=()
if [ "$mode" = test ]; then
  # The browser tests' driver, playwright-core, as package-lock.json pins it;
  # it downloads no browser and drives Debian's chromium.
  if ! command -v npm >/dev/null; then
    if [ "$(id -u)" -ne 0 ]; then npm_sudo=sudo; else npm_sudo=""; fi
    $npm_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
  fi
  (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
  build_wasm
  native_options+=(-DTEVARO_WASM_BUILD_DIR="$wasm")
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEVARO_BUILD_BENCHMARKS=ON "${native_options[@]}"
cmake --build "$build" -j "$(nproc)"

if [ "$mode" = run ]; then
  exec "$build/tevaro"
fi
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The program's own tests once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails the run.
asan="$root/build-asan"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DTEVARO_SANITIZE=ON
cmake --build "$asan" -j "$(nproc)"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0" \
  ctest --test-dir "$asan" --output-on-failure -j "$(nproc)" -L program
