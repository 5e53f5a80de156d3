#!/usr/bin/env bash
# The npm package's goals (web/bench/npm.mjs): per call in Node at most 5 µs
# for 36 nines, and import and instantiate in at most 30 ms, measured on the
# packed tarball installed into a scratch project.
#   scripts/bench-npm.sh
set -euo pipefail
cd "$(dirname "$0")/.."
SEBUTANGKA_NPM_TARBALL=$PWD/$(bash scripts/build-npm.sh build/npm) node web/bench/npm.mjs
