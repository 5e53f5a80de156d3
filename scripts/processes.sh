# The background processes of a script (a test's servers, buses, the program
# under test), stopped with a bounded wait when the script exits, however it
# exits: a grace period after SIGTERM, then SIGKILL. Sourced:
#   source scripts/processes.sh
#   some_server & started $!     stopped at exit, the newest first
#   on_exit rm -rf "$work"       run at exit, after the processes are stopped
#   stop_processes PID...        stop these now, with the same bounded wait
# STOP_GRACE (seconds, 5) is the grace period. The helper owns the EXIT trap:
# a script adds what it needs done at exit with on_exit, not with its own
# trap. Whatever the processes started in turn is the reaper's
# (scripts/reaper.py), which the tests and the test command run under.

STOP_GRACE=${STOP_GRACE:-5}
_started_pids=()
_exit_commands=()

started() { _started_pids+=("$@"); }

on_exit() { _exit_commands+=("$(printf '%q ' "$@")"); }

# Whether process $1 still runs (an ended child of this shell not yet waited
# for is a zombie, and kill -0 would still find it).
_running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

stop_processes() {
    local pid pids=() waited=0
    for pid in "$@"; do
        [ -n "$pid" ] && _running "$pid" && pids+=("$pid")
    done
    [ ${#pids[@]} -gt 0 ] || return 0
    kill -TERM "${pids[@]}" 2>/dev/null || true
    kill -CONT "${pids[@]}" 2>/dev/null || true # one stopped with SIGSTOP too
    while [ $waited -lt $((STOP_GRACE * 10)) ]; do
        local alive=0
        for pid in "${pids[@]}"; do
            _running "$pid" && alive=1 && break
        done
        [ $alive = 0 ] && break
        sleep 0.1
        waited=$((waited + 1))
    done
    for pid in "${pids[@]}"; do
        if _running "$pid"; then
            echo "$(basename "$0"): process $pid ($(cat "/proc/$pid/comm" 2>/dev/null)) did not end within ${STOP_GRACE} s of SIGTERM: SIGKILL" >&2
            kill -KILL "$pid" 2>/dev/null || true
        fi
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true # immediate: ended, or not this shell's child
    done
    return 0
}

# Stops the started processes, the newest first (the program before the
# servers it talks to), all within one grace period.
stop_started() {
    local i newest_first=()
    for ((i = ${#_started_pids[@]} - 1; i >= 0; i--)); do
        newest_first+=("${_started_pids[i]}")
    done
    _started_pids=()
    stop_processes "${newest_first[@]}"
}

_at_exit() {
    local status=$? command
    set +e
    stop_started
    for command in "${_exit_commands[@]}"; do
        eval "$command"
    done
    return $status
}
trap _at_exit EXIT
