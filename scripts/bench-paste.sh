#!/usr/bin/env bash
# The window's digit entry under large pastes, on Qt's offscreen platform:
#   - the time to filter a 1 MB paste (and to take 36 typed digits), by
#     QBENCHMARK; the goal: well under a second;
#   - one 50 MB paste: the time until the entry shows its result (goal: under
#     0.5 s) and the resident memory before, at its peak and after (goal:
#     back within 50 MB of before), and whether Undo still works.
#   scripts/bench-paste.sh [path/to/window_bench]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/test/tests/window/window_bench}
QT_QPA_PLATFORM=offscreen "$bench" 2>&1 | grep -E 'RESULT|msecs|Totals|FAIL'
