#include "../support/process.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::Finished;
using testsupport::Process;
using testsupport::RunProcess;

struct CliRow
{
    const char *name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::vector<std::string> errLines; // each must appear in standard error
    int status;
};

void PrintTo(const CliRow &row, std::ostream *os)
{
    *os << row.name;
}

std::string CliRowName(const testing::TestParamInfo<CliRow> &info)
{
    return info.param.name;
}

class CliTest : public testing::TestWithParam<CliRow>
{
};

TEST_P(CliTest, PrintsOneLinePerNumber)
{
    const CliRow &row = GetParam();
    const Finished done = RunProcess(TERBILANG_EXE, row.args, row.input);
    EXPECT_EQ(done.out, row.out);
    EXPECT_EQ(done.status, row.status) << done.err;
    for (const std::string &line : row.errLines) {
        EXPECT_NE(done.err.find(line), std::string::npos) << "missing '" << line << "' in\n"
                                                          << done.err;
    }
    if (row.errLines.empty()) {
        EXPECT_EQ(done.err, "");
    }
}

const std::string Million = "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh";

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
                    CliRow{"NegativeIsANumberNotAnOption",
                           {"-5"},
                           "",
                           "\n",
                           {"argumen 1: bukan angka pada posisi 1 ('-')"},
                           1},
                    CliRow{"EmptyArgument", {""}, "", "\n", {"argumen 1: kosong"}, 1},
                    CliRow{"ThirtySevenDigits",
                           {std::string(37, '1')},
                           "",
                           "\n",
                           {"argumen 1: lebih dari 36 angka"},
                           1},
                    CliRow{"DoubleDashEndsOptions", {"--", "5"}, "", "Lima\n", {}, 0}),
    CliRowName);

INSTANTIATE_TEST_SUITE_P(
    StandardInput, CliTest,
    testing::Values(CliRow{"OneLine", {}, "1234567\n", Million + "\n", {}, 0},
                    CliRow{"BlanksAndCrLf", {}, "  12\t\r\n\t7 \r\n", "Dua Belas\nTujuh\n", {}, 0},
                    CliRow{"LastLineWithoutNewline", {}, "1\n2", "Satu\nDua\n", {}, 0},
                    CliRow{"NoInput", {}, "", "", {}, 0},
                    CliRow{"BadLinesStayAligned",
                           {"--both"},
                           "1000\n\n12.000\n+5\n999\n",
                           "1.000\tSeribu\n\n\n\n999\tSembilan Ratus Sembilan Puluh Sembilan\n",
                           {"baris 2: kosong", "baris 3: bukan angka pada posisi 3 ('.')",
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
    CliRowName);

INSTANTIATE_TEST_SUITE_P(Options, CliTest,
                         testing::Values(CliRow{
                             "UnknownOption",
                             {"--frobnicate", "5"},
                             "",
                             "",
                             {"pilihan tidak dikenal: --frobnicate", "Pemakaian:"},
                             2}),
                         CliRowName);

TEST(CliHelp, ShowsUsageWithAnExampleAndTheVersion)
{
    const Finished help = RunProcess(TERBILANG_EXE, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Pemakaian: terbilang"), std::string::npos);
    EXPECT_NE(help.out.find("terbilang 1234567"), std::string::npos);
    const Finished version = RunProcess(TERBILANG_EXE, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("terbilang (Sebutangka) ", 0), 0u) << version.out;
}

// A slow or interactive pipe sees each answer before the next line is sent.
TEST(CliStreaming, AnswersEachLineBeforeInputEnds)
{
    Process tool(TERBILANG_EXE, {});
    ASSERT_TRUE(tool.started());
    tool.write("21\n");
    EXPECT_EQ(tool.readLines(1, std::chrono::seconds(10)), "Dua Puluh Satu\n");
    tool.write("x\n");
    EXPECT_EQ(tool.readLines(1, std::chrono::seconds(10)), "\n");
    tool.write("1000\n");
    EXPECT_EQ(tool.readLines(1, std::chrono::seconds(10)), "Seribu\n");
    const Finished done = tool.finish();
    EXPECT_EQ(done.status, 1);
    EXPECT_NE(done.err.find("baris 2"), std::string::npos);
}

// Many lines in, the same number of lines out, in order.
TEST(CliStreaming, BulkInputKeepsEveryLine)
{
    std::string input;
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        input += i % 3 == 0 ? "1000\n" : "7\n";
        expected += i % 3 == 0 ? "1.000\n" : "7\n";
    }
    const Finished done = RunProcess(TERBILANG_EXE, {"--nominal"}, input);
    EXPECT_EQ(done.status, 0);
    EXPECT_TRUE(done.out == expected) << "output differs; " << done.out.size() << " bytes";
}

TEST(CliOutput, AFailedWriteIsReportedNotHidden)
{
    // /dev/full refuses every write with ENOSPC.
    const Finished done =
        RunProcess("/bin/sh", {"-c", std::string(TERBILANG_EXE) + " 5 > /dev/full"});
    EXPECT_EQ(done.status, 1);
    EXPECT_NE(done.err.find("keluaran"), std::string::npos) << done.err;
}

} // namespace
