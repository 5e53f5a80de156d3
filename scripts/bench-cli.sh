#!/usr/bin/env bash
# Throughput of the command-line tool: 1,000,000 random numbers of 1 to 36
# digits from a file, output to /dev/null, in each output mode; then
# 1,000,000 bad lines (the same numbers with a letter in them), whose
# messages go to a file, against the good ones in the same mode. A bad line
# should cost about as much as a good one.
#   scripts/bench-cli.sh [path/to/terbilang]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/test/src/cli/terbilang}
count=1000000
input=$(mktemp /tmp/terbilang-bench.XXXXXX)
bad=$(mktemp /tmp/terbilang-bench-bad.XXXXXX)
errors=$(mktemp /tmp/terbilang-bench-errors.XXXXXX)
trap 'rm -f "$input" "$bad" "$errors"' EXIT

# Lengths uniform in 1..36, digits uniform; the same file every time (seeded).
awk -v n="$count" 'BEGIN {
    srand(20261212)
    for (i = 0; i < n; i++) {
        len = 1 + int(rand() * 36); s = ""
        for (j = 0; j < len; j++) s = s int(rand() * 10)
        print s
    }
}' >"$input"
# The same lines with an "x" after their first digit.
sed 's/^./&x/' "$input" >"$bad"
echo "input: $count numbers, $(wc -c <"$input") bytes"

# run LABEL FILE MODE...: times one run over FILE, messages to $errors.
run() {
    local label=$1 file=$2
    shift 2
    local start end
    start=$(date +%s.%N)
    "$tool" "$@" <"$file" >/dev/null 2>"$errors" || true
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" -v n="$count" -v m="$label" \
        'BEGIN { t = e - s; printf "%-12s %.3f s  %.2f million lines/s\n", m, t, n / t / 1e6 }'
}

for mode in "" --nominal --both; do
    run "${mode:-words}" "$input" $mode
done
run "bad lines" "$bad"
echo "messages: $(wc -l <"$errors") lines, $(wc -c <"$errors") bytes"
