#!/usr/bin/env bash
# The C library's goals, in a Release build (build/release):
#   - per call, 36 nines through sebutangka_words against the C++ path it
#     wraps (SpellDigits, detail::AppendWords): at most 1.2 times (bench/bench_capi.cpp,
#     the median CPU time of five runs);
#   - size: no library more than 10% over the static core of BASE (default:
#     the last commit before the library), built with the same flags.
#   scripts/bench-library.sh [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-825795b}
build=build/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSEBUTANGKA_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_capi sebutangka_shared sebutangka_static -j 2 >/dev/null

echo "--- per call, 36 nines (CPU time)"
"$build/bench/bench_capi" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$work/bench.json" 2>/dev/null
python3 - "$work/bench.json" <<'PY'
import json, sys
rows = {b["run_name"]: b["cpu_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
c = rows["BM_CWords36Nines"]
for name in ("BM_CppSpellDigits36Nines", "BM_CppAppendWords36Nines"):
    print(f"sebutangka_words {c:.0f} ns, {name[6:]} {rows[name]:.0f} ns: {c / rows[name]:.2f}x")
PY

echo "--- library sizes (bytes), against the static core of $base"
mkdir -p "$work/base"
git archive "$base" src/core | tar -x -C "$work/base"
cat >"$work/base/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Base LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 17)
add_subdirectory(src/core)
CMAKE
cmake -S "$work/base" -B "$work/base/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/base/build" >/dev/null
base_core=$work/base/build/src/core/libsebutangka_core.a
code() { size -t "$1" | awk 'END { print $4 }'; } # text, data and bss
printf '%-28s %8s %8s\n' "" file code
printf '%-28s %8d %8d\n' "core of $base (.a)" "$(stat -c %s "$base_core")" "$(code "$base_core")"
for library in "$build/src/capi/libsebutangka.a" "$build/src/capi/libsebutangka.so.$(sed -n 's/^project(Sebutangka VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"; do
    file=$(stat -c %s "$library")
    printf '%-28s %8d %8d  (file %+.1f%%)\n' "${library##*/}" "$file" "$(code "$library")" \
        "$(awk -v new="$file" -v old="$(stat -c %s "$base_core")" 'BEGIN { print 100 * new / old - 100 }')"
done
