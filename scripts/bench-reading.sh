#!/usr/bin/env bash
# A synchronous reading of 36 nines through the window (offscreen) on a
# private PipeWire null sink: reading overhead (wall / recordings, 1.00 is the
# limit), the gaps between words, how soon the window repaints while the
# words play; then the threaded flood and its quit time.
#   scripts/bench-reading.sh [BUILD_DIR]      (default build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}

dir=/tmp/sebutangka-bench-reading-$$
trap 'bash scripts/sound-server.sh stop "$dir"' EXIT
bash scripts/sound-server.sh start "$dir"
export XDG_RUNTIME_DIR=$dir PIPEWIRE_RUNTIME_DIR=$dir PULSE_SERVER=unix:$dir/pulse/native
QT_QPA_PLATFORM=offscreen "$build/bench/reading_bench"
# Five quick clicks of "Baca" in the threaded mode (355 words at once on the
# one stream), then quitting: how long the quit takes.
QT_QPA_PLATFORM=offscreen "$build/tests/uutama/threaded_quit" --flood
