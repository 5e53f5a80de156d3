#!/usr/bin/env bash
# The sound server stalled (SIGSTOP on pipewire-pulse) for 40 s in the middle
# of a reading, then let go on (SIGCONT):
#   - `terbilang --speak` of 36 nines: when it exits after the stall began,
#     with which status and message; then `terbilang --speak 7` afterwards;
#   - the window's synchronous reading of 36 nines: when each word ended, the
#     reading's wall time, and the note the window shows afterwards.
#   scripts/bench-stall.sh [BUILD_DIR] [STALL_SECONDS]   (build/test, 40)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
stall=${2:-40}
tool=$build/src/cli/terbilang
nines=999999999999999999999999999999999999

dir=/tmp/sebutangka-bench-stall-$$
trap 'kill -CONT "$(cat "$dir/pipewire-pulse.pid")" 2>/dev/null || true; bash scripts/sound-server.sh stop "$dir"' EXIT
bash scripts/sound-server.sh start "$dir"
export XDG_RUNTIME_DIR=$dir PIPEWIRE_RUNTIME_DIR=$dir PULSE_SERVER=unix:$dir/pulse/native
pulse=$(cat "$dir/pipewire-pulse.pid")

echo "== terbilang --speak, server stalled ${stall} s from 1.5 s into the reading"
"$tool" --speak "$nines" 2>"$dir/speak.err" &
speaker=$!
sleep 1.5
kill -STOP "$pulse"
stopped=$(date +%s.%N)
status=0
wait "$speaker" || status=$?
exited=$(date +%s.%N)
awk -v a="$stopped" -v b="$exited" -v s="$status" \
    'BEGIN { printf "exited %.2f s after the stall began, status %d\n", b - a, s }'
cat "$dir/speak.err"
left=$(awk -v a="$stopped" -v b="$(date +%s.%N)" -v s="$stall" 'BEGIN { d = s - (b - a); print (d > 0 ? d : 0) }')
sleep "$left"
kill -CONT "$pulse"
start=$(date +%s.%N)
status=0
"$tool" --speak 7 || status=$?
awk -v a="$start" -v b="$(date +%s.%N)" -v s="$status" \
    'BEGIN { printf "after SIGCONT: terbilang --speak 7 took %.2f s, status %d\n", b - a, s }'

echo "== the window's reading, server stalled ${stall} s from 3 s into it"
(
    sleep 3
    kill -STOP "$pulse"
    sleep "$stall"
    kill -CONT "$pulse"
) &
QT_QPA_PLATFORM=offscreen "$build/bench/reading_bench" --log-words
wait
