#!/usr/bin/env bash
# The window as a screen reader meets it, on a real accessibility bus: a
# private session D-Bus, at-spi2-core's bus launcher and registry, and the
# program with Qt's AT-SPI bridge switched on. accessibility_check.py reads
# the tree with pyatspi, presses "Terbilang" through its action and checks
# what a reader hears. Run on an X server of its own (Qt's bridge needs the X11
# platform). Every missing piece fails the test; nothing is skipped.
#   accessibility_test.sh path/to/sebutangka path/to/accessibility_check.py
set -euo pipefail
exe=$1
check=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The Debian Python that carries pyatspi, not whatever python3 is first on PATH.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "$launcher missing (install at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null || fail "pyatspi missing (install python3-pyatspi)"
command -v dbus-daemon >/dev/null || fail "dbus-daemon missing (install dbus)"
[ -n "${DISPLAY:-}" ] || fail "no X display: run under support/with_x_server.sh"

work=$(mktemp -d)
source "$(dirname "$0")/../../scripts/processes.sh"
on_exit rm -rf "$work"

export XDG_RUNTIME_DIR=$work/runtime
export HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"

# A session bus of our own.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/address" &
started $!
for _ in $(seq 100); do
    [ -s "$work/address" ] && break
    sleep 0.1
done
[ -s "$work/address" ] || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS

# The accessibility bus and its registry, started now rather than on demand.
"$launcher" --launch-immediately &
started $!
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || fail "the accessibility bus did not start"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$exe" >"$work/program.log" 2>&1 &
program=$!
started "$program"

if ! "$python" "$check" "$program"; then
    sed 's/^/    program: /' "$work/program.log" >&2
    fail "the accessibility check failed"
fi
kill -0 "$program" 2>/dev/null || fail "the program ended during the check"
echo "PASS: the window on the accessibility bus"
