#!/usr/bin/env bash
# Runs a command on a Wayland compositor of its own: weston with its desktop
# shell on the headless backend (pixman, no GPU, no X server, no XWayland),
# one output of the given size in pixels and scale. The command gets only
# WAYLAND_DISPLAY (no DISPLAY) and QT_QPA_PLATFORM=wayland, as a Wayland
# session starts a program, and may take the screen's picture with
# weston-screenshooter (weston runs with --debug for it). Weston is stopped
# with a bounded wait when the command ends, however it ends. Exits with the
# command's status.
#   with_weston.sh [--screen WxH] [--scale N] [--] command [args...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/processes.sh"

screen=1024x768
scale=1
while [ $# -gt 0 ]; do
    case "$1" in
    --screen) screen=$2 && shift 2 ;;
    --scale) scale=$2 && shift 2 ;;
    --) shift && break ;;
    *) break ;;
    esac
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
on_exit rm -rf "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=wayland-test
weston --backend=headless-backend.so --use-pixman --socket=$socket --debug \
    --width="${screen%x*}" --height="${screen#*x}" --scale="$scale" --idle-time=0 \
    --no-config >"$runtime/weston.log" 2>&1 &
started $!
deadline=$((SECONDS + 60))
until [ -S "$runtime/$socket" ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
        echo "$(basename "$0"): weston did not start within 60 s:" >&2
        tail -n 20 "$runtime/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done
unset DISPLAY
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland XDG_SESSION_TYPE=wayland
"$@"
