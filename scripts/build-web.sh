#!/usr/bin/env bash
# Builds the web app into build/web/ (or $1): the conversion library compiled
# to WebAssembly by emscripten behind its C interface (src/capi/sebutangka.h)
# as the npm package loads it, the page, the
# recordings of res/words as mono 16-bit FLAC (lossless, a third of the WAV),
# the icons, the manifest and the
# service worker with its list of files. Everything in it is addressed by
# relative paths, so the directory can be put on any static host as it is.
# The same sources always give the same files, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/web}

# Tools that write a date write this one: the last commit's.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
export SOURCE_DATE_EPOCH

for tool in sox rsvg-convert node; do
    command -v "$tool" >/dev/null || {
        echo "$0: $tool is missing (bash scripts/deps.sh test)" >&2
        exit 1
    }
done

rm -rf "$out.tmp"
mkdir -p "$out.tmp/words" "$out.tmp/icons"

# The core: the npm package's tree (scripts/build-npm.sh), whose load.mjs
# the page imports; only the files it runs are copied.
bash scripts/build-npm.sh --tree-only "$out.tmp.npm"
cp "$out.tmp.npm"/package/{load.mjs,sebutangka-core.mjs,sebutangka-core.wasm} "$out.tmp/"
rm -rf "$out.tmp.npm"

cp web/app/index.html web/app/style.css web/app/app.js web/app/manifest.webmanifest "$out.tmp/"

# Recordings: mono 16-bit at their own rate, each FLAC at its strongest
# compression (sox's own encoder, the same bytes every time): every sample
# as recorded, about a third of the WAV's size, and decoded by every current
# browser's decodeAudioData. Without dither (-D), which is random and would
# make every build differ.
rate=
words=()
for wav in res/words/*.wav; do
    name=$(basename "$wav" .wav)
    this_rate=$(soxi -r "$wav")
    if [ -n "$rate" ] && [ "$this_rate" != "$rate" ]; then
        echo "$0: $wav is at $this_rate Hz, the others at $rate Hz" >&2
        exit 1
    fi
    rate=$this_rate
    sox -D "$wav" -b 16 -c 1 -C 8 "$out.tmp/words/$name.flac"
    words+=("$name")
done
{
    printf '{"sampleRate":%s,"words":[' "$rate"
    printf '"%s",' "${words[@]}" | sed 's/,$//'
    printf ']}\n'
} >"$out.tmp/words/words.json"

cp res/icons/sebutangka.svg "$out.tmp/icons/"
for size in 192 512; do # the sizes browsers ask of an installable app
    rsvg-convert -w "$size" -h "$size" res/icons/sebutangka.svg -o "$out.tmp/icons/sebutangka-$size.png"
done
# The maskable icon: the same drawing on a full square, inside the middle 80%
# that every mask keeps.
{
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 128 128">'
    echo '<rect width="128" height="128" fill="#ffffff"/>'
    sed -n '/<svg /,/<\/svg>/p' res/icons/sebutangka.svg |
        sed '1s/<svg [^>]*>/<svg x="24" y="24" width="80" height="80" viewBox="0 0 128 128">/'
    echo '</svg>'
} | rsvg-convert -w 512 -h 512 -o "$out.tmp/icons/sebutangka-maskable.png"

# The service worker, with every file and the hash of its content.
node web/worker-lists.mjs "$out.tmp" >/dev/null

rm -rf "$out"
mv "$out.tmp" "$out"
echo "$out"
