#!/usr/bin/env bash
# A private, headless sound server for the tests: PipeWire with its PulseAudio
# front end and one null sink, under its own XDG_RUNTIME_DIR, so that several
# build trees can run their sound tests at the same time.
#
#   scripts/sound-server.sh start DIR   start it; DIR is the runtime directory
#   scripts/sound-server.sh stop DIR    stop it and remove DIR
#   scripts/sound-server.sh restart-pulse DIR
#                                       kill its PulseAudio front end, the
#                                       process clients talk to, and start a
#                                       new one: a server restart as its
#                                       clients meet it, without the wait for
#                                       the rest of the server to start
#
# Clients reach it with XDG_RUNTIME_DIR=DIR (PulseAudio clients also with
# PULSE_SERVER=unix:DIR/pulse/native). The sink is called "sebutangka_null";
# record what it plays with
#   pw-record -P '{ stream.capture.sink=true }' --target sebutangka_null FILE
set -euo pipefail

sink=sebutangka_null
action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop|restart-pulse DIR" >&2
    exit 2
fi

stop() {
    if [ -d "$dir" ]; then
        # Newest first: the PulseAudio front end and the session manager
        # before the server they talk to, the bus last.
        for name in pipewire-pulse wireplumber pipewire dbus; do
            if [ -f "$dir/$name.pid" ]; then
                kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
            fi
        done
        for name in pipewire-pulse wireplumber pipewire dbus; do
            if [ -f "$dir/$name.pid" ]; then
                pid=$(cat "$dir/$name.pid")
                for _ in $(seq 50); do
                    kill -0 "$pid" 2>/dev/null || break
                    sleep 0.1
                done
                kill -9 "$pid" 2>/dev/null || true
            fi
        done
        rm -rf "$dir"
    fi
}

# Runs "$@" in the background with its output in DIR/NAME.log, pid in NAME.pid.
spawn() { # name, command...
    local name=$1
    shift
    "$@" >"$dir/$name.log" 2>&1 &
    echo $! >"$dir/$name.pid"
}

# Waits up to 10 s for "$@" to succeed.
await() {
    for _ in $(seq 100); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "$0: timed out waiting for: $*" >&2
    return 1
}

# The environment of the server's processes and of its clients.
server_environment() {
    export XDG_RUNTIME_DIR=$dir
    export PIPEWIRE_RUNTIME_DIR=$dir
    export PULSE_RUNTIME_PATH=$dir/pulse
    export PULSE_SERVER=unix:$dir/pulse/native
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/bus
    unset PIPEWIRE_REMOTE
}

restart_pulse() {
    server_environment
    local pid
    pid=$(cat "$dir/pipewire-pulse.pid")
    kill -KILL "$pid"
    await sh -c "! kill -0 $pid"
    rm -f "$dir/pulse/native"
    spawn pipewire-pulse pipewire-pulse
    await test -S "$dir/pulse/native"
}

start() {
    stop
    mkdir -p "$dir"
    chmod 700 "$dir"
    server_environment

    spawn dbus dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/bus"
    await test -S "$dir/bus"

    spawn pipewire pipewire
    await test -S "$dir/pipewire-0"
    spawn wireplumber wireplumber
    spawn pipewire-pulse pipewire-pulse
    await test -S "$dir/pulse/native"

    pw-cli create-node adapter "{ factory.name=support.null-audio-sink node.name=$sink \
        node.description=$sink media.class=Audio/Sink object.linger=true \
        audio.position=[FL FR] }" >"$dir/sink.log" 2>&1
    # The session manager makes the only sink the default one.
    await sh -c "pactl info | grep -q 'Default Sink: $sink'"
}

case "$action" in
start)
    if ! start; then
        stop
        exit 1
    fi
    ;;
stop) stop ;;
restart-pulse) restart_pulse ;;
*)
    echo "usage: $0 start|stop|restart-pulse DIR" >&2
    exit 2
    ;;
esac
