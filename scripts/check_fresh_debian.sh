#!/usr/bin/env bash
# Proves the README's commands on pristine Debian systems, as root:
#   scripts/check_fresh_debian.sh [--keep] [--run-only] bookworm|trixie
# It builds a minbase Debian SUITE with mmdebstrap from this machine's apt
# mirror (SUITE, SUITE-updates, SUITE-security), adds only git, ca-certificates
# and this machine's local CA certificates, clones this repository's committed
# HEAD and, under systemd-nspawn, runs `scripts/dev.sh test` (CI=true, no
# display), then `scripts/dev.sh web`, whose address it checks from here for the
# page and the program's tevaro.wasm; in a second such system, `scripts/dev.sh run` on an Xvfb
# display of this machine, timed until the window "Tevaro" maps, with a
# screenshot. It prints each step's time, the CTest summaries and a verdict
# (exit status 1 on failure); logs go to /var/tmp/tevaro-fresh-SUITE-DATE/.
# On exit, also on failure or Ctrl-C, every process it started ends (nspawn
# ends all inside a system, mmdebstrap unmounts what it mounted) and the systems
# are deleted, unless --keep. --run-only does only the run command.
# It needs the network to Debian's mirror and the npm registry and 20-40
# minutes per suite, so it is not part of .ci/run nor of `dev.sh test`.
set -euo pipefail

usage() { echo "usage: $0 [--keep] [--run-only] bookworm|trixie" >&2; exit 2; }
keep=0 run_only=0 suite=""
for arg; do
  case "$arg" in --keep) keep=1 ;; --run-only) run_only=1 ;; bookworm | trixie) suite=$arg ;; *) usage ;; esac
done
[ -n "$suite" ] || usage
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (mmdebstrap, systemd-nspawn)" >&2; exit 2; }

src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=/var/tmp/tevaro-fresh-$suite-$(date +%Y%m%d-%H%M%S)
sys_test=$out/system-test sys_run=$out/system-run
mkdir -p "$out"
git -C "$src" bundle create "$out/tevaro.bundle" HEAD 2>"$out/bundle.log" # the committed HEAD, cloned inside
systems=() display="" nspawn_opts=()
declare -A live=() # the processes this script started and has not yet waited for

# say, fmt_secs, run_step, steps_ok and summary (the verdict from the steps' exit statuses).
# shellcheck source=scripts/fresh_steps.sh
. "$src/scripts/fresh_steps.sh"
tail_log() { say "    last lines of $1:"; tail -n 8 "$1" | sed 's/^/      | /'; }

# finish PID waits for a process in $live (a signal to this script interrupts
# the wait at once) and forgets it; stop PID ends it first.
finish() { local rc=0; wait "$1" || rc=$?; unset "live[$1]"; return "$rc"; }
stop() { [ -z "${live[$1]:-}" ] || { kill -TERM "$1" 2>/dev/null; finish "$1"; } || true; }
# start_in DIR LOG COMMAND...: starts COMMAND (id in $pid) in the repository inside the system DIR, its output
# into LOG, with a clean login's environment plus this machine's proxies and extra CAs.
mapfile -t carry_env < <(compgen -e | grep -ixE '[a-z]+_proxy|node_extra_ca_certs' | sed 's/^/--setenv=/')
start_in() {
  systemd-nspawn --quiet --register=no --keep-unit --as-pid2 --console=pipe --directory="$1" \
    --resolv-conf=copy-host --setenv=LANG=C.UTF-8 --setenv=TERM=dumb "${carry_env[@]}" \
    "${nspawn_opts[@]}" --chdir=/root/tevaro "${@:3}" </dev/null >"$2" 2>&1 &
  pid=$!
  live[$pid]=1
}

cleanup() {
  local p; set +e; trap - EXIT INT TERM
  for p in "${!live[@]}"; do stop "$p"; done
  findmnt -rn -o TARGET | grep "^$out/" | sort -r | xargs -r -n1 umount -l # only if mmdebstrap was killed
  if [ "$keep" -eq 1 ]; then say "systems kept: ${systems[*]}"; else rm -rf --one-file-system "${systems[@]}"; fi
  say "logs: $out/"
}
trap cleanup EXIT; trap 'exit 130' INT; trap 'exit 143' TERM

step_host_tools() {
  local p missing=()
  for p in mmdebstrap systemd-container xvfb xdotool imagemagick curl moreutils; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p"); done
  ((${#missing[@]})) || return 0
  say "    installing on this machine: ${missing[*]}"
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"; } >"$out/host-tools.log" 2>&1 || { tail_log "$out/host-tools.log"; return 1; }
}

# This machine's mirror and security archive as apt lists them, and its apt proxies.
mirror="" security="" aptopts=()
step_mirror() {
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mirror=$(apt-get indextargets --format '$(REPO_URI)' "Release: $codename" | head -n1)
  security=$(apt-get indextargets --format '$(REPO_URI)' "Release: $codename-security" | head -n1)
  [ -n "$mirror" ] && [ -n "$security" ] || { say "    apt lists no $codename or $codename-security source"; return 1; }
  mapfile -t aptopts < <(apt-config dump | grep -iE '^Acquire::[^:]+::Proxy ' | sed 's/^/--aptopt=/')
  say "    this machine's apt mirror and security archive (from its $codename sources)"
}

# make_system DIR LOG: a pristine minbase SUITE with git, ca-certificates (taking in the local CAs copied in
# first), no service starts, the registry settings of this machine's .npmrc and this repository.
ca_hook=()
[ -d /usr/local/share/ca-certificates ] && ca_hook=(--setup-hook='copy-in /usr/local/share/ca-certificates /usr/local/share/')
npm_keys='^[[:space:]]*(proxy|https-proxy|noproxy|registry|cafile|strict-ssl)[[:space:]]*='
make_system() {
  systems+=("$1")
  mmdebstrap --variant=minbase --mode=root --include=git,ca-certificates "${aptopts[@]}" --skip=chroot/policy-rc.d \
    --setup-hook='mkdir -p "$1/usr/local/share" "$1/usr/sbin"' "${ca_hook[@]}" \
    --setup-hook='printf "#!/bin/sh\nexit 101\n" >"$1/usr/sbin/policy-rc.d"; chmod 755 "$1/usr/sbin/policy-rc.d"' \
    --customize-hook="upload $out/tevaro.bundle /root/tevaro.bundle" \
    --customize-hook='chroot "$1" git clone -q /root/tevaro.bundle /root/tevaro' \
    --customize-hook="grep -iE '$npm_keys' ~/.npmrc >\"\$1/root/.npmrc\" || rm -f \"\$1/root/.npmrc\"" \
    "$suite" "$1" "deb $mirror $suite main" "deb $mirror $suite-updates main" \
    "deb $security $suite-security main" >"$2" 2>&1 &
  live[$!]=1
  finish $! || { tail_log "$2"; return 1; }
  say "    Debian $(cat "$1/etc/debian_version"), repository cloned at $(git -C "$1/root/tevaro" log -1 --format=%h)"
}
step_test() { # prints the summary line of every CTest tree and its failed tests
  local log=$out/test.log rc=0
  start_in "$sys_test" "$log" env CI=true scripts/dev.sh test
  finish "$pid" || rc=$?
  awk '/^Test project / { tree = $3 } /tests passed, [0-9]+ tests? failed out of/ { print "    " tree ": " $0 }
    /^The following tests FAILED:/ { failing = 1; next } failing && /^[ \t]/ { print "      " $0; next } { failing = 0 }' "$log"
  grep -q 'tests passed, ' "$log" || say "    no CTest summary in $log"
  [ "$rc" -eq 0 ] || { tail_log "$log"; return "$rc"; }
}

step_web() {
  local log=$out/web.log port address="" ok=1 got title program i
  for port in $(shuf -i 18080-18380); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break; done
  start_in "$sys_test" "$log" env TEVARO_WEB_PORT="$port" scripts/dev.sh web
  for ((i = 0; i < 900; i++)); do
    address=$(grep -m1 -E '^http://127\.0\.0\.1:[0-9]+/$' "$log") && break
    kill -0 "$pid" 2>/dev/null && sleep 2 || break
  done
  if [ -z "$address" ]; then say "    no address printed"; tail_log "$log"; stop "$pid"; return 1; fi
  say "    serves $address"
  [ "$address" = "http://127.0.0.1:$port/" ] || { say "    not on the chosen port $port"; ok=0; }
  got=$(curl -sS -o "$out/web-page.html" -w '%{http_code}' "$address" 2>&1) || true
  title=$(grep -o -m1 '<title>[^<]*</title>' "$out/web-page.html" 2>/dev/null) || title="no <title>"
  say "    page: HTTP $got with $title"
  [ "$got $title" = "200 <title>Tevaro</title>" ] || ok=0
  # The program, in the release's folder that the page names.
  program=$(grep -o -m1 'src="[^"]*/tevaro\.js"' "$out/web-page.html" 2>/dev/null | sed 's/^src="//; s/tevaro\.js"$//')
  got=$(curl -sS -o /dev/null -w '%{http_code} %{content_type}' "${address}${program}tevaro.wasm" 2>&1) || true
  say "    ${program}tevaro.wasm: HTTP $got"
  [[ "$got" == "200 application/wasm"* ]] || ok=0
  stop "$pid"
  [ "$ok" -eq 1 ]
}

step_xvfb() { # Xvfb picks a free display itself and writes its number to a pipe when ready
  local n; mkfifo "$out/displayfd"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$out/displayfd" >"$out/xvfb.log" 2>&1 &
  live[$!]=1
  read -r -t 10 n <"$out/displayfd" || { tail_log "$out/xvfb.log"; return 1; }
  display=":$n"; say "    Xvfb on $display"
}

# The run command, its output time-stamped, until any viewable top-level window is named "Tevaro" (Qt makes
# more than one of that name; most stay unmapped); then each "dev.sh: " step's start and length (the last
# one's until the window maps) and the package and build times.
step_run() {
  local log=$out/run.log t0=$EPOCHREALTIME end watch first="" rc=0 nspawn_opts=(--bind-ro=/tmp/.X11-unix)
  start_in "$sys_run" >(ts -s '[%.s]' >"$log") env DISPLAY="$display" scripts/dev.sh run
  DISPLAY=$display timeout 45m xdotool search --sync --onlyvisible --maxdepth 1 --name '^Tevaro$' >/dev/null &
  watch=$!; live[$watch]=1
  wait -n -p first "$pid" "$watch" || rc=$?
  end=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  unset "live[$first]"
  stop "$watch"
  if [ "$first" = "$watch" ] && [ "$rc" -eq 0 ]; then
    say "    the window \"Tevaro\" mapped after $(fmt_secs "${end%.*}")"
  else say "    the window did not map"; tail_log "$log"; rc=1; fi
  awk -v end="$end" 'function f(s) { return sprintf("%dm %02ds", s / 60, s % 60) }
    /^\[[0-9.]+\] dev\.sh: / { t[n] = substr($1, 2, length($1) - 2); sub(/^[^ ]+ dev\.sh: /, ""); text[n++] = $0 }
    END { for (i = 0; i < n; i++) { d = int((i + 1 < n ? t[i + 1] : end) - t[i])
        printf "    at %6.1fs  %-46s %s\n", t[i], text[i], f(d)
        if (text[i] ~ /[Ii]nstall/) pkg += d; else if (text[i] ~ /[Bb]uild|[Cc]onfigur|[Cc]ompil/) build += d }
      printf "    packages %s, build %s, total until the window maps %s\n", f(pkg), f(build), f(end) }' "$log"
  if [ "$rc" -ne 0 ]; then :
  elif sleep 2 && import -display "$display" -window root "$out/run-window.png" 2>>"$out/xvfb.log"; then # painted
    say "    screenshot: $out/run-window.png"
  else say "    no screenshot (see $out/xvfb.log)"; fi
  stop "$pid"
  return "$rc"
}

say "Fresh Debian $suite check of $(git -C "$src" log -1 --format='%h %s' | cut -c1-60)"
say "logs: $out/"
start=$SECONDS
run_step "host tools" step_host_tools
run_step "apt sources" step_mirror
if steps_ok && [ "$run_only" -eq 0 ]; then
  run_step "system for test" make_system "$sys_test" "$out/system-test.log"
  steps_ok && run_step "dev.sh test" step_test && run_step "dev.sh web" step_web
fi
if steps_ok; then
  run_step "system for run" make_system "$sys_run" "$out/system-run.log"
  steps_ok && run_step "Xvfb" step_xvfb && steps_ok && run_step "dev.sh run" step_run
fi
say ""
say "Summary ($suite, $(fmt_secs $((SECONDS - start))) in all):"
summary || exit 1
