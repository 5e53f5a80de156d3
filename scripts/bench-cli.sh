#!/usr/bin/env bash
# Throughput of the command-line tool: 1,000,000 random numbers of 1 to 36
# digits from a file, output to /dev/null, in each output mode.
#   scripts/bench-cli.sh [path/to/terbilang]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/test/src/cli/terbilang}
count=1000000
input=$(mktemp /tmp/terbilang-bench.XXXXXX)
trap 'rm -f "$input"' EXIT

# Lengths uniform in 1..36, digits uniform; the same file every time (seeded).
awk -v n="$count" 'BEGIN {
    srand(20261212)
    for (i = 0; i < n; i++) {
        len = 1 + int(rand() * 36); s = ""
        for (j = 0; j < len; j++) s = s int(rand() * 10)
        print s
    }
}' >"$input"
echo "input: $count numbers, $(wc -c <"$input") bytes"

for mode in "" --nominal --both; do
    start=$(date +%s.%N)
    "$tool" $mode <"$input" >/dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" -v n="$count" -v m="${mode:-words}" \
        'BEGIN { t = e - s; printf "%-10s %.3f s  %.2f million numbers/s\n", m, t, n / t / 1e6 }'
done
