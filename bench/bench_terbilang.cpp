// The conversion's hot path: 36 nines is the longest words text there is.
//   build/test/bench/bench_terbilang
#include "core/amount.h"
#include "core/fromwords.h"
#include "core/terbilang.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

const std::string ThirtySixNines(36, '9');

void BM_SpellDigitsOfPrepared36Nines(benchmark::State &state)
{
    for (auto _ : state) {
        std::string words = terbilang::SpellDigits(terbilang::PrepareDigits(ThirtySixNines));
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_SpellDigitsOfPrepared36Nines);

void BM_FormatNominal36Nines(benchmark::State &state)
{
    for (auto _ : state) {
        std::string nominal = terbilang::FormatNominal(ThirtySixNines);
        benchmark::DoNotOptimize(nominal);
    }
}
BENCHMARK(BM_FormatNominal36Nines);

// What the command-line tool does per line: into a reused buffer.
void BM_AppendWords36NinesReusedBuffer(benchmark::State &state)
{
    std::string out;
    for (auto _ : state) {
        out.clear();
        terbilang::detail::AppendWords(out, ThirtySixNines);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AppendWords36NinesReusedBuffer);

void BM_SpellDigitsOfPreparedSevenDigits(benchmark::State &state)
{
    const std::string million = "1234567";
    for (auto _ : state) {
        std::string words = terbilang::SpellDigits(terbilang::PrepareDigits(million));
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_SpellDigitsOfPreparedSevenDigits);

// An invoice amount from text to words in rupiah: parsing, spelling, casing.
void BM_ParseAndSpellRupiahAmount(benchmark::State &state)
{
    const std::string text = "Rp 999.999.999.999.999.999.999.999.999.999.999.999,99";
    const terbilang::SpellOptions options{true, true, terbilang::LetterCase::Sentence};
    for (auto _ : state) {
        const terbilang::AmountParse parse = terbilang::ParseAmount(text);
        std::string words = terbilang::SpellAmount(*parse.amount, options);
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_ParseAndSpellRupiahAmount);

// The words of 36 nines read back into an amount, as a receipt check does.
void BM_ParseWords36Nines(benchmark::State &state)
{
    const std::string words =
        terbilang::SpellAmount(*terbilang::ParseAmount(ThirtySixNines).amount, {});
    for (auto _ : state) {
        const terbilang::AmountParse parse = terbilang::ParseWords(words);
        benchmark::DoNotOptimize(parse.amount->whole.data());
    }
}
BENCHMARK(BM_ParseWords36Nines);

// An integer of the widest standard type to words, through its digits.
void BM_SpellAmountOfLongLong(benchmark::State &state)
{
    const long long value = -9223372036854775807LL;
    for (auto _ : state) {
        std::string words = terbilang::SpellAmount(value);
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_SpellAmountOfLongLong);

void BM_SplitWords36Nines(benchmark::State &state)
{
    const std::string words = terbilang::SpellDigits(ThirtySixNines);
    for (auto _ : state) {
        auto split = terbilang::SplitWords(words);
        benchmark::DoNotOptimize(split.data());
    }
}
BENCHMARK(BM_SplitWords36Nines);

} // namespace
