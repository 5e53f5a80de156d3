#!/usr/bin/env bash
# Reading aloud while the machine is busy: `terbilang --speak` of 36 nines
# (71 words) on a private PipeWire null sink, with two busy loops running
# (one for each of two cores), RUNS times. For each run: how many words came
# out clean (bench/speak_gaps: every 20 ms piece of the word matching its
# recording's waveform), the reading overhead (wall time / the recordings'
# total length) and the gaps between words. The load average at the start is
# printed too: other programs on the machine count.
#   scripts/bench-load.sh [BUILD_DIR] [RUNS] [BUSY_LOOPS]   (build/test, 5, 2)
# TOOL=path/to/terbilang measures another build of the tool; PLAYER=paplay
# plays the tool's WAV file of the same reading with paplay instead, the
# yardstick of what the server itself does under the same load.
#
# The server runs with PipeWire's default settings, as on a user's desktop
# (a 48 kHz graph; bench/gaps.h allows for the fraction of a frame the two
# resamplings shift a word by); FORCE_RATE=22050 runs the graph at the
# recordings' rate instead, a diagnostic setting no user has. The capture
# keeps 200 ms of latency: a 20 ms capture drops frames of its own on a busy
# machine (paplay's reading then counts broken words too).
# The graph's cycles are recorded beside each run (scripts/graph-cycles.sh
# says how many came late), so that a word spoiled by the machine is told
# from one spoiled by the player.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
runs=${2:-5}
loops=${3:-2}
tool=${TOOL:-$build/src/cli/terbilang}
speak_gaps=$build/bench/speak_gaps
nines=999999999999999999999999999999999999

dir=/tmp/sebutangka-bench-load-$$
work=$(mktemp -d)
source scripts/processes.sh # the busy loops stopped at exit, then:
on_exit bash scripts/sound-server.sh stop "$dir"
on_exit rm -rf "$work"
bash scripts/sound-server.sh start "$dir"
export XDG_RUNTIME_DIR=$dir PIPEWIRE_RUNTIME_DIR=$dir PULSE_SERVER=unix:$dir/pulse/native
if [ -n "${FORCE_RATE:-}" ]; then
    pw-metadata -n settings 0 clock.force-rate "$FORCE_RATE" >/dev/null
fi

"$tool" --wav "$work/reading.wav" "$nines"
total=$(soxi -D "$work/reading.wav")

for _ in $(seq "$loops"); do
    bash -c 'while :; do :; done' &
    started $!
done
echo "tool: $tool${PLAYER:+ (playing its WAV with $PLAYER)}; graph: ${FORCE_RATE:-default (PipeWire 48000)} Hz; busy loops: $loops; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

for run in $(seq "$runs"); do
    pw-record -P '{ stream.capture.sink=true }' --target sebutangka_null --latency 200ms \
        --rate 22050 --channels 2 --format s16 - >"$work/capture.raw" &
    recorder=$!
    (cd "$dir" && exec pw-profiler -o cycles.log >/dev/null 2>&1) &
    profiler=$!
    started "$profiler"
    sleep 0.5
    start=$(date +%s.%N)
    status=0
    case ${PLAYER:-} in
    paplay) paplay "$work/reading.wav" || status=$? ;;
    *) "$tool" --speak "$nines" || status=$? ;;
    esac
    end=$(date +%s.%N)
    sleep 0.3
    kill -INT "$recorder"
    wait "$recorder" || true
    stop_processes "$profiler"
    awk -v r="$run" -v s="$start" -v e="$end" -v t="$total" -v x="$status" 'BEGIN {
        printf "run %d: exit %d, overhead %.3f (wall / recordings)\n", r, x, (e - s) / t
    }'
    "$speak_gaps" "$work/capture.raw" "$nines" || true
    bash scripts/graph-cycles.sh "$dir/cycles.log"
done
