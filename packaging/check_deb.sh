#!/usr/bin/env bash
# Builds the Debian package from an already built tree and checks it:
# control fields and dependencies, the files it installs, that the desktop
# entry, metainfo, icons and program fit together, and that the program from
# the package starts.
#
#   packaging/check_deb.sh CPACK CPACK_CONFIG VERSION PROGRAM APP_ID ICON_SIZES
#     CPACK         the cpack program
#     CPACK_CONFIG  CPackConfig.cmake of the build tree
#     VERSION       the program's version, e.g. 1.00.0002
#     PROGRAM       the built program (must exist; the package is made from it)
#     APP_ID        the application id that names the desktop entry and metainfo
#     ICON_SIZES    the sizes of the icon set, e.g. "16;32;48" (CMake's list)
set -u

cpack=$1
config=$2
version=$3
program=$4
app=$5
IFS='; ' read -r -a icon_sizes <<<"${6:-}"

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
ok() { echo "ok: $*"; }
die() { echo "FAIL: $*"; exit 1; }

for tool in dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev readelf:binutils file:file timeout:coreutils \
            appstreamcli:appstream desktop-file-validate:desktop-file-utils; do
    command -v "${tool%%:*}" >/dev/null || die "${tool%%:*} is missing (Debian package ${tool#*:})"
done
[ ${#icon_sizes[@]} -gt 0 ] || die "no icon sizes given"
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
arch=$(dpkg --print-architecture)
expected_name="tevaro_${version}-1_${arch}.deb"
[ "$(basename "$deb")" = "$expected_name" ] \
    && ok "built $expected_name" || fail "package file $(basename "$deb"), expected $expected_name"

# --- control fields ------------------------------------------------------
dpkg-deb --info "$deb" >"$work/info" || die "dpkg-deb --info failed"
field() { dpkg-deb --field "$deb" "$1"; }
check_field() {
    local got
    got=$(field "$1")
    [ "$got" = "$2" ] && ok "$1: $got" || fail "$1 is '$got', expected '$2'"
}
check_field Package tevaro
check_field Version "${version}-1"
check_field Architecture "$arch"
check_field Section science
check_field Maintainer "Tevaro <info@tevaro.de>"
check_field Homepage "https://tevaro.de"
[ "$(field Description | head -n 1)" = "heat sink calculator for power semiconductors" ] \
    && ok "Description synopsis" || fail "Description synopsis: $(field Description | head -n 1)"
[ "$(field Description | sed -n 2p | sed 's/^ *//')" != "$(field Description | head -n 1)" ] \
    && ok "synopsis not repeated" || fail "the synopsis is repeated as the first line of the long description"
field Description | grep -q "Kühlkörper" && ok "German long description" \
    || fail "no German long description"

# Depends: the Qt libraries come from dpkg-shlibdeps (with versions), the
# fonts from the hand-written list.
depends=$(field Depends)
echo "Depends: $depends"
IFS=',' read -r -a deps <<<"$depends"
has_dep() {   # NAME [versioned]
    local d name
    for d in "${deps[@]}"; do
        d=$(echo "$d" | sed 's/^ *//; s/ *$//')
        name=${d%% *}
        [ "$name" = "$1" ] || continue
        if [ "${2:-}" = versioned ] && [[ "$d" != *"(>="* ]]; then
            fail "Depends: $1 carries no version, so dpkg-shlibdeps did not find it"
            return 0
        fi
        ok "Depends on $d"
        return 0
    done
    fail "Depends lacks $1"
}
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do has_dep "$lib" versioned; done
for font in fonts-liberation fonts-dejavu-core; do has_dep "$font"; done

# --- contents ------------------------------------------------------------
dpkg-deb --contents "$deb" >"$work/contents" || die "dpkg-deb --contents failed"
paths=$(awk '{ print $6 }' "$work/contents" | sed 's|^\./|/|; s|/$||')
icon_paths=()
for size in "${icon_sizes[@]}"; do icon_paths+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app.png"); done
for path in /usr/bin/tevaro \
            /usr/share/applications/$app.desktop \
            /usr/share/metainfo/$app.metainfo.xml \
            "${icon_paths[@]}" \
            /usr/share/icons/hicolor/scalable/apps/$app.svg; do
    grep -qxF "$path" <<<"$paths" && ok "contains $path" || fail "does not contain $path"
done
outside=$(grep -v -e '^/usr$' -e '^/usr/' -e '^/$' -e '^$' <<<"$paths")
[ -z "$outside" ] && ok "everything under /usr" || fail "files outside /usr: $outside"
grep -q '^/usr/local' <<<"$paths" && fail "files under /usr/local"
if awk '$6 == "./usr/bin/tevaro"' "$work/contents" | grep -q '^-rwxr-xr-x root/root '; then
    ok "/usr/bin/tevaro is -rwxr-xr-x root/root"
else
    fail "/usr/bin/tevaro: $(awk '$6 == "./usr/bin/tevaro"' "$work/contents")"
fi

# --- the unpacked files ---------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root" || die "dpkg-deb -x failed"
bin=$root/usr/bin/tevaro
if readelf -S --wide "$bin" | grep -qE '\.(symtab|debug_info)'; then
    fail "/usr/bin/tevaro is not stripped"
else
    ok "/usr/bin/tevaro is stripped"
fi

desktop=$root/usr/share/applications/$app.desktop
metainfo=$root/usr/share/metainfo/$app.metainfo.xml
key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
exec_name=$(key Exec | awk '{ print $1 }')
[ -x "$root/usr/bin/$exec_name" ] && ok "Exec=$exec_name is in /usr/bin" \
    || fail "Exec=$exec_name is not an installed program"
icon=$(key Icon)
for size in "${icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," && ok "Icon=$icon at ${size}x${size}" \
        || fail "Icon=$icon ${size}x${size}: $(file -b "$png" 2>&1)"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
grep -q '<svg' "$svg" 2>/dev/null && ok "Icon=$icon scalable" || fail "Icon=$icon has no SVG"
grep -qF "<id>$app</id>" "$metainfo" && ok "metainfo id $app" || fail "metainfo id is not $app"
grep -qF "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" \
    && ok "metainfo launches $app.desktop" || fail "metainfo does not launch $app.desktop"
grep -qF "<binary>$exec_name</binary>" "$metainfo" && ok "metainfo provides $exec_name" \
    || fail "metainfo does not provide the binary $exec_name"
grep -qF "<release version=\"$version\"" "$metainfo" && ok "metainfo has release $version" \
    || fail "metainfo has no release $version"

# The installed tree as software centres read it: the metainfo with the
# desktop entry it launches, and the desktop entry itself.
if appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1; then
    ok "appstreamcli validate-tree"
else
    cat "$work/tree.log"
    fail "appstreamcli validate-tree"
fi
if desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 && ! [ -s "$work/desktop.log" ]; then
    ok "desktop-file-validate on the installed entry"
else
    cat "$work/desktop.log"
    fail "desktop-file-validate on the installed entry"
fi

# --- the program from the package starts -----------------------------------
# It has no command line and runs until its window is closed: still running
# after two seconds (timeout's 124) means it came up.
if ldd "$bin" | grep -q 'not found'; then
    fail "unresolved libraries: $(ldd "$bin" | grep 'not found')"
fi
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
