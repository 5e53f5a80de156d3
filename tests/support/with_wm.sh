#!/usr/bin/env bash
# Runs a command on the X server in DISPLAY under a window manager (openbox),
# as on a desktop: the window manager places and decorates the windows, gives
# the focus and closes a window on Alt+F4. Exits with the command's status.
set -euo pipefail
source "$(dirname "$0")/../../scripts/processes.sh"
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >/dev/null 2>&1 &
started $!
# The window manager is up once it has named itself on the root window.
for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
"$@"
