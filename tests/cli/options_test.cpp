// The command line read into what it asks for: which arguments are options
// and which amounts, option values in any letter case, and the usage errors.
#include "cli/options.h"
#include "support/table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using cli::Action;
using cli::Output;
using terbilang::LetterCase;

// amounts is compared for every row. message is checked only when the expected action is
// UsageError, so other rows leave it empty.
struct OptionsRow : table::Row
{
    std::vector<const char *> args;
    Action action;
    std::vector<std::string_view> amounts; // Convert: the amounts
    std::string message;                   // UsageError: "where: reason"
};

using ReadCommandTest = table::Test<OptionsRow>;

// The program name is put in front as argv[0], so rows list only the real arguments. The strings
// are literals, so any views into them stay valid after the local argv vector is gone.
cli::Command Read(const std::vector<const char *> &args)
{
    std::vector<const char *> argv{"terbilang"};
    argv.insert(argv.end(), args.begin(), args.end());
    return cli::ReadCommand(static_cast<int>(argv.size()), argv.data());
}

TEST_P(ReadCommandTest, TellsOptionsFromAmounts)
{
    const OptionsRow &row = GetParam();
    const cli::Command command = Read(row.args);
    // where and reason are printed on failure, to show why an unexpected UsageError came back.
    EXPECT_EQ(command.action, row.action) << command.where << ": " << command.reason;
    // Rows for Help, Version and UsageError expect no amounts at all.
    EXPECT_EQ(command.amounts, row.amounts);
    if (row.action == Action::UsageError) {
        EXPECT_EQ(command.where + ": " + command.reason, row.message);
    }
}

// A minus followed by a digit, by Rp in either letter case, or by nothing is an amount, while
// "-v", "-n" and "-h" are options. "--" makes every later argument an amount. Help wins even over
// a later unknown option, but any option after the first amount is an error, even "-h". The "5"
// after "-n" is not taken as its value.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadCommandTest,
    testing::Values(
        OptionsRow{"NoArguments", {}, Action::Convert, {}, ""},
        OptionsRow{"Amounts", {"5", "1.000"}, Action::Convert, {"5", "1.000"}, ""},
        OptionsRow{"NegativeAmount", {"-5", "-1.500"}, Action::Convert, {"-5", "-1.500"}, ""},
        OptionsRow{"MinusBeforeRp", {"-Rp 5", "-rp5"}, Action::Convert, {"-Rp 5", "-rp5"}, ""},
        OptionsRow{"LoneMinusIsAnAmount", {"-"}, Action::Convert, {"-"}, ""},
        OptionsRow{"DoubleDashEndsOptions",
                   {"--", "--rupiah", "-v"},
                   Action::Convert,
                   {"--rupiah", "-v"},
                   ""},
        OptionsRow{"Help", {"--rupiah", "--help", "--bogus"}, Action::Help, {}, ""},
        OptionsRow{"ShortHelp", {"-h"}, Action::Help, {}, ""},
        OptionsRow{"Version", {"--version"}, Action::Version, {}, ""},
        OptionsRow{"UnknownLongOption",
                   {"--frobnicate", "5"},
                   Action::UsageError,
                   {},
                   "pilihan tidak dikenal: --frobnicate"},
        OptionsRow{
            "UnknownShortOption", {"-v"}, Action::UsageError, {}, "pilihan tidak dikenal: -v"},
        OptionsRow{"UnknownShortOptionWithValue",
                   {"-n", "5"},
                   Action::UsageError,
                   {},
                   "pilihan tidak dikenal: -n"},
        OptionsRow{"OptionAfterAnAmount",
                   {"5", "--rupiah"},
                   Action::UsageError,
                   {},
                   "--rupiah: pilihan harus ditulis sebelum JUMLAH"},
        OptionsRow{"ShortOptionAfterAnAmount",
                   {"5", "-h"},
                   Action::UsageError,
                   {},
                   "-h: pilihan harus ditulis sebelum JUMLAH"}),
    table::RowName());

// Repeating the same mode is allowed, while two different modes conflict and both are named. --wav
// takes the next argument as its file, "-" included, accepts it only once and needs exactly one
// amount. Some options are refused together with a mode. An unknown --ordinal value is reported
// with the accepted ones listed. With --check, both the number and the words are amounts.
INSTANTIATE_TEST_SUITE_P(
    Modes, ReadCommandTest,
    testing::Values(
        OptionsRow{"SameModeTwice", {"--both", "--both"}, Action::Convert, {}, ""},
        OptionsRow{"TwoModes",
                   {"--nominal", "--both"},
                   Action::UsageError,
                   {},
                   "mode bertentangan: --nominal dan --both"},
        OptionsRow{"WavToStandardOutput", {"--wav", "-", "7"}, Action::Convert, {"7"}, ""},
        OptionsRow{
            "WavWithoutFile", {"--wav"}, Action::UsageError, {}, "--wav: nama berkas tidak ada"},
        OptionsRow{"WavTwice",
                   {"--wav", "a", "--wav", "b", "7"},
                   Action::UsageError,
                   {},
                   "--wav: hanya satu berkas"},
        OptionsRow{"WavWithoutAmount",
                   {"--wav", "a.wav"},
                   Action::UsageError,
                   {},
                   "--wav: butuh tepat satu JUMLAH"},
        OptionsRow{"WavTwoAmounts",
                   {"--wav", "a.wav", "1", "2"},
                   Action::UsageError,
                   {},
                   "--wav: butuh tepat satu JUMLAH"},
        OptionsRow{
            "SpeakWithoutAmount", {"--speak"}, Action::UsageError, {}, "--speak: JUMLAH tidak ada"},
        OptionsRow{"StandardWithNominal",
                   {"--nominal", "--standard"},
                   Action::UsageError,
                   {},
                   "--standard: tidak berlaku untuk --nominal"},
        OptionsRow{"Check", {"--check", "5", "Lima"}, Action::Convert, {"5", "Lima"}, ""},
        OptionsRow{"CheckWithOrdinal",
                   {"--check", "--ordinal", "5", "Lima"},
                   Action::UsageError,
                   {},
                   "--ordinal: tidak berlaku untuk --check"},
        OptionsRow{"UnknownOrdinal",
                   {"--ordinal=kedua", "5"},
                   Action::UsageError,
                   {},
                   "--ordinal: nilai tidak dikenal 'kedua' (ke, pertama, short)"},
        OptionsRow{"OrdinalWithWav",
                   {"--wav", "a.wav", "--ordinal", "5"},
                   Action::UsageError,
                   {},
                   "--ordinal: tidak berlaku untuk --wav"},
        OptionsRow{"CaseWithSpeak",
                   {"--speak", "--case", "lower", "5"},
                   Action::UsageError,
                   {},
                   "--case: tidak berlaku untuk --speak"}),
    table::RowName());

struct CaseRow : table::Row
{
    std::vector<const char *> args;
    LetterCase letterCase;
};

using LetterCaseTest = table::Test<CaseRow>;

// ASSERT stops the test, so the letter case is never read from a command that failed to parse.
TEST_P(LetterCaseTest, TakesTheValueInAnyLetterCase)
{
    const cli::Command command = Read(GetParam().args);
    ASSERT_EQ(command.action, Action::Convert) << command.where << ": " << command.reason;
    EXPECT_EQ(command.settings.spell.letterCase, GetParam().letterCase);
}

// Without --case the spelling is Title. The value is accepted in any letter case and as either
// "--case value" or "--case=value". The same value written twice in different cases is not a
// conflict.
INSTANTIATE_TEST_SUITE_P(
    Values, LetterCaseTest,
    testing::Values(
        CaseRow{"Default", {}, LetterCase::Title},
        CaseRow{"Lower", {"--case", "lower"}, LetterCase::Lower},
        CaseRow{"Upper", {"--case", "UPPER"}, LetterCase::Upper},
        CaseRow{"SentenceWithEquals", {"--case=Sentence"}, LetterCase::Sentence},
        CaseRow{"SameTwiceInOtherCases", {"--case", "title", "--case=TITLE"}, LetterCase::Title}),
    table::RowName());

TEST(LetterCase, UnknownOrConflictingValuesAreUsageErrors)
{
    const cli::Command unknown = Read({"--case", "shout"});
    EXPECT_EQ(unknown.action, Action::UsageError);
    // The unknown value is quoted as typed, followed by the accepted values.
    EXPECT_EQ(unknown.reason, "nilai tidak dikenal 'shout' (title, lower, upper, sentence)");
    const cli::Command conflicting = Read({"--case", "Upper", "--case", "lower"});
    EXPECT_EQ(conflicting.action, Action::UsageError);
    // Conflicting values are quoted as the user typed them, here "Upper" and "lower", even though
    // letter case is otherwise ignored.
    EXPECT_EQ(conflicting.reason, "bertentangan: Upper dan lower");
    const cli::Command missing = Read({"--case"});
    EXPECT_EQ(missing.action, Action::UsageError);
    // Only where is checked for a missing value; the reason is left unchecked.
    EXPECT_EQ(missing.where, "--case");
}

TEST(Settings, OptionsSetTheSpelling)
{
    // The options combine: --both sets the output, while --rupiah and --standard each set their
    // own flag in the spelling settings.
    const cli::Command command = Read({"--both", "--rupiah", "--standard", "1"});
    ASSERT_EQ(command.action, Action::Convert);
    EXPECT_EQ(command.settings.output, Output::Both);
    EXPECT_TRUE(command.settings.spell.rupiah);
    EXPECT_TRUE(command.settings.spell.standardSpelling);
}

} // namespace
