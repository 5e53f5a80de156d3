#!/usr/bin/env bash
# scripts/reaper.py and scripts/processes.sh, which every test that starts
# processes relies on to leave nothing behind: each row runs a command under
# the reaper (or a script using the helper) and checks its exit status, what
# it said, how long it took, and that no process it started is left. Each
# row's processes carry a marker of their own in their command line, so they
# are found wherever they went.
#   reaper_test.sh path/to/reaper.py path/to/processes.sh
set -uo pipefail
reaper=$1
helper=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
work=$(mktemp -d)
trap 'pkill -KILL -f "sebutangka-reaper-row-$$-" 2>/dev/null; rm -rf "$work"' EXIT

# row NAME EXPECTED_STATUS MAX_SECONDS EXPECTED_TEXT SCRIPT [REAPER OPTIONS...]:
# runs the bash SCRIPT (MARK in it is the row's marker) under the reaper.
# MAX_SECONDS is generous (a loaded machine): it tells a bounded wait from
# one that waits for the 300 s sleeps.
row() {
    local name=$1 expected=$2 max=$3 text=$4 script=$5
    shift 5
    local mark="sebutangka-reaper-row-$$-$name"
    script=${script//MARK/$mark}
    text=${text//MARK/$mark}
    local start=$SECONDS status
    python3 -S "$reaper" --grace 1 "$@" -- bash -c "$script" >"$work/out" 2>&1
    status=$?
    local took=$((SECONDS - start))
    [ "$status" = "$expected" ] || fail "$name: status $status, not $expected: $(cat "$work/out")"
    [ "$took" -le "$max" ] || fail "$name: took $took s, more than $max"
    [ -z "$text" ] || grep -qF -- "$text" "$work/out" || fail "$name: '$text' not said: $(cat "$work/out")"
    sleep 0.2
    if pgrep -f "$mark" >/dev/null; then
        fail "$name: left running: $(pgrep -af "$mark")"
    fi
}

# A forked-away daemon (its own session, its parent gone) is found and named.
row daemon 0 60 "sleep 300 MARK" \
    'setsid bash -c "exec -a \"sleep 300 MARK\" sleep 300 &" </dev/null >/dev/null 2>&1; sleep 0.3'
# --strict makes a left process an error; the command's own failure stays.
row strict 1 60 "left processes running" \
    'setsid bash -c "exec -a \"sleep 300 MARK\" sleep 300 &" </dev/null >/dev/null 2>&1; sleep 0.3' \
    --strict
row status 3 60 "" 'exit 3' --strict
# A process that ignores SIGTERM gets SIGKILL after the grace; one stopped
# with SIGSTOP is stopped too.
row ignores_term 0 60 "MARK" \
    '(trap "" TERM; exec -a "sleep 300 MARK" sleep 300) & sleep 0.3'
row stopped 0 60 "MARK" \
    'bash -c "kill -STOP \$\$; exec -a \"sleep 300 MARK\" sleep 300" & sleep 0.3'
# At the deadline the command gets SIGTERM first, so its exit trap runs.
row deadline 124 60 "trap ran" \
    'trap "echo trap ran" EXIT; exec -a "sleep 300 MARK" sleep 300 & sleep 300' --deadline 1
row deadline_ignored 124 60 "did not end within 1 s" \
    'trap "" TERM; exec -a "sleep 300 MARK" sleep 300' --deadline 1

# The helper: a script that fails with a process that ignores SIGTERM still
# ends within the grace and removes its files; its exit status is kept.
mark="sebutangka-reaper-row-$$-helper"
start=$SECONDS
STOP_GRACE=1 bash -c '
    set -euo pipefail
    source "$1"
    mkdir "$2/scratch"
    on_exit rm -rf "$2/scratch"
    (trap "" TERM; exec -a "sleep 300 $3" sleep 300) & started $!
    sleep 300 & started $!
    sleep 0.3
    false' helper "$helper" "$work" "$mark" >"$work/out" 2>&1
status=$?
[ "$status" = 1 ] || fail "helper: status $status, not 1"
[ $((SECONDS - start)) -le 60 ] || fail "helper: took $((SECONDS - start)) s"
[ ! -e "$work/scratch" ] || fail "helper: on_exit did not run"
grep -q "did not end within 1 s" "$work/out" || fail "helper: the SIGKILL not said: $(cat "$work/out")"
sleep 0.2
pgrep -f "$mark" >/dev/null && fail "helper: left running: $(pgrep -af "$mark")"

if [ "$failures" -ne 0 ]; then
    echo "reaper test: $failures check(s) failed"
    exit 1
fi
echo "PASS: the reaper and the helper stop what was started"
