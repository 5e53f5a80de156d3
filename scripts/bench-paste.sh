#!/usr/bin/env bash
# The window's digit entry under large pastes:
#   - on Qt's offscreen platform, the time to filter a 1 MB paste (and to
#     take 36 typed digits), by QBENCHMARK; the goal: well under a second;
#   - one 50 MB paste from the application's own clipboard (offscreen), and
#     one from another program over X11 (Xvfb): the time until the entry
#     shows its result (goal: under 0.5 s), the resident memory before, at
#     its peak and after (goal: back within 50 MB of before), and whether
#     Undo still works.
#   scripts/bench-paste.sh [path/to/window_bench]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=$(realpath "${1:-build/test/tests/uutama/window_bench}")
QT_QPA_PLATFORM=offscreen "$bench" 2>&1 | grep -E 'RESULT|msecs|Totals|FAIL'

# Another program owns 50 MB on the X11 clipboard; the window pastes it.
bash tests/support/with_x_server.sh bash -c '
    set -euo pipefail
    bench=$1
    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$(mktemp -d)
    log=$XDG_RUNTIME_DIR/owner.log
    SEBUTANGKA_BENCH_OWN_CLIPBOARD_MB=50 "$bench" ownClipboard >"$log" 2>&1 &
    owner=$!
    trap "kill $owner 2>/dev/null || true; rm -rf $XDG_RUNTIME_DIR" EXIT
    for _ in $(seq 300); do
        grep -q "owning the clipboard" "$log" && break
        sleep 0.1
    done
    SEBUTANGKA_BENCH_EXTERNAL_CLIPBOARD=1 "$bench" pasteFromAnotherProgram 2>&1 |
        grep -E "RESULT|FAIL"
' bench-paste "$bench"
