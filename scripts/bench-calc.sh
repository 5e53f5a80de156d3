#!/usr/bin/env bash
# The Calc extension's recalculation against Calc's own TEXT(): 100,000 cells
# each (bench/calc_bench.py), in a private headless office. Builds the
# extension first unless SEBUTANGKA_OXT names one.
#   bash scripts/bench-calc.sh [ROWS] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
export SEBUTANGKA_OXT=${SEBUTANGKA_OXT:-$(bash scripts/build-calc.sh)}
exec /usr/bin/python3 bench/calc_bench.py "$@"
