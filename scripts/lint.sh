#!/usr/bin/env bash
# Style and static checks over the project's own sources.
#   scripts/lint.sh format          the code is laid out as .clang-format says
#   scripts/lint.sh tidy BUILD_DIR  the checks of .clang-tidy pass on src/
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

case "${1:-}" in
  format)
    find src tests bench art -name '*.cpp' -o -name '*.h' | sort |
      xargs clang-format --dry-run --Werror
    echo "clang-format: every file is formatted"
    ;;
  tidy)
    build=${2:?the build folder with compile_commands.json}
    # Every source the native build compiles; the browser binding itself
    # (web_controls.cpp, web_main.cpp, the page generator's main) is compiled
    # only by emscripten, whose flags the native compile database does not have.
    find src -name '*.cpp' | sort | while read -r file; do
      if grep -qF "\"file\": \"$root/$file\"" "$build/compile_commands.json"; then echo "$file"; fi
    done | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet
    echo "clang-tidy: no findings in src/"
    ;;
  *)
    echo "usage: $0 format | tidy BUILD_DIR" >&2
    exit 2
    ;;
esac
