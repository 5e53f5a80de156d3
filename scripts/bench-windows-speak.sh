#!/usr/bin/env bash
# terbilang.exe --speak of 36 nines (71 words) under wine on a private
# PipeWire null sink, RUNS times (default 5), as scripts/bench-speak.sh does
# for the Linux tool:
#   - reading overhead: the wall time of `wine terbilang.exe --speak` over the
#     sum of the recordings, and wine's own start (a run of --version) apart;
#   - clean words and the gaps between words in a capture of the sink
#     (bench/speak_gaps of the Linux build).
#   scripts/bench-windows-speak.sh [EXE] [NATIVE_BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/windows/tree/src/cli/terbilang.exe}
build=${2:-build/test}
runs=${3:-5}
nines=999999999999999999999999999999999999
source scripts/wine-session.sh
work=$(mktemp -d)
on_exit rm -rf "$work"
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
start_sound_server "$work/sound"
start_wine_prefix

"$build/src/cli/terbilang" --wav "$work/reading.wav" "$nines"
total=$(soxi -D "$work/reading.wav")
for run in $(seq "$runs"); do
    pw-record -P '{ stream.capture.sink=true }' --target sebutangka_null --latency 20ms \
        --rate 22050 --channels 2 --format s16 - >"$work/capture.raw" &
    recorder=$!
    while [ ! -s "$work/capture.raw" ]; do sleep 0.05; done
    s=$(date +%s.%N)
    wine "$exe" --version >/dev/null
    m=$(date +%s.%N)
    wine "$exe" --speak "$nines"
    e=$(date +%s.%N)
    sleep 0.3
    kill -INT "$recorder"
    wait "$recorder" || true
    awk -v s="$s" -v m="$m" -v e="$e" -v t="$total" 'BEGIN {
        printf "run: --speak wall %.3f s for %.3f s of recordings: overhead %.3f", e - m, t, (e - m) / t
        printf " (wine start alone %.3f s)\n", m - s
    }'
    { "$build/bench/speak_gaps" "$work/capture.raw" "$nines" || true; } | sed "s/^/     /"
done
