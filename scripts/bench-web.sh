#!/usr/bin/env bash
# Measures the web app (web/bench/bench.mjs): gapless reading offline and in
# real time on a private PipeWire null sink (chromium plays through its
# PulseAudio front end), keystroke to result, cold first visit, transfer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/build-web.sh build/web >/dev/null
(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

sound=$(mktemp -d)
rmdir "$sound"
trap 'bash "$root/scripts/sound-server.sh" stop "$sound"' EXIT
bash scripts/sound-server.sh start "$sound"
export XDG_RUNTIME_DIR=$sound PULSE_SERVER=unix:$sound/pulse/native
cd web && node bench/bench.mjs
