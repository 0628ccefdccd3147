# shellcheck shell=bash
# The steps of scripts/check_fresh_debian.sh and its verdict, sourced by it
# and by tests/check_fresh_verdict.sh, which runs them on a fixture of steps.
# Each step's exit status is recorded once; the word printed for the step,
# the summary and the verdict are all read from it.

step_names=() step_status=() step_took=()

say() { printf '%s\n' "$*"; }
fmt_secs() { printf '%dm %02ds' $(($1 / 60)) $(($1 % 60)); }
# The word for a step's exit status.
result_of() { if [ "$1" -eq 0 ]; then say ok; else say FAILED; fi; }

# run_step LABEL COMMAND...: runs one step, times it and records its exit status.
run_step() {
  local start=$SECONDS status=0 took
  say "==> $1"
  "${@:2}" || status=$?
  took=$(fmt_secs $((SECONDS - start)))
  step_names+=("$1") step_status+=("$status") step_took+=("$took")
  say "    $(result_of "$status") ($took)"
}

# Succeeds while every step so far has succeeded.
steps_ok() {
  local status
  for status in "${step_status[@]}"; do [ "$status" -eq 0 ] || return 1; done
}

# Each step with its result and time, then the verdict: PASS, and exit status
# 0, only when there were steps and each of them succeeded.
summary() {
  local i
  for i in "${!step_names[@]}"; do
    printf '  %-18s %-7s %s\n' "${step_names[i]}" "$(result_of "${step_status[i]}")" "${step_took[i]}"
  done
  if [ "${#step_status[@]}" -gt 0 ] && steps_ok; then say "verdict: PASS"; else say "verdict: FAIL"; return 1; fi
}
