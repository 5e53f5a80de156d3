#!/usr/bin/env bash
# A synchronous reading of 36 nines through the window (offscreen) on a
# private PipeWire null sink: reading overhead (wall / recordings, 1.00 is the
# limit) and how soon the window repaints while the words play.
#   scripts/bench-reading.sh [BUILD_DIR]      (default build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}

dir=/tmp/sebutangka-bench-reading-$$
trap 'bash scripts/sound-server.sh stop "$dir"' EXIT
bash scripts/sound-server.sh start "$dir"
export XDG_RUNTIME_DIR=$dir PIPEWIRE_RUNTIME_DIR=$dir PULSE_SERVER=unix:$dir/pulse/native
QT_QPA_PLATFORM=offscreen "$build/bench/reading_bench"
