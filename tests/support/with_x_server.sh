#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, this machine only), and
# stops the server with a bounded wait when the command ends, however it
# ends. Exits with the command's status.
#   with_x_server.sh [--screen WxH] [--] command [args...]
# The server picks its own display number (scripts/xvfb.sh), so tests
# started at the same moment never share one.
set -euo pipefail
source "$(dirname "$0")/../../scripts/processes.sh"
source "$(dirname "$0")/../../scripts/xvfb.sh"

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
up=0
start_xvfb "$log" -screen 0 "${screen}x24" -dpi 96 && up=1
started "$XVFB_PID"
[ $up = 1 ] || exit 1
"$@"
