#!/usr/bin/env bash
# The program start on a real X server (run by support/with_x_server.sh): `sebutangka`
# opens one window titled "Sebutangka", 390 by 248, centred on the screen,
# with the application icon and the window class its desktop entry names.
#   program_test.sh path/to/sebutangka path/to/id.sebutangka.Sebutangka.desktop
set -euo pipefail
exe=$1
desktop=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export XDG_RUNTIME_DIR=$(mktemp -d)
QT_QPA_PLATFORM=xcb "$exe" &
pid=$!
source "$(dirname "$0")/../../scripts/processes.sh"
started $pid
on_exit rm -rf "$XDG_RUNTIME_DIR"

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Sebutangka$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled Sebutangka"

props=$(xprop -id "$window" WM_CLASS _NET_WM_ICON)
grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$props" || fail "no window icon"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
grep -q "^WM_CLASS(STRING) = .*\"$wm_class\"" <<<"$props" ||
    fail "window class is not $wm_class: $(grep WM_CLASS <<<"$props")"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 390 ] && [ "$HEIGHT" = 248 ] || fail "client area ${WIDTH}x$HEIGHT, not 390x248"
eval "$(xdotool getdisplaygeometry | awk '{ print "SCREEN_W=" $1 "; SCREEN_H=" $2 }')"
dx=$((X - (SCREEN_W - WIDTH) / 2))
dy=$((Y - (SCREEN_H - HEIGHT) / 2))
[ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] || fail "window at $X,$Y, not centred"
echo "PASS: window $window, ${WIDTH}x$HEIGHT at $X,$Y, class $wm_class, with icon"
