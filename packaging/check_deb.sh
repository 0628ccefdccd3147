#!/usr/bin/env bash
# Builds the Debian package from an already built tree and checks it: first
# with Debian's lintian (no error, no warning; overrides carry their reason in
# packaging/linux/lintian-overrides), then what lintian cannot see: every
# library the program links comes from a package it depends on, the desktop
# entry and metainfo validate as installed, and the program from the package
# starts.
#
#   packaging/check_deb.sh CPACK CPACK_CONFIG PROGRAM EXTRA_DEPENDS
#     CPACK          the cpack program
#     CPACK_CONFIG   CPackConfig.cmake of the build tree
#     PROGRAM        the built program (must exist; the package is made from it)
#     EXTRA_DEPENDS  the packages listed by hand beside the libraries' (fonts)
set -u

cpack=$1
config=$2
program=$3
IFS=', ' read -r -a extra_depends <<<"${4:-}"

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
ok() { echo "ok: $*"; }
die() { echo "FAIL: $*"; exit 1; }

for tool in dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev readelf:binutils timeout:coreutils lintian:lintian \
            appstreamcli:appstream desktop-file-validate:desktop-file-utils; do
    command -v "${tool%%:*}" >/dev/null || die "${tool%%:*} is missing (Debian package ${tool#*:})"
done
[ -f "$config" ] || die "no $config: configure the build first"
[ -x "$program" ] || die "no $program: build the program first"

work=$(mktemp -d "${TMPDIR:-/tmp}/tevaro-deb.XXXXXX") || die "no temporary folder"
trap 'rm -rf "$work"' EXIT

# --- build the package into a folder of our own --------------------------
if ! "$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    die "cpack -G DEB failed"
fi
shopt -s nullglob
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] || { cat "$work/cpack.log"; die "expected one .deb, got ${#debs[@]}"; }
deb=${debs[0]}
ok "built $(basename "$deb")"

# --- lintian ---------------------------------------------------------------
# Errors and warnings fail; the informational tags are shown, not counted.
lintian --fail-on error,warning --display-info "$deb" 2>&1 | grep -v '^running with root privileges' \
    | tee "$work/lintian.log"
if [ "${PIPESTATUS[0]}" -eq 0 ]; then
    ok "lintian: no error, no warning"
else
    fail "lintian found errors or warnings (above)"
fi

# --- dependencies ------------------------------------------------------------
# Each library the program needs, found where the loader finds it, belongs to
# a package the package depends on with a version (dpkg-shlibdeps' work);
# the release's own package names, whatever they are.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
depends_on() {  # PACKAGE [versioned]
    local entry
    IFS=',' read -r -a entries <<<"$depends"
    for entry in "${entries[@]}"; do
        entry=$(sed 's/^ *//; s/ *$//' <<<"$entry")
        [ "${entry%% *}" = "$1" ] || continue
        [ "${2:-}" != versioned ] || [[ "$entry" == *"(>="* ]] || return 1
        return 0
    done
    return 1
}
root=$work/root
dpkg-deb -x "$deb" "$root" || die "dpkg-deb -x failed"
bin=$root/usr/bin/tevaro
needed=$(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf finds no library the program needs"
for soname in $needed; do
    owners=$(dpkg-query -S "*/$soname" 2>/dev/null | sed 's/:.*//; s/, /\n/g' | sort -u)
    [ -n "$owners" ] || { fail "$soname belongs to no installed package"; continue; }
    found=
    for owner in $owners; do depends_on "$owner" versioned && found=$owner; done
    [ -n "$found" ] && ok "$soname comes from $found, a versioned dependency" \
        || fail "$soname comes from $(echo $owners), which the package does not depend on with a version"
done
for package in "${extra_depends[@]}"; do
    depends_on "$package" && ok "depends on $package" || fail "Depends lacks $package"
done
ldd "$bin" | grep -q 'not found' && fail "unresolved libraries: $(ldd "$bin" | grep 'not found')"

# --- the installed tree as software centres read it -----------------------
if appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1; then
    ok "appstreamcli validate-tree"
else
    cat "$work/tree.log"
    fail "appstreamcli validate-tree"
fi
for desktop in "$root"/usr/share/applications/*.desktop; do
    if desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 && ! [ -s "$work/desktop.log" ]; then
        ok "desktop-file-validate $(basename "$desktop")"
    else
        cat "$work/desktop.log"
        fail "desktop-file-validate $(basename "$desktop")"
    fi
done

# --- the program from the package starts -----------------------------------
# It has no command line and runs until its window is closed: still running
# after two seconds (timeout's 124) means it came up.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    timeout 2 "$bin" >"$work/run.log" 2>&1
code=$?
if [ $code -eq 124 ]; then
    ok "the packaged program started and was still running after 2 s"
else
    cat "$work/run.log"
    fail "the packaged program ended with exit code $code within 2 s"
fi

if [ $fails -ne 0 ]; then
    echo "$fails check(s) failed"
    exit 1
fi
echo "all package checks passed"
