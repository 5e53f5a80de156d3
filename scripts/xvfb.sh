# A private X server (Xvfb, this machine only) on a display it picks itself
# (-displayfd): it takes the first number whose lock file it can create, so
# servers started at the same moment never share one. Sourced:
#   start_xvfb LOG [XVFB OPTION...]
# starts it (the options default to a 1024x768 screen) with its output in
# LOG, sets XVFB_PID for the caller to stop it, and exports DISPLAY once the
# server accepts connections. Fails, with the server's output, if it has not
# started within 60 s (a loaded machine can take seconds).
# shellcheck shell=bash

start_xvfb() {
    local log=$1 displayfd display=
    shift
    [ $# -gt 0 ] || set -- -screen 0 1024x768x24
    exec {displayfd}<> <(:)
    # -noreset: by default an X server starts over when its last client
    # leaves, dropping a client that connects meanwhile (a test's program
    # while a probe such as xdotool comes and goes).
    Xvfb -displayfd "$displayfd" "$@" -nolisten tcp -noreset >"$log" 2>&1 &
    XVFB_PID=$!
    read -r -t 60 -u "$displayfd" display || true
    exec {displayfd}<&-
    if [ -z "$display" ]; then
        echo "$(basename "$0"): Xvfb did not start within 60 s:" >&2
        cat "$log" >&2
        return 1
    fi
    export DISPLAY=:$display
}
