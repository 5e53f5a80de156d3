// Words back to an amount: what SpellAmount() writes reads back as the same
// amount, in any letter case and spelling; a wrong word is named where it is.
#include "core/amount.h"
#include "core/fromwords.h"
#include "core/terbilang.h"
#include "support/table.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using terbilang::AmountProblem;
using terbilang::LetterCase;
using terbilang::SpellOptions;

// One row that must be read: the words passed to ParseWords, then the sign, whole digits and
// decimal digits the parsed amount must hold. The leading string of each row initializes the
// table::Row base, and table::RowName() turns it into the test name.
struct ReadRow : table::Row
{
    std::string words;
    bool negative;
    // Significant digits only, or "0" when the whole part is zero, as in OnlySen and
    // RupiahWithoutSen.
    std::string whole;
    // Decimal digits as spoken, keeping zeros at either end ("Nol Koma Nol Lima Nol" gives "050"),
    // or empty when there is no Koma or Sen part. Sen come back as two digits, so "Lima Sen" gives
    // "05".
    std::string decimals;
};

using ParseWordsTest = table::Test<ReadRow>;

TEST_P(ParseWordsTest, ReadsTheAmount)
{
    const ReadRow &row = GetParam();
    const terbilang::AmountParse parse = terbilang::ParseWords(row.words);
    // ASSERT rather than EXPECT: a failed parse leaves amount empty, and the dereferences below
    // must not run. The streamed description puts the problem into the failure message.
    ASSERT_TRUE(parse.ok()) << terbilang::DescribeAmountProblem(parse);
    EXPECT_EQ(parse.amount->negative, row.negative);
    EXPECT_EQ(parse.amount->whole, row.whole);
    EXPECT_EQ(parse.amount->decimals, row.decimals);
}

// Rows cover the spellings the reader accepts: Seribu and Satu Ribu, Milyar and Miliar, any letter
// case, and skipped scales. Desiliun followed directly by Seribu leaves 29 zeros between the two
// ones. Largest is the 36-digit maximum.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseWordsTest,
    testing::Values(
        ReadRow{"Receipt", "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen", false, "1500000",
                "50"},
        ReadRow{"AnyLetterCase", "sATU juta LIMA ratus ribu rupiah", false, "1500000", ""},
        ReadRow{"Seribu", "Seribu", false, "1000", ""},
        ReadRow{"SatuRibu", "Satu Ribu", false, "1000", ""},
        ReadRow{"SatuRatus", "Satu Ratus Satu", false, "101", ""},
        ReadRow{"Milyar", "Dua Milyar Lima", false, "2000000005", ""},
        ReadRow{"Miliar", "DUA MILIAR LIMA", false, "2000000005", ""},
        ReadRow{"Zero", "Nol", false, "0", ""},
        ReadRow{"Teens", "Dua Belas Ribu Sebelas", false, "12011", ""},
        ReadRow{"SkippedScales", "Satu Desiliun Seribu", false, "1" + std::string(29, '0') + "1000",
                ""},
        ReadRow{"Largest",
                "Sembilan Ratus Sembilan Puluh Sembilan Desiliun Sembilan Ratus Sembilan Puluh "
                "Sembilan Noniliun Sembilan Ratus Sembilan Puluh Sembilan Oktiliun Sembilan Ratus "
                "Sembilan Puluh Sembilan Septiliun Sembilan Ratus Sembilan Puluh Sembilan "
                "Sekstiliun Sembilan Ratus Sembilan Puluh Sembilan Kuintiliun Sembilan Ratus "
                "Sembilan Puluh Sembilan Kuadriliun Sembilan Ratus Sembilan Puluh Sembilan "
                "Triliun Sembilan Ratus Sembilan Puluh Sembilan Milyar Sembilan Ratus Sembilan "
                "Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh Sembilan Ribu Sembilan Ratus "
                "Sembilan Puluh Sembilan",
                false, std::string(36, '9'), ""},
        ReadRow{"Decimals", "Minus Tiga Koma Satu Empat", true, "3", "14"},
        ReadRow{"DecimalZeros", "Nol Koma Nol Lima Nol", false, "0", "050"},
        ReadRow{"OnlySen", "Tujuh Puluh Lima Sen", false, "0", "75"},
        ReadRow{"SenAreTwoDigits", "Seribu Rupiah Lima Sen", false, "1000", "05"},
        ReadRow{"RupiahWithoutSen", "Nol Rupiah", false, "0", ""},
        ReadRow{"OtherBlanks", "  Satu\xC2\xA0Juta\t\tDua \xE2\x80\xAF", false, "1000002", ""}),
    table::RowName());

// A text that must be refused, the problem kind, and the exact message DescribeAmountProblem gives
// for it.
struct RefuseRow : table::Row
{
    std::string words;
    AmountProblem problem;
    std::string message;
};

using ParseWordsRefuseTest = table::Test<RefuseRow>;

TEST_P(ParseWordsRefuseTest, NamesTheWordAndWhereItIs)
{
    const RefuseRow &row = GetParam();
    const terbilang::AmountParse parse = terbilang::ParseWords(row.words);
    EXPECT_EQ(parse.problem, row.problem);
    // A refused parse carries no partial amount.
    EXPECT_FALSE(parse.amount.has_value());
    EXPECT_EQ(terbilang::DescribeAmountProblem(parse), row.message);
}

// Positions are 1-based: in "Satu Juta Lma Ratus" 'Lma' starts at the 11th character. For
// EndsTooEarly the position is one past the last character, so "Minus" (5 characters) reports 6
// and "Seribu Rupiah Lima" (18) reports 19. HundredSen blames 'Sen' at 23, after the value
// Seratus.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseWordsRefuseTest,
    testing::Values(
        RefuseRow{"Empty", " \t", AmountProblem::Empty, "kosong"},
        RefuseRow{"Misspelt", "Satu Juta Lma Ratus", AmountProblem::UnknownWord,
                  "kata tidak dikenal pada posisi 11 ('Lma')"},
        RefuseRow{"Digits", "Satu 500", AmountProblem::UnknownWord,
                  "kata tidak dikenal pada posisi 6 ('500')"},
        // Positions count characters, not bytes.
        RefuseRow{"PositionInCharacters", "Satu\xC2\xA0Juta Éna", AmountProblem::UnknownWord,
                  "kata tidak dikenal pada posisi 11 ('Éna')"},
        RefuseRow{"LongWordQuotedShort", std::string(1000, 'x'), AmountProblem::UnknownWord,
                  "kata tidak dikenal pada posisi 1 ('" + std::string(40, 'x') + "\xE2\x80\xA6')"},
        RefuseRow{"RisingScales", "Dua Ribu Tiga Juta", AmountProblem::MisplacedWord,
                  "kata salah tempat pada posisi 15 ('Juta')"},
        RefuseRow{"TwoNumbers", "Lima Tiga", AmountProblem::MisplacedWord,
                  "kata salah tempat pada posisi 6 ('Tiga')"},
        RefuseRow{"SatuBelas", "Satu Belas", AmountProblem::MisplacedWord,
                  "kata salah tempat pada posisi 6 ('Belas')"},
        RefuseRow{"SatuPuluh", "Satu Puluh", AmountProblem::MisplacedWord,
                  "kata salah tempat pada posisi 6 ('Puluh')"},
        RefuseRow{"SeribuTwice", "Seribu Seribu", AmountProblem::MisplacedWord,
                  "kata salah tempat pada posisi 8 ('Seribu')"},
        RefuseRow{"ZeroInside", "Dua Ribu Nol", AmountProblem::MisplacedWord,
                  "kata salah tempat pada posisi 10 ('Nol')"},
        RefuseRow{"HundredSen", "Seribu Rupiah Seratus Sen", AmountProblem::MisplacedWord,
                  "kata salah tempat pada posisi 23 ('Sen')"},
        RefuseRow{"RupiahFirst", "Rupiah Lima", AmountProblem::MisplacedWord,
                  "kata salah tempat pada posisi 1 ('Rupiah')"},
        RefuseRow{"SenThenRupiah", "Lima Sen Rupiah", AmountProblem::MisplacedWord,
                  "kata salah tempat pada posisi 10 ('Rupiah')"},
        RefuseRow{"MinusAlone", "Minus", AmountProblem::EndsTooEarly,
                  "terputus pada posisi 6, diharapkan kata bilangan"},
        RefuseRow{"KomaAtTheEnd", "Dua Puluh Koma", AmountProblem::EndsTooEarly,
                  "terputus pada posisi 15, diharapkan kata angka Nol sampai Sembilan"},
        RefuseRow{"KomaThenTens", "Satu Koma Dua Puluh", AmountProblem::MisplacedWord,
                  "kata salah tempat pada posisi 15 ('Puluh')"},
        RefuseRow{"SenMissing", "Seribu Rupiah Lima", AmountProblem::EndsTooEarly,
                  "terputus pada posisi 19, diharapkan kata Sen"},
        RefuseRow{"TooManyDecimals",
                  "Nol Koma" +
                      [] {
                          // Appends " Satu" 37 times, which is one decimal digit more than the 36
                          // named in the message.
                          std::string words;
                          for (int i = 0; i < 37; ++i) {
                              words += " Satu";
                          }
                          return words;
                      }(),
                  AmountProblem::TooManyDecimals, "lebih dari 36 angka desimal"}),
    table::RowName());

// The rows show what SameValue ignores: trailing decimal zeros, a negative zero, dot grouping, an
// Rp prefix and a ",-" ending. It still tells 1,5 from 1,05, -1 from 1, and 10 from 1.
TEST(SameValue, ComparesNumbersNotWritings)
{
    // Dereferences without checking ok(), so every text given here must parse.
    const auto amount = [](const char *text) {
        return *terbilang::ParseAmount(text).amount;
    };
    EXPECT_TRUE(terbilang::SameValue(amount("1,5"), amount("Rp 1,50")));
    EXPECT_TRUE(terbilang::SameValue(amount("-0"), amount("0,00")));
    EXPECT_TRUE(terbilang::SameValue(amount("1.500.000,-"), amount("1500000")));
    EXPECT_FALSE(terbilang::SameValue(amount("1,5"), amount("1,05")));
    EXPECT_FALSE(terbilang::SameValue(amount("-1"), amount("1")));
    EXPECT_FALSE(terbilang::SameValue(amount("10"), amount("1")));
    // The check an accountant makes: the words on a receipt and its amount.
    EXPECT_TRUE(terbilang::SameValue(
        *terbilang::ParseWords("Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen").amount,
        amount("Rp 1.500.000,50")));
    // Without Ribu these words read 1.000.500, which must not match 1.500.000.
    EXPECT_FALSE(terbilang::SameValue(*terbilang::ParseWords("Satu Juta Lima Ratus Rupiah").amount,
                                      amount("1.500.000")));
}

// Every amount the speller says reads back as the same amount, with every
// option: the words and the reader agree everywhere, not only in the rows.
TEST(WordsProperty, EverySpelledAmountReadsBackAsItself)
{
    // The fixed seed draws the same 5000 amounts on every run, so a failure reproduces.
    std::mt19937_64 rng(20261213);
    std::uniform_int_distribution<std::size_t> length(1, terbilang::MaxDigits);
    std::uniform_int_distribution<std::size_t> decimalsLength(0, 4);
    // Weights of 6 for zero and 3 for one, out of 15, make empty groups and value-1 forms such as
    // Seribu frequent.
    std::discrete_distribution<int> digit({6, 3, 1, 1, 1, 1, 1, 1, 1, 1});
    std::bernoulli_distribution coin(0.5);
    const auto digits = [&](std::size_t n) {
        std::string text(n, '0');
        for (char &c : text) {
            c = static_cast<char>('0' + digit(rng));
        }
        return text;
    };
    const LetterCase cases[] = {LetterCase::Title, LetterCase::Lower, LetterCase::Upper,
                                LetterCase::Sentence};
    for (int i = 0; i < 5000; ++i) {
        // The whole part is 1 to MaxDigits digits and may be negative. Leading zeros are possible,
        // since the first digit is drawn like the others.
        std::string text = (coin(rng) ? "-" : "") + digits(length(rng));
        const std::size_t decimals = decimalsLength(rng);
        if (decimals > 0) {
            text += "," + digits(decimals);
        }
        for (const bool rupiah : {false, true}) {
            // The letter case cycles with i, so each of the four cases is used for 1250 amounts.
            // The second option is drawn at random for each pass.
            const SpellOptions options{rupiah, coin(rng), cases[i % 4]};
            const terbilang::AmountParse parse = terbilang::ParseAmount(text, options);
            // ParseAmount may refuse only a rupiah amount with more decimals than sen can hold.
            // Any other refusal stops the test and shows the text.
            if (!parse.ok()) {
                ASSERT_TRUE(rupiah && decimals > terbilang::MaxSenDigits) << text;
                continue;
            }
            // Round trip: spell the parsed amount, read the words back, compare the values, then
            // spell the read-back amount again.
            const std::string words = terbilang::SpellAmount(*parse.amount, options);
            SCOPED_TRACE(text + " -> " + words);
            const terbilang::AmountParse back = terbilang::ParseWords(words);
            ASSERT_TRUE(back.ok()) << terbilang::DescribeAmountProblem(back);
            // In rupiah a third decimal is refused and the sen are two.
            ASSERT_TRUE(terbilang::SameValue(*back.amount, *parse.amount));
            // Spelling the read-back amount must give the same words, so reading loses nothing
            // that changes the spelling.
            ASSERT_EQ(terbilang::SpellAmount(*back.amount, options), words);
        }
    }
}

} // namespace
