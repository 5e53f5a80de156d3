# A private session for Windows programs under wine: an X server (Xvfb) and
# its window manager (openbox), a sound server with its null sink
# (scripts/sound-server.sh) and a wine prefix, each started on request, all
# on this machine only, and all stopped when the script exits, however it
# exits: wine's programs and its server first, then the window manager and
# the X server (with the bounded wait of scripts/processes.sh), then the
# sound server. Sourced, after which:
#   start_x_server [LOG]       Xvfb on a display of its choosing; exports
#                              DISPLAY (LOG: the server's output, /dev/null)
#   start_window_manager       openbox on that display
#   start_sound_server DIR     the sound server in runtime directory DIR;
#                              exports XDG_RUNTIME_DIR, PIPEWIRE_RUNTIME_DIR
#                              and PULSE_SERVER for its clients
#   start_wine_prefix [LOG]    makes the prefix $WINEPREFIX (LOG: wineboot's
#                              output, /dev/null) and keeps its wineserver up
#                              between programs until the exit
# What the script adds with on_exit (processes.sh) runs after all this is
# stopped, so `on_exit rm -rf "$work"` may remove the prefix and DIR.
# shellcheck shell=bash

_session_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# processes.sh owns the EXIT trap; sourced once, whoever sources it first.
declare -F on_exit >/dev/null || source "$_session_scripts/processes.sh"
source "$_session_scripts/xvfb.sh"

_session_xvfb=
_session_wm=
_session_sound=
_session_wine=

start_x_server() {
    local up=0
    start_xvfb "${1:-/dev/null}" && up=1
    _session_xvfb=$XVFB_PID
    [ $up = 1 ]
}

start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    _session_wm=$!
}

start_sound_server() {
    _session_sound=$1
    bash "$_session_scripts/sound-server.sh" start "$_session_sound"
    export XDG_RUNTIME_DIR=$_session_sound PIPEWIRE_RUNTIME_DIR=$_session_sound
    export PULSE_SERVER=unix:$_session_sound/pulse/native
}

start_wine_prefix() {
    local log=${1:-/dev/null}
    _session_wine=1
    # The prefix's first start takes the longest.
    timeout 300 wine wineboot --init >"$log" 2>&1
    timeout 60 wineserver -w || true
    # The server stays up between programs (-p) until the exit ends it; the
    # first program after it also starts the prefix's services.
    wineserver -p >/dev/null 2>&1 </dev/null
}

_stop_session() {
    # wineserver -k ends every program of the prefix and the server itself.
    if [ -n "$_session_wine" ] && [ -d "${WINEPREFIX:-}" ]; then
        timeout 20 wineserver -k 2>/dev/null || true
        timeout 20 wineserver -w 2>/dev/null || true
    fi
    stop_processes "$_session_wm" "$_session_xvfb"
    if [ -n "$_session_sound" ]; then
        bash "$_session_scripts/sound-server.sh" stop "$_session_sound" || true
    fi
}
on_exit _stop_session
