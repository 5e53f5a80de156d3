#!/usr/bin/env bash
# Compares what libsebutangka.so exports with the checked-in listing, the
# Debian symbols file src/capi/sebutangka.symbols, so that a change of the
# interface is a decision and never an accident:
#   - the SONAME is libsebutangka.so.<major>;
#   - the C interface (nodes SEBUTANGKA_1, SEBUTANGKA_1.1, ...) is exactly
#     the listed symbols, each in its node;
#   - everything else exported is the core's C++ (terbilang::) in this
#     release's private node, as the listing's (symver) line names it.
#   check_abi.sh LIBRARY SYMBOLS_FILE VERSION
set -euo pipefail
library=$1 symbols=$2 version=$3

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = "libsebutangka.so.${version%%.*}" ] || fail "SONAME is '$soname'"
[ "$(head -n 1 "$symbols" | cut -d' ' -f1)" = "$soname" ] ||
    fail "$symbols is for $(head -n 1 "$symbols" | cut -d' ' -f1), the library is $soname"

# A version node itself shows without a version: NODE stands for NODE@@NODE.
exported=$(nm -D --defined-only "$library" | awk '{ print ($3 ~ /@/ ? $3 : $3 "@@" $3) }' | sort)
listed=$(sed -n 's/^ \([^ (][^ ]*@[^ ]*\) .*/\1/p' "$symbols" | sort)
interface='@SEBUTANGKA_1(\.[0-9]+)?$'
public=$(grep -E "$interface" <<<"$exported" | sed 's/@@/@/')
if [ "$public" != "$listed" ]; then
    fail "the C interface differs from $symbols (< listed, > exported):"
    diff <(echo "$listed") <(echo "$public") || true
fi

private_node=SEBUTANGKA_PRIVATE_$version
grep -q "^ (symver)$private_node " "$symbols" ||
    fail "$symbols does not name this release's private node $private_node"
others=$(grep -vE "$interface" <<<"$exported" | grep -vx "$private_node@@$private_node" || true)
while read -r symbol; do
    [ -n "$symbol" ] || continue
    name=${symbol%@@*} node=${symbol##*@@}
    [ "$node" = "$private_node" ] || fail "$symbol: exported outside the interface's nodes"
    [[ $(c++filt <<<"$name") == terbilang::* ]] || fail "$symbol: not the core's C++"
done <<<"$others"

if [ "$failures" -ne 0 ]; then
    echo "abi: $failures check(s) failed"
    exit 1
fi
echo "abi: $(wc -l <<<"$public") interface symbols as listed, $(wc -l <<<"$others") private ones of the core"
