#!/usr/bin/env bash
# The build's include check (cmake/check_layer_includes.cmake) on the layers'
# fixture: its planted faults (an upward include by layer path and one by a
# path relative to the including file, a Qt header in a form header, an
# emscripten header in the Qt front-end) must each be reported and fail their
# layer's check, while the web layer, which has its toolkit rightly, passes.
#   tests/check_layer_includes_fixture.sh CHECK_SCRIPT FIXTURE_DIR
set -uo pipefail
check=${1:?cmake/check_layer_includes.cmake}
fixture=${2:?the fixture folder}

declare -A expected=(
  [engine]='engine/relative.h: the engine layer includes form ("../form/toolkit.h")
engine/upward.h: the engine layer includes form ("form/controls.h")'
  [form]='form/toolkit.h: QWidget belongs to the qt front-end, not to form'
  [qt]='qt/browser.h: emscripten/emscripten.h belongs to the web front-end, not to qt'
  [web]=''
)
failed=0
for layer in engine form qt web; do
  found=$(cmake -DSRC="$fixture" -DLAYER="$layer" -P "$check" 2>&1 >/dev/null)
  status=$?
  reported=$(printf '%s\n' "$found" | grep -E '^[a-z]+/[^ ]+: ' || true)
  printf '%s: status %d\n%s\n' "$layer" "$status" "$reported"
  if [ "$reported" != "${expected[$layer]}" ]; then
    echo "FAIL: the $layer layer's check reports other findings than the planted faults (- expected, + found):"
    diff -u <(printf '%s\n' "${expected[$layer]}") <(printf '%s\n' "$reported")
    failed=1
  fi
  if [ -n "${expected[$layer]}" ] && [ "$status" -eq 0 ]; then
    echo "FAIL: the $layer layer's check found its faults but did not fail"
    failed=1
  elif [ -z "${expected[$layer]}" ] && [ "$status" -ne 0 ]; then
    echo "FAIL: the $layer layer's check failed with nothing to report"
    failed=1
  fi
done
((failed)) && exit 1
echo "the build's check reports exactly the planted faults and fails on them"
