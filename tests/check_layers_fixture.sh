#!/usr/bin/env bash
# The layering check on a fixture with four planted faults (an upward
# include by layer path and one by a relative path, a Qt header in the form
# layer and an emscripten header in the Qt front-end, while the web front-end
# has it rightly) must report exactly those four and fail with exit status 1,
# as it must fail the test run on src/.
#   tests/check_layers_fixture.sh CHECK_LAYERS FIXTURE_DIR
set -uo pipefail
check=${1:?scripts/check_layers.sh}
fixture=${2:?the fixture folder}

expected='engine/relative.h:2: the engine layer includes ..
engine/upward.h:1: the engine layer includes form
form/toolkit.h:2: QWidget belongs to the qt front-end, not to form
qt/browser.h:2: emscripten/emscripten.h belongs to the web front-end, not to qt
layers: 4 include(s) against the layering'

found=$("$check" "$fixture")
status=$?
printf '%s\n' "$found"
if [ "$found" != "$expected" ]; then
  echo "FAIL: the check reports other findings than the planted faults (- expected, + found):"
  diff -u <(printf '%s\n' "$expected") <(printf '%s\n' "$found")
  exit 1
fi
if [ "$status" -ne 1 ]; then
  echo "FAIL: the check found the faults but exited with status $status, not 1"
  exit 1
fi
echo "the check reports exactly the planted faults and fails"
