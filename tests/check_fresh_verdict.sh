#!/usr/bin/env bash
# The fresh-system check's steps and verdict (scripts/fresh_steps.sh) on a
# table of steps that succeed or fail: each step is printed as its exit
# status says, and the verdict is PASS with exit status 0 only when every
# step succeeded.
#   tests/check_fresh_verdict.sh scripts/fresh_steps.sh
set -uo pipefail
steps=${1:?scripts/fresh_steps.sh}

# Each case: the steps' exit statuses, the words the summary gives them, the verdict.
cases=(
  "0 0 0|ok ok ok|PASS"
  "0 1 0|ok FAILED ok|FAIL"
  "0 0 2|ok ok FAILED|FAIL"
  "1|FAILED|FAIL"
  "|(none)|FAIL"
)

failures=0
for case in "${cases[@]}"; do
  IFS='|' read -r statuses words verdict <<<"$case"
  # Each case in a shell of its own, with the steps run as the check runs them.
  found=$(
    # shellcheck source=scripts/fresh_steps.sh
    . "$steps"
    n=0
    for status in $statuses; do run_step "step $((n += 1))" sh -c "exit $status" >/dev/null; done
    summary
    echo "exit status $?"
  )
  expected_words=$words
  [ "$words" = "(none)" ] && expected_words=""
  got_words=$(printf '%s\n' "$found" | awk '/^  step / { printf "%s%s", sep, $3; sep = " " }')
  got_verdict=$(printf '%s\n' "$found" | sed -n 's/^verdict: //p')
  got_status=$(printf '%s\n' "$found" | sed -n 's/^exit status //p')
  expected_status=0
  [ "$verdict" = PASS ] || expected_status=1
  if [ "$got_words" != "$expected_words" ] || [ "$got_verdict" != "$verdict" ] || [ "$got_status" != "$expected_status" ]; then
    echo "FAIL: steps exiting with [$statuses]: expected [$expected_words], $verdict, status $expected_status; got:"
    printf '%s\n' "$found" | sed 's/^/  | /'
    failures=$((failures + 1))
  else
    echo "steps exiting with [$statuses]: [$got_words], verdict $got_verdict, exit status $got_status"
  fi
done
[ "$failures" -eq 0 ]
