#!/usr/bin/env bash
# Takes the README's screenshots of the web app, at a phone's size (360 px
# wide) and a desktop's, with Debian's chromium: docs/web-phone.png and
# docs/web-desktop.png.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/build-web.sh build/web >/dev/null
cd web
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node bench/screenshots.mjs "$root/docs"
