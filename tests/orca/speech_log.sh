# Sourced by the screen-reader checks: keys and clicks through xdotool, and
# what Orca said since the last of them, from the SPEECH OUTPUT lines of its
# debug output ($orca_log). Expects a fail function.

mark=0
spoken_lines() { grep -a "SPEECH OUTPUT" "$orca_log" | sed -e "s/^.*SPEECH OUTPUT: '//" -e "s/' *{.*$//" -e "s/' *$//"; }
since_mark() { spoken_lines | tail -n +$((mark + 1)); }
set_mark() { mark=$(spoken_lines | wc -l); }

# Each key waits for Orca to fall quiet, so that what follows is its own:
# up to twenty seconds (a loaded machine), and then says it went on.
quiet() {
    local before=-1 now
    for _ in $(seq 80); do
        now=$(wc -c <"$orca_log")
        [ "$now" = "$before" ] && return
        before=$now
        sleep 0.25
    done
    echo "note: Orca's output had not fallen quiet within 20 s; going on" >&2
}
key() { quiet; set_mark; xdotool key --delay 150 "$@"; }
type_text() { quiet; set_mark; xdotool type --delay 150 "$1"; }
click_at() { quiet; set_mark; xdotool mousemove "$1" "$2" click 1; }

# Waits up to twenty seconds (a loaded machine) for a line said since the
# last key that holds the phrase; heard says whether it came, expect_spoken
# fails without it.
heard() {
    for _ in $(seq 80); do
        since_mark | grep -qF -- "$1" && return 0
        sleep 0.25
    done
    return 1
}
expect_spoken() {
    heard "$1" && return
    echo "said since the last key:"; since_mark | sed 's/^/  /'
    fail "Orca did not say \"$1\" within 20 s ($2)"
}

# Chromium tells of a field's new selection just before it tells of the
# field's focus. Orca waits for the focus before it speaks a focused field,
# but on a busy machine it can take the selection before the focus has come
# in: it then says the selected text and "selected" on their own, just ahead
# of the field with that text selected. That is the reader's timing, not the
# page's: a check of the page sets overtaken_selection=1 to leave such a
# pair out of its count. A selection said after the field still counts.
overtaken_selection=0
counted_lines() {
    if [ "$overtaken_selection" = 1 ]; then
        since_mark | awk '{ line[NR] = $0 }
            END {
                for (i = 1; i <= NR; i++) {
                    if (i < NR && line[i + 1] == "selected") {
                        for (j = i + 2; j <= NR; j++)
                            if (index(line[j], " " line[i] " selected.") > 0) break
                        if (j <= NR) { i++; continue }
                    }
                    print line[i]
                }
            }'
    else
        since_mark
    fi
}

# The phrase is said once since the last key: on no other line. (A value
# cut short fails expect_spoken, which needs the whole phrase.)
expect_spoken_once() {
    expect_spoken "$1" "$2"
    quiet
    local times
    times=$(counted_lines | grep -cF -- "$1")
    [ "$times" -eq 1 ] || { since_mark | sed 's/^/  /'; fail "Orca said \"$1\" $times times ($2)"; }
}

# What Orca said since the last key, once it has fallen quiet, is the
# phrases given (after the first argument, which says what is checked), one
# line each in their order, and nothing else.
expect_only_spoken() {
    local what=$1 lines i
    shift
    quiet
    mapfile -t lines < <(since_mark)
    local same=$(($# == ${#lines[@]}))
    for ((i = 0; same && i < $#; i++)); do
        [[ "${lines[i]}" == *"${*:i+1:1}"* ]] || same=0
    done
    [ "$same" = 1 ] && return
    echo "said since the last key:"; since_mark | sed 's/^/  /'
    echo "expected only:"; printf '  %s\n' "$@"
    fail "Orca said more or other than expected ($what)"
}
