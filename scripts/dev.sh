#!/usr/bin/env bash
# Sets up a Debian 12 or 13 machine for Tevaro from the release's own
# packages, builds what the chosen command needs and then uses it.
#   scripts/dev.sh run    installs what building the program needs, builds
#                         only the program and opens the calculator
#   scripts/dev.sh test   installs everything, builds every tree and runs the
#                         whole suite through CTest, then the program's tests
#                         again under the sanitizers
#   scripts/dev.sh web    installs what the browser edition needs, builds it
#                         and serves it on 127.0.0.1
# Each step says what it does on a line that starts with "dev.sh:", and how
# long it took.
set -euo pipefail

mode=${1:-}
case "$mode" in
  run|test|web) ;;
  *) echo "usage: $0 run|test|web" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
wasm="$root/build-wasm"
asan="$root/build-asan"
jobs=$(nproc)

say() { echo "dev.sh: $*"; }
step_started=$SECONDS
begin() { say "$*"; step_started=$SECONDS; }
done_step() { say "$* ($((SECONDS - step_started)) s)"; }
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# --- packages -------------------------------------------------------------
# Building and running the window: compiler and build tools, the header-only
# libraries of the number texts, Qt 6 Widgets with its Wayland platform (so
# the window opens natively on a Wayland desktop too), and the fonts the
# window is drawn with.
program_packages=(
  g++ cmake make pkg-config
  libfast-float-dev libfmt-dev
  qt6-base-dev libgl-dev qt6-wayland
  fonts-liberation fonts-dejavu-core
)
# The browser edition: emscripten with Debian's Node.js; nlohmann-json, the
# one JSON library that writes every JSON file of the build (the web app
# manifest, the font list, the browser test's window table); and fonttools
# with brotli and fontconfig, which cut its web fonts from the same fonts.
web_packages=(
  cmake make
  libfast-float-dev libfmt-dev nlohmann-json3-dev
  emscripten nodejs
  fonttools python3-brotli fontconfig
  fonts-liberation fonts-dejavu-core
)
# The tests on top of both: the browser tests' engines, Chromium, Firefox ESR
# and WebKitGTK (its WebDriver server and MiniBrowser), with the C library's
# locale sources, from which WebKit's test compiles a German locale, and
# xdotool, which gives WebKit's window the keyboard's focus; an X
# server (Xvfb, for WebKit and the desktop runs), Weston and Qt's GTK platform
# theme for the desktop runs; Google Benchmark;
# clang-format and clang-tidy; clang with its runtime for the fuzzer; the
# desktop-file and AppStream checkers; the package tools and lintian; and the
# screen reader the window and the page are heard with: Orca with
# speech-dispatcher and espeak-ng, the accessibility bus, a D-Bus session,
# xdotool for the keys and PulseAudio for a sound server that plays into
# nothing; and Chromium's language packs, without which it runs in English
# only, and the page would not take German number conventions.
test_packages=(
  "${program_packages[@]}" "${web_packages[@]}"
  chromium firefox-esr webkit2gtk-driver locales xdotool
  libx11-dev libxdamage-dev xvfb xauth
  weston qt6-gtk-platformtheme
  libbenchmark-dev
  clang-format clang-tidy clang libclang-rt-dev
  desktop-file-utils appstream
  dpkg-dev file binutils lintian
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-pyatspi
  at-spi2-core dbus xdotool pulseaudio chromium-l10n
)

install_packages() {
  local missing=() p
  declare -A seen=()
  for p in "$@"; do
    [ -z "${seen[$p]:-}" ] || continue
    seen[$p]=1
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]} == 0)); then
    say "the ${#seen[@]} packages needed are installed"
    return
  fi
  begin "installing ${#missing[@]} package(s) with apt-get: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/dev/null
  done_step "packages installed"
}

# --- the browser edition ----------------------------------------------------
# The Node.js found must fit the range package.json states: a clear stop now,
# not a failing browser test half an hour later. npm ci refuses it too
# (engine-strict in .npmrc), as early, but says "Not compatible with your
# version of node/npm: undefined" and names no Node.js binary; npm 9 (Debian
# 12's) does not even name the Node.js version it found.
check_node() { node "$root/scripts/check_node.mjs" "$root/package.json"; }

# npm itself: Debian's package, unless the Node.js found brings its own.
need_npm() { command -v npm >/dev/null || install_packages npm; }

# Debian's emscripten ships its system libraries prebuilt (its cache is
# frozen), so a first build compiles only the project's own sources.
build_wasm() {
  begin "building the browser edition (emscripten) in $wasm"
  emcmake cmake -S "$root" -B "$wasm" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$wasm" -j "$jobs"
  done_step "browser edition built"
}

case "$mode" in
  run)
    install_packages "${program_packages[@]}"
    begin "building the program in $build"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTEVARO_BUILD_TESTS=OFF -DTEVARO_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" -j "$jobs" --target tevaro
    done_step "program built"
    say "starting the window"
    exec "$build/tevaro"
    ;;
  web)
    install_packages "${web_packages[@]}"
    check_node
    need_npm
    # The site's minifier (esbuild) as package-lock.json pins it; not the
    # browser tests' drivers.
    begin "installing the site's build tools (npm ci --omit=dev)"
    (cd "$root" && npm ci --omit=dev --no-audit --no-fund --loglevel=warn)
    done_step "site's build tools installed"
    build_wasm
    # The site as plain static files, served as a static host would; the
    # server prints its address (http://127.0.0.1:PORT/) on a line of its own.
    say "serving $wasm/src/web/site"
    exec node "$root/src/web/site/serve.mjs" "$wasm/src/web/site" "${TEVARO_WEB_PORT:-0}"
    ;;
esac

# --- test -----------------------------------------------------------------
install_packages "${test_packages[@]}"
check_node
need_npm
# The browser tests' drivers as package-lock.json pins them: playwright-core
# for Debian's chromium and puppeteer-core for its firefox-esr (over WebDriver
# BiDi); neither downloads a browser; and the site's minifier, esbuild.
begin "installing the browser-test driver and the site's build tools (npm ci)"
(cd "$root" && npm ci --no-audit --no-fund --loglevel=warn)
done_step "browser-test driver and site's build tools installed"
build_wasm

begin "building the program, its tests and benchmarks in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEVARO_BUILD_TESTS=ON -DTEVARO_BUILD_BENCHMARKS=ON \
  -DTEVARO_WASM_BUILD_DIR="$wasm" >/dev/null
cmake --build "$build" -j "$jobs"
done_step "program, tests and benchmarks built"

begin "running the suite (CTest) in $build"
if ! ctest --test-dir "$build" --output-on-failure -j "$jobs"; then
  say "the suite failed in $build; the sanitizer stage ($asan) did not run"
  exit 1
fi
done_step "suite passed"

# The program's own tests once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails the run.
begin "building the program's tests with the sanitizers in $asan"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DTEVARO_BUILD_TESTS=ON -DTEVARO_SANITIZE=ON >/dev/null
cmake --build "$asan" -j "$jobs"
done_step "sanitizer tree built"
begin "running the program's tests under the sanitizers (CTest) in $asan"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0" \
  ctest --test-dir "$asan" --output-on-failure -j "$jobs" -L program
done_step "sanitizer stage passed"
