# Sourced by the build scripts: `quietly COMMAND...` runs a step with its
# chatter appended to the file named by $log, and shows the log's end and
# stops the script when the step fails.
quietly() {
    if ! "$@" >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "$0: failed: $*" >&2
        exit 1
    fi
}
