#!/usr/bin/env bash
# The window on Wayland itself, not through XWayland, run under
# support/with_weston.sh (a weston of the test's own, no X server): the
# program started with only WAYLAND_DISPLAY, as a Wayland session starts it,
# must stay up and draw its window: weston's own screenshots before and
# after must differ by at least the window's client area.
#   wayland_test.sh path/to/sebutangka
set -uo pipefail
exe=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
source "$(dirname "$0")/../../scripts/processes.sh"
on_exit rm -rf "$work"

# wait_for SECONDS COMMAND...: polls COMMAND until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# shot NAME: a screenshot of the whole output as $work/NAME.png.
shot() {
    local dir=$work/shots
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && weston-screenshooter) >/dev/null 2>&1 || return 1
    local file
    file=$(ls "$dir"/*.png 2>/dev/null | head -n 1)
    [ -n "$file" ] && mv "$file" "$work/$1.png"
}
# The desktop shell draws its panel and background a moment after the socket
# is there; wait until two shots agree.
settled() {
    shot before && shot again &&
        [ "$(compare -metric AE "$work/before.png" "$work/again.png" null: 2>&1)" = 0 ]
}
wait_for 60 settled || fail "weston's screen did not settle"

env -u QT_QPA_PLATFORM "$exe" >"$work/app.log" 2>&1 &
app_pid=$!
started $app_pid

# The window's client area, 390 by 248, is drawn (its decorations add more).
client_area=$((390 * 248))
drawn() {
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"
    shot after || return 1
    changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
    [ "${changed%%.*}" -ge "$client_area" ] 2>/dev/null
}
wait_for 60 drawn || fail "no window drawn on weston (pixels changed: ${changed:-none}); $(cat "$work/app.log")"
grep -qi 'xcb\|could not' "$work/app.log" && fail "the program complained: $(cat "$work/app.log")"
echo "PASS: the window drew $changed pixels on weston, with only WAYLAND_DISPLAY"
