#!/usr/bin/env bash
# The README's receipt screenshot: builds the Calc extension, makes the
# kuitansi template (docs/kuitansi.ods) in a private headless office with it,
# prints its page to PDF there and turns that into docs/calc-kuitansi.png
# (pdftoppm, then trimmed with ImageMagick).
#   bash scripts/screenshot-calc.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export SEBUTANGKA_OXT=${SEBUTANGKA_OXT:-$(bash scripts/build-calc.sh)}
for tool in pdftoppm convert; do
    command -v "$tool" >/dev/null || {
        echo "$0: $tool is missing (bash scripts/deps.sh test)" >&2
        exit 1
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 scripts/kuitansi.py docs/kuitansi.ods "$work/kuitansi.pdf"
pdftoppm -png -r 110 -singlefile "$work/kuitansi.pdf" "$work/page"
convert "$work/page.png" -trim +repage -bordercolor white -border 24 -strip docs/calc-kuitansi.png
echo docs/calc-kuitansi.png
