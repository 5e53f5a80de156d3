#!/usr/bin/env bash
# A synchronous reading of 36 nines through the window (offscreen) on a
# private PipeWire null sink: reading overhead (wall / recordings, 1.00 is the
# limit), the gaps between words, how soon the window repaints while the
# words play; then the threaded flood and its quit time.
#   scripts/bench-reading.sh [BUILD_DIR]      (default build/test)
# PipeWire's default settings (a 48 kHz graph), as on a user's desktop;
# FORCE_RATE=22050 runs the graph at the recordings' rate instead, a
# diagnostic setting. BUSY_LOOPS=2 runs two busy loops beside the reading.
# The graph's cycles are recorded beside the reading (scripts/graph-cycles.sh
# says how many came late), so that a word spoiled by the machine is told
# from one spoiled by the player.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}

dir=/tmp/sebutangka-bench-reading-$$
source scripts/processes.sh # the busy loops stopped at exit, then:
on_exit bash scripts/sound-server.sh stop "$dir"
bash scripts/sound-server.sh start "$dir"
export XDG_RUNTIME_DIR=$dir PIPEWIRE_RUNTIME_DIR=$dir PULSE_SERVER=unix:$dir/pulse/native
if [ -n "${FORCE_RATE:-}" ]; then
    pw-metadata -n settings 0 clock.force-rate "$FORCE_RATE" >/dev/null
fi
for _ in $(seq "${BUSY_LOOPS:-0}"); do
    sh -c 'while :; do :; done' &
    started $!
done
echo "graph: ${FORCE_RATE:-default (PipeWire 48000)} Hz; busy loops: ${BUSY_LOOPS:-0}; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# In the server's directory: pw-profiler leaves its plot scripts where it runs.
(cd "$dir" && exec pw-profiler -o cycles.log >/dev/null 2>&1) &
profiler=$!
started $profiler
QT_QPA_PLATFORM=offscreen "$build/bench/reading_bench"
stop_processes $profiler
bash scripts/graph-cycles.sh "$dir/cycles.log"
# Five quick clicks of "Baca" in the threaded mode (355 words at once on the
# one stream), then quitting: how long the quit takes.
QT_QPA_PLATFORM=offscreen "$build/tests/uutama/threaded_quit" --flood
