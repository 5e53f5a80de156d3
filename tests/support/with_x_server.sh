#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, this machine only), and
# stops the server with a bounded wait when the command ends, however it
# ends. Exits with the command's status.
#   with_x_server.sh [--screen WxH] [--] command [args...]
# The server picks its own display number (-displayfd): it takes the first
# one whose lock file it can create, so servers started at the same moment
# never share a number, and DISPLAY is set only once the server accepts
# connections.
set -euo pipefail
source "$(dirname "$0")/../../scripts/processes.sh"

screen=1024x768
case "${1:-}" in
--screen)
    screen=$2
    shift 2
    ;;
esac
[ "${1:-}" != -- ] || shift

log=$(mktemp)
on_exit rm -f "$log"
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 "${screen}x24" -dpi 96 -nolisten tcp >"$log" 2>&1 &
started $!
# Generous: a loaded machine can take seconds to start a server.
display=
read -r -t 60 -u "$displayfd" display || true
exec {displayfd}<&-
if [ -z "$display" ]; then
    echo "$(basename "$0"): Xvfb did not start within 60 s:" >&2
    cat "$log" >&2
    exit 1
fi
export DISPLAY=:$display
"$@"
