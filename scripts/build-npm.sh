#!/usr/bin/env bash
# Builds the npm package `sebutangka` into build/npm/ (or $1): the conversion
# library compiled to WebAssembly by Debian's emscripten behind its C
# interface (src/capi/sebutangka.h), the package's JavaScript (web/npm/), its
# TypeScript declarations and README, as the tree $1/package/ and packed by
# `npm pack` into $1/sebutangka-<its version>.tgz. scripts/build-web.sh builds the
# web page's core with it (--tree-only: the tree, no tarball). The same
# sources always give the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
tree_only=
if [ "${1:-}" = --tree-only ]; then
    tree_only=1
    shift
fi
out=${1:-build/npm}

# Debian's emscripten runs its JavaScript tools with the node on the PATH;
# they find their modules in Debian's node tree. Its system libraries come
# prebuilt in its own (frozen) cache.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
export SOURCE_DATE_EPOCH
for tool in emcc node npm; do
    command -v "$tool" >/dev/null || {
        echo "$0: $tool is missing (bash scripts/deps.sh test)" >&2
        exit 1
    }
done

version=$(sed -n 's/^project(Sebutangka VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
package=$out/package
rm -rf "$package" "$out/generated"
mkdir -p "$package" "$out/generated"
sed "s/@PROJECT_VERSION@/$version/" src/version.h.in >"$out/generated/sebutangka_version.h"

# The core: the C library over the core's sources, as the native programs
# link it, compiled to an ES module factory (sebutangka-core.mjs) that
# web/npm/load.mjs instantiates from sebutangka-core.wasm itself. The C
# functions exported are those the header declares. -O2, not -Oz: a call
# takes about a third of the time for 6 kB more (scripts/bench-npm.sh).
functions=$(sed -n 's/^SEBUTANGKA_API [^(]*\b\(sebutangka_[a-z_]*\)(.*/_\1/p' src/capi/sebutangka.h | sort -u | paste -sd,)
core_flags=(
    -std=c++17 -O2 -Wall -Wextra -Werror -Isrc -Isrc/capi "-I$out/generated"
    -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createSebutangkaCore -sENVIRONMENT=web
    -sFILESYSTEM=0 -sINITIAL_MEMORY=1048576 -sTOTAL_STACK=262144 -sALLOW_MEMORY_GROWTH=1
    "-sEXPORTED_FUNCTIONS=$functions,_malloc,_free"
)
emcc "${core_flags[@]}" src/core/*.cpp src/capi/sebutangka.cpp -o "$package/sebutangka-core.mjs"
rm -rf "$out/generated"

# Every number the header defines: "RUPIAH": 0x1, ..., "WORDS_MAX": 2048.
options=$(awk '$1 == "#define" && $2 ~ /^SEBUTANGKA_[A-Z_]+$/ {
    value = $3; gsub(/[()u]/, "", value)
    if (value ~ /^-?(0x[0-9A-Fa-f]+|[0-9]+)$/) { printf "%s\"%s\": %s", sep, substr($2, 12), value; sep = ", " }
}' src/capi/sebutangka.h)
sed "s|@SEBUTANGKA_OPTIONS@|{$options}|" web/npm/load.mjs >"$package/load.mjs"
# The same .wasm embedded in a module, in base64, for the main entry: esbuild
# and Rollup copy no file that `new URL(..., import.meta.url)` names, so a
# bundle that imports the package carries its core itself (30 kB gzipped
# against 23 kB for the separate .wasm, one request fewer).
{
    echo '// The core (sebutangka-core.wasm) embedded in base64, written by scripts/build-npm.sh.'
    echo "const Base64 = '$(base64 -w0 "$package/sebutangka-core.wasm")';"
    echo
    echo '/// The bytes of sebutangka-core.wasm.'
    echo 'export function embeddedCore() {'
    echo '  return Uint8Array.from(atob(Base64), (c) => c.charCodeAt(0));'
    echo '}'
} >"$package/sebutangka-core-embedded.mjs"
cp web/npm/sebutangka.mjs web/npm/sebutangka.d.ts web/npm/sebutangka.cjs web/npm/sebutangka.d.cts \
    web/npm/load.d.ts web/npm/README.md "$package/"
cp LICENSE "$package/"
# The package's version is its own (web/npm/package.json): its JavaScript
# interface changes on its own terms (2.0.0: number() gives a bigint or a
# DecimalNumber, recordings() an array); version() gives the core's release.
cp web/npm/package.json "$package/package.json"
npm_version=$(node -p 'require(process.argv[1]).version' "$PWD/web/npm/package.json")
[ -n "$tree_only" ] && exit 0

# npm pack stamps every file with a fixed date, so the tarball too is the
# same for the same sources.
rm -f "$out"/sebutangka-*.tgz
(cd "$package" && npm pack --pack-destination .. --loglevel=error >/dev/null)
echo "$out/sebutangka-$npm_version.tgz"
