#!/usr/bin/env bash
# Builds the web app and serves it on 127.0.0.1, printing the address.
#   bash scripts/web.sh [PORT]      (default 8080; 0 picks a free port)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v node >/dev/null || {
    echo "$0: node is missing (bash scripts/deps.sh test)" >&2
    exit 1
}
bash scripts/build-web.sh build/web >/dev/null
exec node web/server.mjs build/web "${1:-8080}"
