/*
 * Runs the command-line tool as a child process and checks its standard output, standard error and
 * exit status against expectations. Most cases are CliRow rows that feed one parameterised test,
 * grouped into suites for arguments, standard input, amount forms, line ends, ordinals, --check
 * and option conflicts. The remaining tests cover the one-line usage error and the help text
 * checked against the man page's SYNOPSIS. They also drive a live Process through standard input,
 * reading each answer before writing the next line, and use /bin/sh redirections to make reads and
 * writes fail.
 */
#include "support/process.h"
#include "support/table.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::Finished;
using testsupport::Process;
using testsupport::RunProcess;

// One run of the tool. The leading string of each row initialises the table::Row base, and the
// fields below give the arguments, the bytes sent to standard input, the exact expected standard
// output, the error fragments and the exit status.
struct CliRow : table::Row
{
    // Passed to the tool as they are; an empty vector makes the tool read its amounts from
    // standard input instead.
    std::vector<std::string> args;
    std::string input;
    // Compared byte for byte, so the empty line that stands in for a refused amount is checked
    // too.
    std::string out;
    std::vector<std::string> errLines; // each must appear in standard error
    // As the rows use it: 0 when every amount was read, 1 when an amount was refused or input or
    // output failed, 2 for a usage error.
    int status;
};

using CliTest = table::Test<CliRow>;

// Output and status are checked exactly, but each error line only as a substring, so a row may
// leave out the "terbilang: " prefix or the hint that follows a message.
TEST_P(CliTest, PrintsOneLinePerNumber)
{
    const CliRow &row = GetParam();
    // An empty input string gives the tool an empty standard input, which the "NoInput" row
    // expects to produce no output and status 0.
    const Finished done = RunProcess(TERBILANG_EXE, row.args, row.input);
    EXPECT_EQ(done.out, row.out);
    // Standard error is streamed on failure, so a wrong status shows the message that explains it.
    EXPECT_EQ(done.status, row.status) << done.err;
    for (const std::string &line : row.errLines) {
        EXPECT_NE(done.err.find(line), std::string::npos) << "missing '" << line << "' in\n"
                                                          << done.err;
    }
    // A row with no error fragments expects a silent run, so any stray message fails it; a row
    // that expects errors must therefore list at least one fragment.
    if (row.errLines.empty()) {
        EXPECT_EQ(done.err, "");
    }
}

// 1234567 read in full; it is reused by rows that give the amount as an argument, as a
// standard-input line and in grouped forms such as "1 234 567".
const std::string Million = "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh";

// One output line per argument. A refused argument leaves an empty line in its place, so outputs
// stay aligned with inputs, and later arguments are still read. For example, "12 1x 13" gives "Dua
// Belas", an empty line and "Tiga Belas", with status 1.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CliTest,
    testing::Values(CliRow{"Words", {"1234567"}, "", Million + "\n", {}, 0},
                    CliRow{"Zero", {"0"}, "", "Nol\n", {}, 0},
                    CliRow{"Seribu", {"1000"}, "", "Seribu\n", {}, 0},
                    CliRow{
                        "Several", {"7", "0012", "100"}, "", "Tujuh\nDua Belas\nSeratus\n", {}, 0},
                    CliRow{"Nominal", {"--nominal", "01234567"}, "", "1.234.567\n", {}, 0},
                    CliRow{"Both", {"--both", "1000"}, "", "1.000\tSeribu\n", {}, 0},
                    CliRow{"BadKeepsItsEmptyLine",
                           {"12", "1x", "13"},
                           "",
                           "Dua Belas\n\nTiga Belas\n",
                           {"terbilang: argumen 2: bukan angka pada posisi 2 ('x')"},
                           1},
                    CliRow{"NegativeIsAnAmountNotAnOption", {"-5"}, "", "Minus Lima\n", {}, 0},
                    CliRow{"MinusBeforeRpIsAnAmount", {"-Rp 5"}, "", "Minus Lima\n", {}, 0},
                    CliRow{"EmptyArgument", {""}, "", "\n", {"argumen 1: kosong"}, 1},
                    CliRow{"ThirtySevenDigits",
                           {std::string(37, '1')},
                           "",
                           "\n",
                           {"argumen 1: lebih dari 36 angka"},
                           1},
                    CliRow{"DoubleDashEndsOptions", {"--", "5"}, "", "Lima\n", {}, 0}),
    table::RowName());

// With no amount arguments, lines come from standard input. Surrounding blanks and a CR before the
// LF are dropped, and a last line without a newline still counts. A megabyte of digits is refused
// as more than 36 digits without hiding the line after it.
INSTANTIATE_TEST_SUITE_P(
    StandardInput, CliTest,
    testing::Values(CliRow{"OneLine", {}, "1234567\n", Million + "\n", {}, 0},
                    CliRow{"BlanksAndCrLf", {}, "  12\t\r\n\t7 \r\n", "Dua Belas\nTujuh\n", {}, 0},
                    CliRow{"LastLineWithoutNewline", {}, "1\n2", "Satu\nDua\n", {}, 0},
                    CliRow{"NoInput", {}, "", "", {}, 0},
                    CliRow{"BadLinesStayAligned",
                           {"--both"},
                           "1000\n\n12.00\n+5\n999\n",
                           "1.000\tSeribu\n\n\n\n999\tSembilan Ratus Sembilan Puluh Sembilan\n",
                           {"baris 3: terputus pada posisi 6",
                            "baris 4: bukan angka pada posisi 1 ('+')"},
                           1},
                    CliRow{"PositionCountsFromTheLineStart",
                           {},
                           "  1a\n",
                           "\n",
                           {"baris 1: bukan angka pada posisi 4 ('a')"},
                           1},
                    CliRow{"HugeLineOfDigits",
                           {},
                           std::string(1 << 20, '7') + "\n5\n",
                           "\nLima\n",
                           {"baris 1: lebih dari 36 angka"},
                           1},
                    CliRow{"HugeLineWithLateLetter",
                           {},
                           std::string(10000, '1') + "x\n",
                           "\n",
                           {"baris 1: lebih dari 36 angka"},
                           1},
                    CliRow{"NumberFollowedByLongBlankRun",
                           {},
                           "42" + std::string(100000, ' ') + "\n",
                           "Empat Puluh Dua\n",
                           {},
                           0}),
    table::RowName());

// The forms of invoices and bank statements, as arguments and as lines.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CliTest,
    testing::Values(
        CliRow{"IndonesianGrouping",
               {"1.234", "1 234 567"},
               "",
               "Seribu Dua Ratus Tiga Puluh Empat\n" + Million + "\n",
               {},
               0},
        CliRow{
            "Decimals", {"3,14", "0,05"}, "", "Tiga Koma Satu Empat\nNol Koma Nol Lima\n", {}, 0},
        CliRow{"Minus",
               {"-1.500", "\xE2\x88\x92"
                          "0"},
               "",
               "Minus Seribu Lima Ratus\nNol\n",
               {},
               0},
        // Leading zeros never count: 37 characters, one significant digit.
        CliRow{"LeadingZerosBeyond36", {std::string(36, '0') + "1"}, "", "Satu\n", {}, 0},
        CliRow{"NominalReadsItsOwnOutput",
               {"--nominal", "1.234.567,89", "Rp 1.500,-"},
               "",
               "1.234.567,89\n1.500\n",
               {},
               0},
        CliRow{"Rupiah",
               {"--rupiah", "Rp 1.500.000,50", "0,75", "Rp5,-"},
               "",
               "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen\nTujuh Puluh Lima Sen\nLima "
               "Rupiah\n",
               {},
               0},
        CliRow{"RupiahBoth",
               {"--both", "--rupiah", "1500000,5"},
               "",
               "Rp1.500.000,50\tSatu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen\n",
               {},
               0},
        CliRow{"RupiahRefusesThreeDecimals",
               {"--rupiah", "1,505", "7"},
               "",
               "\nTujuh Rupiah\n",
               {"argumen 1: lebih dari 2 angka sen pada posisi 5 ('5')"},
               1},
        CliRow{"StrictRefusesACommaThatMayGroupThousands",
               {"--strict", "1,000", "1.000", "3,14"},
               "",
               "\nSeribu\nTiga Koma Satu Empat\n",
               {"argumen 1: koma pada posisi 2 diikuti tepat tiga angka, mungkin pemisah ribuan "
                "cara Inggris"},
               1},
        CliRow{"WithoutStrictACommaIsDecimal", {"1,000"}, "", "Satu Koma Nol Nol Nol\n", {}, 0},
        CliRow{"StandardSpellingAndCase",
               {"--standard", "--case", "upper", "2.000.000.000"},
               "",
               "DUA MILIAR\n",
               {},
               0},
        CliRow{"SentenceCase", {"--case=sentence", "-3,5"}, "", "Minus tiga koma lima\n", {}, 0},
        CliRow{
            "LowerCaseBoth", {"--both", "--case", "lower", "1000"}, "", "1.000\tseribu\n", {}, 0},
        CliRow{"ForeignGroupingRefused",
               {"1,234,567", "1.23.456"},
               "",
               "\n\n",
               {"argumen 1: bukan angka pada posisi 6 (','), diharapkan angka desimal atau akhir",
                "argumen 2: bukan angka pada posisi 5 ('.'), diharapkan angka kelompok ribuan"},
               1},
        CliRow{"ForeignConventionsNamed",
               {"1,234,567", "(1.000)"},
               "",
               "\n\n",
               {"argumen 1: bukan angka pada posisi 6 (','), diharapkan angka desimal atau akhir; "
                "dalam bahasa Indonesia ribuan dipisah titik",
                "argumen 2: bukan angka pada posisi 1 ('('), diharapkan angka; minus ditulis "
                "dengan '-'"},
               1},
        // What number formatters and spreadsheets write: no-break spaces,
        // "IDR", an en dash after the comma.
        CliRow{"SpacesAndDashesOfFormatters",
               {"--rupiah",
                "Rp\xC2\xA0"
                "1.500.000",
                "1\xE2\x80\xAF"
                "500,\xE2\x80\x93",
                "IDR 2.000"},
               "",
               "Satu Juta Lima Ratus Ribu Rupiah\nSeribu Lima Ratus Rupiah\nDua Ribu Rupiah\n",
               {},
               0},
        // Positions count characters and a character is named as itself.
        CliRow{"CharactersNotBytes",
               {"\xE2\x88\x92"
                "5x",
                "\xD9\xA1"},
               "",
               "\n\n",
               {"argumen 1: bukan angka pada posisi 3 ('x')",
                "argumen 2: bukan angka pada posisi 1 ('\xD9\xA1', U+0661), diharapkan angka"},
               1},
        CliRow{"CharactersNotBytesPastALongLine",
               {},
               "\xE2\x88\x92"
               "7" +
                   std::string(5000, ' ') + "\xD9\xA1\n",
               "\n",
               {"baris 1: bukan angka pada posisi 5003 ('\xD9\xA1', U+0661), diharapkan akhir"},
               1},
        CliRow{"AmountsOnStandardInput",
               {"--both", "--rupiah"},
               "Rp 1.000,25\n-2\n",
               "Rp1.000,25\tSeribu Rupiah Dua Puluh Lima Sen\n-Rp2\tMinus Dua Rupiah\n",
               {},
               0}),
    table::RowName());

// Line ends of every system, a spreadsheet's byte order mark, and blanks or
// zeros of any length around an amount.
INSTANTIATE_TEST_SUITE_P(
    Lines, CliTest,
    testing::Values(
        CliRow{"CarriageReturnsEndLines", {}, "1\r2\r3\r", "Satu\nDua\nTiga\n", {}, 0},
        CliRow{"MixedLineEnds", {}, "1\r\n2\n3\r4", "Satu\nDua\nTiga\nEmpat\n", {}, 0},
        CliRow{"TwoCarriageReturnsAreTwoLines", {}, "1\r\r2\n", "Satu\n\nDua\n", {}, 0},
        // A blank cell of a spreadsheet column: a blank line out, no error.
        CliRow{"EmptyAndBlankLinesStayEmpty",
               {"--both"},
               "1\n\n \t\r\n2\n",
               "1\tSatu\n\n\n2\tDua\n",
               {},
               0},
        CliRow{"ByteOrderMarkSkipped",
               {},
               "\xEF\xBB\xBF"
               "12\n7\n",
               "Dua Belas\nTujuh\n",
               {},
               0},
        CliRow{"ByteOrderMarkOnlyAtTheStart",
               {},
               "1\n\xEF\xBB\xBF"
               "2\n",
               "Satu\n\n",
               {"baris 2: bukan angka pada posisi 1 ('\xEF\xBB\xBF', U+FEFF)"},
               1},
        CliRow{"PartOfAByteOrderMarkIsInput",
               {},
               "\xEF",
               "\n",
               {"baris 1: bukan angka pada posisi 1 (byte 0xEF)"},
               1},
        CliRow{"LongLeadingBlanks", {}, std::string(100000, ' ') + "12\n", "Dua Belas\n", {}, 0},
        CliRow{"LetterAfterLongBlanks",
               {},
               std::string(5000, '\t') + "x\n",
               "\n",
               {"baris 1: bukan angka pada posisi 5001 ('x'), diharapkan angka"},
               1},
        CliRow{"LetterAfterAmountAndLongBlanks",
               {},
               "7" + std::string(5000, ' ') + "x\n",
               "\n",
               {"baris 1: bukan angka pada posisi 5002 ('x'), diharapkan akhir"},
               1},
        CliRow{"LongLeadingZeros",
               {"--rupiah"},
               "Rp " + std::string(100000, '0') + "1,5\n",
               "Satu Rupiah Lima Puluh Sen\n",
               {},
               0},
        // A sign and "Rp. " stand before the zeros that are shortened.
        CliRow{"LongLeadingZerosAfterMinusRp",
               {},
               "-Rp. " + std::string(5000, '0') + "1\n",
               "Minus Satu\n",
               {},
               0},
        // Zero groups make no digits, but no line of this length is kept.
        CliRow{"GroupedZerosBeyondWhatIsKept",
               {},
               [] {
                   // "0" followed by 2000 ".000" groups is 1 + 2000 × 4 = 8001 characters, over
                   // the 4096-character limit in the expected message, even though every group is
                   // zero.
                   std::string zeros = "0";
                   for (int i = 0; i < 2000; ++i) {
                       zeros += ".000";
                   }
                   // The "7" line afterwards shows that the overlong line is refused on its own
                   // and reading continues on the next line.
                   return zeros + "\n7\n";
               }(),
               "\nTujuh\n",
               {"baris 1: terlalu panjang (lebih dari 4096 karakter)"},
               1},
        CliRow{"LetterAfterLongLeadingZeros",
               {},
               "-" + std::string(10000, '0') + "1x\n",
               "\n",
               {"baris 1: bukan angka pada posisi 10003 ('x'), diharapkan angka, koma atau akhir"},
               1}),
    table::RowName());

// Ordinals ("bilangan tingkat") in the three ways the core says them.
INSTANTIATE_TEST_SUITE_P(
    Ordinals, CliTest,
    testing::Values(
        CliRow{"Ke", {"--ordinal", "21", "1"}, "", "Kedua Puluh Satu\nKesatu\n", {}, 0},
        CliRow{"Pertama", {"--ordinal=pertama", "1", "2"}, "", "Pertama\nKedua\n", {}, 0},
        CliRow{"Short", {"--ordinal=Short", "1000"}, "", "Ke-1.000\n", {}, 0},
        CliRow{"Both", {"--both", "--ordinal"}, "21\n", "21\tKedua Puluh Satu\n", {}, 0},
        CliRow{"ZeroIsNoOrdinal",
               {"--ordinal", "0", "3"},
               "",
               "\nKetiga\n",
               {"argumen 1: bukan bilangan urutan pada posisi 1 ('0')"},
               1},
        CliRow{"NotWithNominal",
               {"--ordinal", "--nominal", "3"},
               "",
               "",
               {"--ordinal: tidak berlaku untuk --nominal"},
               2},
        CliRow{"NotWithRupiah",
               {"--ordinal", "--rupiah", "3"},
               "",
               "",
               {"--ordinal: tidak berlaku dengan --rupiah"},
               2}),
    table::RowName());

// The words on a receipt against its amount: silent and 0 when they match,
// 1 and the wrong word with its place when not.
INSTANTIATE_TEST_SUITE_P(
    Check, CliTest,
    testing::Values(
        CliRow{"Matches", {"--check", "1.500.000", "Satu Juta Lima Ratus Ribu"}, "", "", {}, 0},
        CliRow{"AnyCaseAndVariants",
               {"--check", "2.001.001.000", "dua MILIAR satu juta satu ribu"},
               "",
               "",
               {},
               0},
        CliRow{"RupiahAndSen",
               {"--check", "Rp 1.500.000,50", "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen"},
               "",
               "",
               {},
               0},
        CliRow{"WrongWord",
               {"--check", "1.500.000", "Satu Juta Enam Ratus Ribu"},
               "",
               "",
               {"terbilang: argumen 2: kata ke-3 'Enam' pada posisi 11 tidak cocok; 1.500.000 "
                "dibaca Satu Juta Lima Ratus Ribu\n"},
               1},
        CliRow{"WordsCutShort",
               {"--check", "1500", "Seribu"},
               "",
               "",
               {"argumen 2: kata-kata berhenti setelah kata ke-1; 1.500 dibaca Seribu Lima Ratus"},
               1},
        CliRow{"MisspeltWord",
               {"--check", "1500", "Seribu Lima Ratsu"},
               "",
               "",
               {"argumen 2: kata tidak dikenal pada posisi 13 ('Ratsu')"},
               1},
        CliRow{"BadAmount", {"--check", "15x", "Lima Belas"}, "", "", {"argumen 1: "}, 1},
        CliRow{"OneArgumentIsAUsageError",
               {"--check", "5"},
               "",
               "",
               {"--check: butuh tepat JUMLAH dan KATA"},
               2}),
    table::RowName());

// Two modes at once, or an option a mode cannot honour: a usage error, and
// nothing written.
INSTANTIATE_TEST_SUITE_P(
    Options, CliTest,
    testing::Values(
        CliRow{"UnknownOption",
               {"--frobnicate", "5"},
               "",
               "",
               {"terbilang: pilihan tidak dikenal: --frobnicate\n"
                "Coba 'terbilang --help' untuk informasi lebih lanjut.\n"},
               2},
        CliRow{"UnknownShortOptions",
               {"-n", "5"},
               "",
               "",
               {"terbilang: pilihan tidak dikenal: -n\n"},
               2},
        CliRow{"OptionAfterAnAmount",
               {"5", "--rupiah"},
               "",
               "",
               {"terbilang: --rupiah: pilihan harus ditulis sebelum JUMLAH\n"},
               2},
        CliRow{"CaseInAnyLetterCase", {"--case", "UPPER", "12"}, "", "DUA BELAS\n", {}, 0},
        CliRow{"NominalAndBoth",
               {"--nominal", "--both", "5"},
               "",
               "",
               {"mode bertentangan: --nominal dan --both"},
               2},
        CliRow{"SpeakAndWav",
               {"--speak", "--wav", "/tmp/never-written.wav", "5"},
               "",
               "",
               {"mode bertentangan: --speak dan --wav"},
               2},
        CliRow{
            "SameModeTwiceIsNoConflict", {"--nominal", "--nominal", "1000"}, "", "1.000\n", {}, 0},
        CliRow{"CaseWithNominal",
               {"--case", "upper", "--nominal", "5"},
               "",
               "",
               {"--case: tidak berlaku untuk --nominal"},
               2},
        CliRow{"StandardWithNominal",
               {"--nominal", "--standard", "5"},
               "",
               "",
               {"--standard: tidak berlaku untuk --nominal"},
               2},
        CliRow{"TwoCases",
               {"--case", "upper", "--case", "lower", "5"},
               "",
               "",
               {"--case: bertentangan: upper dan lower"},
               2},
        CliRow{"UnknownCase",
               {"--case", "shout", "5"},
               "",
               "",
               {"--case: nilai tidak dikenal 'shout'"},
               2},
        CliRow{"CaseWithoutValue", {"--case"}, "", "", {"--case: nilai tidak ada"}, 2}),
    table::RowName());

// A usage error is one line and a hint, not the whole usage.
TEST(CliUsage, AnErrorIsOneLineAndAHint)
{
    // A single-letter option such as -v is unknown too, and standard error is compared whole, so
    // it must be exactly the message and the hint, with no usage text.
    const Finished done = RunProcess(TERBILANG_EXE, {"-v"});
    EXPECT_EQ(done.status, 2);
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(done.err, "terbilang: pilihan tidak dikenal: -v\n"
                        "Coba 'terbilang --help' untuk informasi lebih lanjut.\n");
}

TEST(CliHelp, ShowsUsageWithAnExampleAndTheVersion)
{
    const Finished help = RunProcess(TERBILANG_EXE, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Pemakaian: terbilang"), std::string::npos);
    EXPECT_NE(help.out.find("terbilang 1234567"), std::string::npos);
    // Each option is looked up as a substring, so "--case title|lower|upper|sentence" checks the
    // listed values along with the option's name.
    for (const char *option :
         {"--nominal", "--both", "--speak", "--wav BERKAS", "--rupiah", "--standard", "--strict",
          "--case title|lower|upper|sentence", "--help", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Finished version = RunProcess(TERBILANG_EXE, {"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the start, so this checks that the version line
    // begins with the tool's name.
    EXPECT_EQ(version.out.rfind("terbilang (Sebutangka) ", 0), 0u) << version.out;
}

// The options `text` names ("--case", "--ordinal", "--"), in roff too ("\-\-case").
std::set<std::string> OptionsNamed(std::string text)
{
    // roff escapes a hyphen as "\-", so "\-\-case" becomes "--case". Each replacement shortens the
    // text, and the search restarts from the beginning until none is left.
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) {
        text.replace(at, 2, "-");
    }
    // "--" not inside a word or a longer dash, and the lower-case letters after it.
    const auto inWord = [](char c) {
        // A hyphen counts as a word character, so a "--" inside a longer run of dashes is not read
        // as an option.
        return c == '-' || c == '_' || std::isalnum(static_cast<unsigned char>(c));
    };
    std::set<std::string> options;
    for (std::size_t at = 0; (at = text.find("--", at)) != std::string::npos;) {
        // A "--" inside a word or a dash run, as in "a--b" or "---", is skipped along with the
        // rest of its run. If the run reaches the end, find_first_not_of gives npos and the next
        // find ends the loop.
        if (at > 0 && inWord(text[at - 1])) {
            at = text.find_first_not_of('-', at);
            continue;
        }
        std::size_t end = at + 2;
        // Only lower-case letters extend the name. "--case=sentence" gives "--case", "--wav
        // BERKAS" gives "--wav", and a bare "--" stays "--". A name also stops at an inner hyphen.
        while (end < text.size() && text[end] >= 'a' && text[end] <= 'z') {
            ++end;
        }
        // The set keeps each option once, however often the text names it.
        options.insert(text.substr(at, end - at));
        at = end;
    }
    return options;
}

// The man page's SYNOPSIS shows every option --help lists, and --help names
// what it asks for in Indonesian.
TEST(CliHelp, ManPageSynopsisHasEveryOptionAndHelpSpeaksIndonesian)
{
    const Finished help = RunProcess(TERBILANG_EXE, {"--help"});
    std::ifstream file(TERBILANG_MAN_PAGE);
    const std::string page((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::size_t from = page.find(".SH SYNOPSIS");
    ASSERT_NE(from, std::string::npos);
    // The section runs from ".SH SYNOPSIS" to the next ".SH " header. If there is none, find gives
    // npos and substr clamps the length to the rest of the page.
    const std::string synopsis = page.substr(from, page.find(".SH ", from + 1) - from);
    const std::set<std::string> listed = OptionsNamed(help.out);
    // Without this lower bound, a help text in which OptionsNamed found nothing would pass the
    // loop below without checking anything.
    EXPECT_GE(listed.size(), 12u); // --nominal ... --version and --
    for (const std::string &option : listed) {
        // The check runs in one direction only: the SYNOPSIS may name options that --help does not
        // list.
        EXPECT_EQ(OptionsNamed(synopsis).count(option), 1u) << option << " is not in the SYNOPSIS";
    }
    // Placeholders are matched as substrings anywhere in the help output, so the English words may
    // not appear even inside other text.
    for (const char *english : {"AMOUNT", "WORDS", "FILE", "OPTION"}) {
        EXPECT_EQ(help.out.find(english), std::string::npos) << english;
    }
    for (const char *placeholder : {"JUMLAH", "KATA", "BERKAS", "PILIHAN"}) {
        EXPECT_NE(help.out.find(placeholder), std::string::npos) << placeholder;
    }
}

// A slow or interactive pipe sees each answer before the next line is sent.
TEST(CliStreaming, AnswersEachLineBeforeInputEnds)
{
    // One process is kept running for the whole exchange. Each readLines waits up to 10 s for one
    // line, so a tool that held its output back until end of input would fail here instead of
    // hanging.
    Process tool(TERBILANG_EXE, {});
    ASSERT_TRUE(tool.started());
    tool.write("21\n");
    EXPECT_EQ(tool.readLines(1, std::chrono::seconds(10)), "Dua Puluh Satu\n");
    // A refused line still answers at once with its empty line; its message appears in standard
    // error under the line number 2.
    tool.write("x\n");
    EXPECT_EQ(tool.readLines(1, std::chrono::seconds(10)), "\n");
    tool.write("1000\n");
    EXPECT_EQ(tool.readLines(1, std::chrono::seconds(10)), "Seribu\n");
    const Finished done = tool.finish();
    // The status stays 1 for the refused line even though the last line was read without error.
    EXPECT_EQ(done.status, 1);
    EXPECT_NE(done.err.find("baris 2"), std::string::npos);
}

// A byte order mark that arrives in pieces is still skipped.
TEST(CliStreaming, SkipsAByteOrderMarkSplitAcrossWrites)
{
    // The byte order mark arrives as three one-byte writes. The tool has to hold "\xEF" and "\xBB"
    // until it knows whether they start the mark; input that ends after "\xEF" alone is refused as
    // a byte (see PartOfAByteOrderMarkIsInput).
    Process tool(TERBILANG_EXE, {});
    ASSERT_TRUE(tool.started());
    tool.write("\xEF");
    tool.write("\xBB");
    // A CR ends the line at once, so "Lima" can be read before any LF arrives.
    tool.write("\xBF"
               "5\r");
    EXPECT_EQ(tool.readLines(1, std::chrono::seconds(10)), "Lima\n");
    // The LF of a CR LF that comes in the next write ends no second line.
    tool.write("\n6\n");
    // Had the late LF ended an empty line, the next line read would be empty instead of "Enam".
    EXPECT_EQ(tool.readLines(1, std::chrono::seconds(10)), "Enam\n");
    const Finished done = tool.finish();
    EXPECT_EQ(done.status, 0) << done.err;
    // The lines already read through readLines are not expected here again, so what is left must
    // be empty: the late LF produced no extra line.
    EXPECT_EQ(done.out, "");
}

// Many lines in, the same number of lines out, in order.
TEST(CliStreaming, BulkInputKeepsEveryLine)
{
    std::string input;
    std::string expected;
    // Every third line, starting with i = 0, is "1000", which --nominal writes as "1.000"; the
    // others are "7" and come back unchanged. This gives 100000 lines in and the same 100000 out.
    for (int i = 0; i < 100000; ++i) {
        input += i % 3 == 0 ? "1000\n" : "7\n";
        expected += i % 3 == 0 ? "1.000\n" : "7\n";
    }
    const Finished done = RunProcess(TERBILANG_EXE, {"--nominal"}, input);
    EXPECT_EQ(done.status, 0);
    // EXPECT_TRUE keeps a failure from printing both large strings; only the size of the output is
    // shown.
    EXPECT_TRUE(done.out == expected) << "output differs; " << done.out.size() << " bytes";
}

// /dev/full refuses every write with ENOSPC: every output says so, in
// Indonesian, with the exit status 1.
TEST(CliOutput, AFailedWriteIsReportedNotHidden)
{
    // Each command goes through /bin/sh so that "> /dev/full" applies to it. In "--both <
    // /dev/null 7" the shell removes the input redirection wherever it stands, so the tool gets
    // "--both 7" with an empty standard input.
    for (const char *args : {"5", "--help", "--version", "--both < /dev/null 7"}) {
        const Finished done =
            RunProcess("/bin/sh", {"-c", std::string(TERBILANG_EXE) + " " + args + " > /dev/full"});
        // Printing help or the version, which would otherwise succeed, must also end with status 1
        // when the write fails.
        EXPECT_EQ(done.status, 1) << args;
        EXPECT_EQ(done.err, "terbilang: keluaran: ruang penyimpanan penuh\n") << args;
    }
    // With no arguments, output comes from the line loop for input "1\n2\n". Standard error is
    // compared whole, so the failure is reported once, not once per line.
    const Finished lines =
        RunProcess("/bin/sh", {"-c", std::string(TERBILANG_EXE) + " > /dev/full"}, "1\n2\n");
    EXPECT_EQ(lines.status, 1);
    EXPECT_EQ(lines.err, "terbilang: keluaran: ruang penyimpanan penuh\n");
}

TEST(CliInput, AFailedReadIsReportedInIndonesian)
{
    // The shell opens the root directory as standard input; reading it fails because it is a
    // directory, and the tool reports that in Indonesian with status 1.
    const Finished done = RunProcess("/bin/sh", {"-c", std::string(TERBILANG_EXE) + " < /"});
    EXPECT_EQ(done.status, 1);
    EXPECT_EQ(done.err, "terbilang: masukan: adalah direktori\n");
}

// With standard output and standard error on one file (2>&1), each message
// stands right after the lines before it, as on a terminal.
TEST(CliOutput, MessagesStayInOrderWithTheLinesOnOneFile)
{
    const Finished done =
        RunProcess("/bin/sh", {"-c", std::string(TERBILANG_EXE) + " 2>&1"}, "1\nx\n2\n\n3y\n4\n");
    EXPECT_EQ(done.status, 1);
    EXPECT_EQ(done.out, "Satu\n"
                        "terbilang: baris 2: bukan angka pada posisi 1 ('x'), diharapkan angka\n"
                        "\n"
                        "Dua\n"
                        "\n"
                        "terbilang: baris 5: bukan angka pada posisi 2 ('y'), diharapkan angka, "
                        "pemisah ribuan, koma atau akhir\n"
                        "\n"
                        "Empat\n");
}

} // namespace
