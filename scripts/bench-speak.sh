#!/usr/bin/env bash
# Reading aloud on a private PipeWire null sink:
#   - reading overhead: wall time of `terbilang --speak` of 36 nines (71 words)
#     divided by the sum of the 71 recordings' durations (1.00 is the limit);
#   - mean gap between words, from a capture of what the sink played;
#   - first sound: from the call of PlayWordResource to its first sample
#     leaving the server (tests' first_sound program).
#   scripts/bench-speak.sh [BUILD_DIR]      (default build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
tool=$build/src/cli/terbilang
first_sound=$build/tests/sound/first_sound
nines=999999999999999999999999999999999999

dir=/tmp/sebutangka-bench-$$
work=$(mktemp -d)
trap 'bash scripts/sound-server.sh stop "$dir"; rm -rf "$work"' EXIT
bash scripts/sound-server.sh start "$dir"
export XDG_RUNTIME_DIR=$dir PIPEWIRE_RUNTIME_DIR=$dir PULSE_SERVER=unix:$dir/pulse/native

# The 71 recordings back to back: their total duration.
"$tool" --wav "$work/reading.wav" "$nines"
total=$(soxi -D "$work/reading.wav")

pw-record -P '{ stream.capture.sink=true }' --target sebutangka_null --rate 22050 \
    --channels 2 --format s16 "$work/capture.wav" &
recorder=$!
sleep 0.5
start=$(date +%s.%N)
"$tool" --speak "$nines"
end=$(date +%s.%N)
sleep 0.3
kill -INT "$recorder"
wait "$recorder" || true

# Sound from its first to its last audible sample, in the capture and in the
# recordings back to back; the difference is spread over the 70 gaps.
audible() {
    sox "$1" -n silence 1 0.005 0.3% reverse silence 1 0.005 0.3% reverse stat 2>&1 |
        awk '/^Length/ { print $3 }'
}
awk -v s="$start" -v e="$end" -v t="$total" -v c="$(audible "$work/capture.wav")" \
    -v r="$(audible "$work/reading.wav")" 'BEGIN {
    wall = e - s
    printf "words: 71, recordings: %.3f s, --speak wall time: %.3f s\n", t, wall
    printf "reading overhead: %.3f (wall / recordings)\n", wall / t
    printf "mean gap between words: %.1f ms\n", (c - r) / 70 * 1000
}'

if [ -x "$first_sound" ]; then
    "$first_sound" 10 | tail -n 1
fi
