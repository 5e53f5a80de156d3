#!/usr/bin/env bash
# The web app's and the npm package's tests: builds the app twice (the builds
# must be identical), packs the npm package (scripts/build-npm.sh; the tests
# install its tarball into scratch projects) and builds the native driver and
# Python module of the differential test, installs the npm packages the tests use
# (playwright-core, which never downloads a browser: Debian's chromium is
# used; typescript), then runs every test under web/test with node's test
# runner.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/build-web.sh build/web >/dev/null
# The same sources give the same files: a second build is compared byte for byte.
bash scripts/build-web.sh build/web-again >/dev/null
if ! diff -r build/web build/web-again >/dev/null; then
    echo "$0: two builds of the web app differ:" >&2
    diff -rq build/web build/web-again >&2
    exit 1
fi
rm -rf build/web-again
tarball=$root/$(bash scripts/build-npm.sh build/npm)
# So is the npm package's tarball.
bash scripts/build-npm.sh build/npm-again >/dev/null
if ! cmp -s "$tarball" "build/npm-again/$(basename "$tarball")"; then
    echo "$0: two packs of the npm package differ" >&2
    exit 1
fi
rm -rf build/npm-again
cmake -S web/test/native -B build/web-native -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web-native -j 2 >/dev/null

cd web
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
SEBUTANGKA_NPM_TARBALL=$tarball SEBUTANGKA_NATIVE_DRIVER=$root/build/web-native/native_driver \
    SEBUTANGKA_PYTHON_DIR=$root/build/web-native/python node --test test/*.test.mjs
