#!/usr/bin/env bash
# Proves the README's commands on pristine Debian systems.
#
#   scripts/check_fresh_debian.sh [--keep] [--run-only] bookworm|trixie   (as root)
#
# It builds a minbase Debian SUITE with mmdebstrap from the mirror this
# machine's apt uses (SUITE, SUITE-updates, SUITE-security), adds only git,
# ca-certificates and this machine's local CA certificates, clones this
# repository at its committed HEAD and, as a newcomer would, runs
#   scripts/dev.sh test   with no display and CI=true;
#   scripts/dev.sh web    and checks from here that its address serves the
#                         page and tevaro.wasm;
# then, in a second pristine system built the same way,
#   scripts/dev.sh run    on an X display shared from this machine (Xvfb),
#                         timed until the window "Tevaro" maps, with a
#                         screenshot of it.
# It prints each step's time, the CTest summaries and a verdict, and exits
# non-zero if any step failed. Full logs of every step go to
# /var/tmp/tevaro-fresh-SUITE-DATE/. On exit (also on failure or Ctrl-C) it
# unmounts everything, ends every process inside the new systems, stops its
# Xvfb and deletes the systems; --keep leaves them there for debugging.
# --run-only does only the second system: the run command, timed.
#
# It needs root, the network to Debian's mirror and to the npm registry, and
# 20-40 minutes per suite, so it is not part of .ci/run nor of
# `scripts/dev.sh test`.
set -euo pipefail

usage() { echo "usage: $0 [--keep] [--run-only] bookworm|trixie" >&2; exit 2; }

keep=0
run_only=0
suite=""
for arg in "$@"; do
  case "$arg" in
    --keep) keep=1 ;;
    --run-only) run_only=1 ;;
    bookworm|trixie) suite=$arg ;;
    *) usage ;;
  esac
done
[ -n "$suite" ] || usage
if [ "$(id -u)" -ne 0 ]; then
  echo "$0: needs root (mmdebstrap, chroot and mounts)" >&2
  exit 2
fi

src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rev=$(git -C "$src" rev-parse HEAD)
out=/var/tmp/tevaro-fresh-$suite-$(date +%Y%m%d-%H%M%S)
sys_test=$out/system-test
sys_run=$out/system-run
mkdir -p "$out"

mounts=()        # everything mounted, in order; unmounted in reverse
systems=()       # the new systems' folders
xvfb_pid=""
step_names=()
step_results=()
failed=0

# --- helpers ---------------------------------------------------------------

say() { printf '%s\n' "$*"; }

fmt_secs() { printf '%dm %02ds' $(($1 / 60)) $(($1 % 60)); }

now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# run_step LABEL FUNCTION: runs one step, times it and records its result.
run_step() {
  local label=$1 start=$SECONDS rc=0 took
  say "==> $label"
  "$2" || rc=$?
  took=$(fmt_secs $((SECONDS - start)))
  step_names+=("$label")
  if [ "$rc" -eq 0 ]; then
    step_results+=("ok      $took")
    say "    ok ($took)"
  else
    step_results+=("FAILED  $took")
    say "    FAILED ($took)"
    failed=1
  fi
}

# tail_log LOG: the last lines of a failed step's log, for the terminal.
tail_log() {
  say "    last lines of $1:"
  tail -n 8 "$1" | sed 's/^/      | /'
}

# stamp_lines LOG STEPS T0: copies standard input to LOG, each line behind its
# time since T0 (microseconds), and notes dev.sh's step lines ("dev.sh: ...")
# with their times in STEPS. Without such lines, apt-get's "Installing:" and
# CMake's first line stand in for the install and build steps (marked "~").
stamp_lines() {
  local log=$1 steps=$2 t0=$3 line us
  while IFS= read -r line || [ -n "$line" ]; do
    us=$(($(now_us) - t0))
    printf '[%5d.%d] %s\n' $((us / 1000000)) $((us / 100000 % 10)) "$line"
    case "$line" in
      'dev.sh: '*) printf '%s\t%s\n' "$us" "${line#dev.sh: }" >>"$steps" ;;
      'Installing: '*) printf '%s\t~installing packages\n' "$us" >>"$steps" ;;
      '-- The CXX compiler identification'*) printf '%s\t~configuring and building\n' "$us" >>"$steps" ;;
    esac
  done >>"$log"
}

# The environment a process inside a new system gets: a clean login's, plus
# what this machine needs to reach the registries (proxies, extra CAs).
carry_env=()
while IFS='=' read -r name value; do
  case "${name,,}" in
    http_proxy|https_proxy|ftp_proxy|no_proxy|all_proxy) carry_env+=("$name=$value") ;;
    node_extra_ca_certs) carry_env+=("$name=$value") ;;
  esac
done < <(env)

# in_system DIR COMMAND...: runs COMMAND as root inside the new system DIR.
in_system() {
  local dir=$1
  shift
  chroot "$dir" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
    LANG=C.UTF-8 TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    "${carry_env[@]}" "$@"
}

# host_sources: "URI SUITE" for each deb source this machine's apt uses.
host_sources() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk 'BEGIN { RS = "" }
      { types = uris = suites = ""; enabled = 1
        n = split($0, line, "\n")
        for (i = 1; i <= n; i++) {
          if (line[i] ~ /^Types:/) types = line[i]
          else if (line[i] ~ /^URIs:/) { uris = line[i]; sub(/^URIs:[ \t]*/, "", uris) }
          else if (line[i] ~ /^Suites:/) { suites = line[i]; sub(/^Suites:[ \t]*/, "", suites) }
          else if (line[i] ~ /^Enabled:[ \t]*no/) enabled = 0
        }
        if (!enabled || types !~ /[ \t]deb([ \t]|$)/) next
        nu = split(uris, u, /[ \t]+/); ns = split(suites, s, /[ \t]+/)
        for (a = 1; a <= nu; a++) for (b = 1; b <= ns; b++) print u[a], s[b] }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -E -n 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+).*/\2 \3/p' "$f"
  done
}

# mount_at DIR ARGS...: mounts (mount ARGS... DIR) and remembers it.
mount_at() {
  local dir=$1
  shift
  mkdir -p "$dir"
  mount "$@" "$dir" || return 1
  mounts+=("$dir")
  mount --make-private "$dir"
}

# mount_system DIR: what a booted system has, so that Chromium, Xvfb and
# Weston started by the tests work.
mount_system() {
  local r=$1
  mount_at "$r/proc" -t proc proc &&
    mount_at "$r/sys" -t sysfs sysfs &&
    mount_at "$r/dev" --bind /dev &&
    mount_at "$r/dev/pts" --bind /dev/pts &&
    mount_at "$r/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev tmpfs &&
    mount_at "$r/run" -t tmpfs -o mode=755,nosuid,nodev tmpfs &&
    mkdir -p "$r/run/lock" "$r/run/user" &&
    chmod 1777 "$r/run/lock"
}

# processes_in DIR: the processes whose root is inside DIR.
processes_in() {
  local p root
  for p in /proc/[0-9]*; do
    root=$(readlink "$p/root" 2>/dev/null) || continue
    case "$root" in "$1" | "$1"/*) echo "${p#/proc/}" ;; esac
  done
}

# stop_system_processes DIR: ends every process inside DIR.
stop_system_processes() {
  local pids i
  for i in 1 2 3 4 5 6 7 8 9 10; do
    mapfile -t pids < <(processes_in "$1")
    ((${#pids[@]})) || return 0
    if [ "$i" -lt 8 ]; then kill -TERM "${pids[@]}" 2>/dev/null; else kill -KILL "${pids[@]}" 2>/dev/null; fi
    sleep 1
  done
  mapfile -t pids < <(processes_in "$1")
  ((${#pids[@]} == 0))
}

cleanup() {
  local i dir target
  set +e
  trap - EXIT INT TERM
  for dir in "${systems[@]}"; do stop_system_processes "$dir"; done
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null
  done
  # Anything left below the output folder (e.g. from an interrupted mmdebstrap).
  findmnt -rn -o TARGET | grep "^$out/" | sort -r | while read -r target; do
    umount -l "$target"
  done
  if findmnt -rn -o TARGET | grep -q "^$out/"; then
    say "cleanup: mounts remain below $out; the systems are left there"
  elif [ "$keep" -eq 1 ]; then
    say "systems kept (unmounted): ${systems[*]}"
  else
    for dir in "${systems[@]}"; do rm -rf --one-file-system "$dir"; done
  fi
  say "logs: $out/"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- steps -----------------------------------------------------------------

step_host_tools() {
  local p missing=()
  for p in mmdebstrap xvfb xauth x11-utils imagemagick curl; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  say "    installing on this machine: ${missing[*]}"
  {
    apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  } >"$out/host-tools.log" 2>&1 || { tail_log "$out/host-tools.log"; return 1; }
}

mirror=""
security=""
step_mirror() {
  local codename
  codename=$(sed -n "s/^VERSION_CODENAME=//p" /etc/os-release)
  mirror=$(host_sources | awk -v s="$codename" '$2 == s { print $1; exit }')
  security=$(host_sources | awk -v s="$codename-security" '$2 == s { print $1; exit }')
  mirror=${mirror%/}
  security=${security%/}
  if [ -z "$mirror" ] || [ -z "$security" ]; then
    say "    no deb source for $codename and $codename-security in this machine's apt sources"
    return 1
  fi
  say "    this machine's apt mirror and security archive (from its $codename sources)"
}

# make_system DIR LOG: a pristine minbase SUITE with git and ca-certificates.
make_system() {
  local r=$1 log=$2 line aptopts=() npm_lines
  systems+=("$r")
  # This machine's apt proxy settings, if any.
  while IFS= read -r line; do aptopts+=(--aptopt="$line"); done < <(
    grep -rhiE '^[[:space:]]*Acquire::[a-z]+::Proxy' /etc/apt/apt.conf /etc/apt/apt.conf.d/ 2>/dev/null)
  mmdebstrap --variant=minbase --mode=root --include=git,ca-certificates "${aptopts[@]}" \
    "$suite" "$r" \
    "deb $mirror $suite main" \
    "deb $mirror $suite-updates main" \
    "deb $security $suite-security main" >"$log" 2>&1 || { tail_log "$log"; return 1; }
  {
    # The local CA certificates, installed by the new system's own tool.
    if [ -d /usr/local/share/ca-certificates ]; then
      cp -r /usr/local/share/ca-certificates/. "$r/usr/local/share/ca-certificates/"
      chroot "$r" update-ca-certificates
    fi
    rm -f "$r/etc/resolv.conf"
    cp -L /etc/resolv.conf "$r/etc/resolv.conf"
    if ((${#aptopts[@]})); then
      printf '%s\n' "${aptopts[@]#--aptopt=}" >"$r/etc/apt/apt.conf.d/90proxy"
    fi
    npm_lines=$(grep -iE '^[[:space:]]*(proxy|https-proxy|noproxy|registry|cafile|strict-ssl)[[:space:]]*=' "$HOME/.npmrc" 2>/dev/null || true)
    if [ -n "$npm_lines" ]; then printf '%s\n' "$npm_lines" >"$r/root/.npmrc"; fi
    # No package script starts a service.
    printf '#!/bin/sh\nexit 101\n' >"$r/usr/sbin/policy-rc.d"
    chmod 755 "$r/usr/sbin/policy-rc.d"
  } >>"$log" 2>&1 || { tail_log "$log"; return 1; }
  mount_system "$r" || return 1
  mount_at "$r/mnt/tevaro-src" --bind "$src" || return 1
  mount -o remount,bind,ro "$r/mnt/tevaro-src" || return 1
  # The repository at its committed HEAD, cloned as a user would.
  {
    in_system "$r" git clone -q --no-hardlinks /mnt/tevaro-src /root/tevaro &&
      in_system "$r" git -C /root/tevaro checkout -q --detach "$rev"
  } >>"$log" 2>&1 || { tail_log "$log"; return 1; }
  say "    Debian $(cat "$r/etc/debian_version"), repository cloned at $(in_system "$r" git -C /root/tevaro log -1 --format=%h)"
}

step_system_test() { make_system "$sys_test" "$out/system-test.log"; }
step_system_run() { make_system "$sys_run" "$out/system-run.log"; }

# ctest_summary LOG: the summary line of every CTest tree and its failed tests.
ctest_summary() {
  sed -E 's/^\[[ 0-9.]*\] //' "$1" | awk '
    /^Test project / { tree = $3 }
    /tests passed, [0-9]+ tests? failed out of/ { print "    " tree ": " $0 }
    /^The following tests FAILED:/ { failing = 1; next }
    failing && /^[ \t]/ { print "      " $0; next }
    { failing = 0 }'
}

step_test() {
  local log=$out/test.log rc=0
  [ -d "$sys_test/root/tevaro" ] || return 1
  in_system "$sys_test" env CI=true bash -c 'cd /root/tevaro && scripts/dev.sh test' 2>&1 |
    stamp_lines "$log" "$out/test-steps.txt" "$(now_us)" || rc=$?
  ctest_summary "$log"
  grep -q 'tests passed, ' "$log" || say "    no CTest summary in $log"
  if [ "$rc" -ne 0 ]; then tail_log "$log"; fi
  return "$rc"
}

# free_port: a TCP port on 127.0.0.1 that nothing listens on.
free_port() {
  local p
  for p in $(seq 18080 18380); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

step_web() {
  local log=$out/web.log port pid address="" waited=0 ok=0 got
  [ -d "$sys_test/root/tevaro" ] || return 1
  port=$(free_port) || return 1
  in_system "$sys_test" env TEVARO_WEB_PORT="$port" bash -c 'cd /root/tevaro && exec scripts/dev.sh web' \
    >"$log" 2>&1 &
  pid=$!
  while [ "$waited" -lt 1800 ] && kill -0 "$pid" 2>/dev/null; do
    address=$(grep -m1 -E '^http://127\.0\.0\.1:[0-9]+/$' "$log" || true)
    [ -n "$address" ] && break
    sleep 2
    waited=$((waited + 2))
  done
  if [ -z "$address" ]; then
    say "    no address printed"
    tail_log "$log"
  else
    say "    serves $address"
    ok=1
    [ "$address" = "http://127.0.0.1:$port/" ] || { say "    not on the chosen port $port"; ok=0; }
    got=$(curl -sS -o "$out/web-page.html" -w '%{http_code}' "$address" 2>&1) || true
    if [ "$got" = 200 ] && grep -q '<title>Tevaro</title>' "$out/web-page.html"; then
      say "    page: HTTP 200 with <title>Tevaro</title>"
    else
      say "    page: HTTP $got, title $(grep -o '<title>[^<]*</title>' "$out/web-page.html" 2>/dev/null || echo missing)"
      ok=0
    fi
    got=$(curl -sS -o /dev/null -w '%{http_code} %{content_type}' "${address}tevaro.wasm" 2>&1) || true
    say "    tevaro.wasm: HTTP $got"
    case "$got" in "200 application/wasm"*) ;; *) ok=0 ;; esac
  fi
  stop_system_processes "$sys_test"
  wait "$pid" 2>/dev/null || true
  [ "$ok" -eq 1 ]
}

# free_display: an X display number no server uses.
free_display() {
  local n
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] ||
      grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix || { echo "$n"; return 0; }
  done
  return 1
}

display=""
step_xvfb() {
  local n i
  n=$(free_display) || return 1
  : >"$out/xauthority"
  XAUTHORITY=$out/xauthority xauth add ":$n" . "$(mcookie)" || return 1
  Xvfb ":$n" -screen 0 1600x1000x24 -auth "$out/xauthority" -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for i in $(seq 50); do
    if XAUTHORITY=$out/xauthority xwininfo -display ":$n" -root >/dev/null 2>&1; then
      display=":$n"
      say "    Xvfb on $display"
      return 0
    fi
    sleep 0.2
  done
  tail_log "$out/xvfb.log"
  return 1
}

# window_mapped: whether a window titled "Tevaro" is viewable on the display
# (Qt makes more than one top-level window of that name; most stay unmapped).
window_mapped() {
  local id
  for id in $(XAUTHORITY=$out/xauthority xwininfo -display "$display" -root -tree 2>/dev/null |
    awk '/^ +0x[0-9a-f]+ "Tevaro":/ { print $1 }'); do
    XAUTHORITY=$out/xauthority xwininfo -display "$display" -id "$id" 2>/dev/null |
      grep -q 'Map State: IsViewable' && return 0
  done
  return 1
}

# report_run_steps STEPS END: each dev.sh step's start and length (the last
# one lasts until END, the window's mapping), and the package and build times.
report_run_steps() {
  local steps=$1 end=$2 lines=() i t next text pkg=0 build=0 d
  if grep -qv $'\t~' "$steps" 2>/dev/null; then
    mapfile -t lines < <(grep -v $'\t~' "$steps")
  else
    mapfile -t lines < <(cat "$steps" 2>/dev/null)
    ((${#lines[@]})) && say "    (no 'dev.sh: ' step lines; apt-get's and CMake's output mark the steps)"
  fi
  for ((i = 0; i < ${#lines[@]}; i++)); do
    t=${lines[i]%%$'\t'*}
    text=${lines[i]#*$'\t'}
    if ((i + 1 < ${#lines[@]})); then next=${lines[i + 1]%%$'\t'*}; else next=$end; fi
    d=$(((next - t) / 1000000))
    printf '    at %4d.%ds  %-46s %s\n' $((t / 1000000)) $((t / 100000 % 10)) "${text#\~}" "$(fmt_secs "$d")"
    case "$text" in
      *[Ii]nstall*) pkg=$((pkg + d)) ;;
      *[Bb]uild* | *[Cc]onfigur* | *[Cc]ompil*) build=$((build + d)) ;;
    esac
  done
  say "    packages $(fmt_secs "$pkg"), build $(fmt_secs "$build"), total until the window maps $(fmt_secs $((end / 1000000)))"
}

step_run() {
  local log=$out/run.log steps=$out/run-steps.txt t0 pid mapped=0 end
  [ -d "$sys_run/root/tevaro" ] && [ -n "$display" ] || return 1
  mount_at "$sys_run/tmp/.X11-unix" --bind /tmp/.X11-unix || return 1
  install -m 600 "$out/xauthority" "$sys_run/root/.Xauthority"
  t0=$(now_us)
  in_system "$sys_run" env DISPLAY="$display" XAUTHORITY=/root/.Xauthority \
    bash -c 'cd /root/tevaro && exec scripts/dev.sh run' 2>&1 | stamp_lines "$log" "$steps" "$t0" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && (($(now_us) - t0 < 45 * 60 * 1000000)); do
    if window_mapped; then
      mapped=1
      break
    fi
    sleep 0.2
  done
  end=$(($(now_us) - t0))
  if [ "$mapped" -eq 1 ]; then
    say "    the window \"Tevaro\" mapped after $(fmt_secs $((end / 1000000)))"
    report_run_steps "$steps" "$end"
    sleep 2 # let it paint
    if XAUTHORITY=$out/xauthority import -display "$display" -window root "$out/run-window.png" 2>>"$out/xvfb.log"; then
      say "    screenshot: $out/run-window.png"
    else
      say "    no screenshot (see $out/xvfb.log)"
    fi
  else
    say "    the window did not map"
    report_run_steps "$steps" "$end"
    tail_log "$log"
  fi
  stop_system_processes "$sys_run"
  wait "$pid" 2>/dev/null || true
  [ "$mapped" -eq 1 ]
}

# --- main ------------------------------------------------------------------

say "Fresh Debian $suite check of $(git -C "$src" log -1 --format='%h %s' | cut -c1-60)"
say "logs: $out/"
start=$SECONDS
run_step "host tools" step_host_tools
run_step "apt sources" step_mirror
if [ "$failed" -eq 0 ] && [ "$run_only" -eq 0 ]; then
  run_step "system for test" step_system_test
  run_step "dev.sh test" step_test
  run_step "dev.sh web" step_web
  stop_system_processes "$sys_test" || true
fi
if [ "$failed" -eq 0 ]; then
  run_step "system for run" step_system_run
  run_step "Xvfb" step_xvfb
  run_step "dev.sh run" step_run
fi

say ""
say "Summary ($suite, $(fmt_secs $((SECONDS - start))) in all):"
for i in "${!step_names[@]}"; do
  printf '  %-18s %s\n' "${step_names[i]}" "${step_results[i]}"
done
if [ "$failed" -eq 0 ]; then
  say "verdict: PASS"
else
  say "verdict: FAIL"
  exit 1
fi
