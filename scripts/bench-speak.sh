#!/usr/bin/env bash
# Reading aloud on a private PipeWire null sink:
#   - reading overhead: wall time of `terbilang --speak` of 36 nines (71 words)
#     divided by the sum of the 71 recordings' durations (1.00 is the limit);
#   - the gaps between words (mean, spread, least, most), found in a capture
#     of what the sink played (bench/speak_gaps);
#   - first sound: from the call of PlayWordResource to its first sample
#     leaving the server, and from the start of `terbilang --speak 1` to its
#     first sample and from its last sample to the tool's end (tests'
#     first_sound program).
#   scripts/bench-speak.sh [BUILD_DIR]      (default build/test)
# The server runs with PipeWire's default settings, as on a user's desktop
# (a 48 kHz graph: the 22,050 Hz stream is resampled); FORCE_RATE=22050 runs
# the graph at the recordings' rate instead, a diagnostic setting no user
# has. The load average at the start is printed: other work on the machine
# counts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
tool=$build/src/cli/terbilang
first_sound=$build/tests/putarwav/first_sound
speak_gaps=$build/bench/speak_gaps
nines=999999999999999999999999999999999999

dir=/tmp/sebutangka-bench-$$
work=$(mktemp -d)
trap 'bash scripts/sound-server.sh stop "$dir"; rm -rf "$work"' EXIT
bash scripts/sound-server.sh start "$dir"
export XDG_RUNTIME_DIR=$dir PIPEWIRE_RUNTIME_DIR=$dir PULSE_SERVER=unix:$dir/pulse/native
if [ -n "${FORCE_RATE:-}" ]; then
    pw-metadata -n settings 0 clock.force-rate "$FORCE_RATE" >/dev/null
fi
echo "graph: ${FORCE_RATE:-default (PipeWire 48000)} Hz; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# The 71 recordings back to back: their total duration.
"$tool" --wav "$work/reading.wav" "$nines"
total=$(soxi -D "$work/reading.wav")

pw-record -P '{ stream.capture.sink=true }' --target sebutangka_null --latency 200ms \
    --rate 22050 --channels 2 --format s16 - >"$work/capture.raw" &
recorder=$!
sleep 0.5
start=$(date +%s.%N)
"$tool" --speak "$nines"
end=$(date +%s.%N)
sleep 0.3
kill -INT "$recorder"
wait "$recorder" || true

awk -v s="$start" -v e="$end" -v t="$total" 'BEGIN {
    wall = e - s
    printf "words: 71, recordings: %.3f s, --speak wall time: %.3f s\n", t, wall
    printf "reading overhead: %.3f (wall / recordings)\n", wall / t
}'
"$speak_gaps" "$work/capture.raw" "$nines"

if [ -x "$first_sound" ]; then
    "$first_sound" 10 | tail -n 1
    "$first_sound" 10 --tool "$tool" | tail -n 1
fi
