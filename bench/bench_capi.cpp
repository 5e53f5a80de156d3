// The C interface's cost per call against the C++ path it wraps: 36 nines,
// the longest words there are, through sebutangka_words (shared library, as
// programs call it) and through SpellDigits and the writer under it that
// appends without allocating (detail::AppendWords).
//   build/release/bench/bench_capi   (scripts/bench-library.sh runs it)
#include "core/terbilang.h"
#include "sebutangka.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

const std::string ThirtySixNines(36, '9');

void BM_CWords36Nines(benchmark::State &state)
{
    char out[SEBUTANGKA_WORDS_MAX];
    for (auto _ : state) {
        int length =
            sebutangka_words(ThirtySixNines.data(), ThirtySixNines.size(), 0, out, sizeof out);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_CWords36Nines);

void BM_CppSpellDigits36Nines(benchmark::State &state)
{
    for (auto _ : state) {
        std::string words = terbilang::SpellDigits(terbilang::PrepareDigits(ThirtySixNines));
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_CppSpellDigits36Nines);

void BM_CppAppendWords36Nines(benchmark::State &state)
{
    std::string out;
    for (auto _ : state) {
        out.clear();
        terbilang::detail::AppendWords(out, ThirtySixNines);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_CppAppendWords36Nines);

} // namespace
