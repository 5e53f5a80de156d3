#!/usr/bin/env bash
# Time the window's digit entry takes to filter a 1 MB paste (and to take 36
# typed digits), on Qt's offscreen platform. The goal: well under a second.
#   scripts/bench-paste.sh [path/to/window_bench]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/test/tests/window/window_bench}
QT_QPA_PLATFORM=offscreen "$bench" 2>&1 | grep -E 'RESULT|msecs|Totals'
