// The line reader cut at every place: however the input arrives in chunks,
// the same lines come out, as a single chunk gives them.
#include "cli/linereader.h"
#include "support/table.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using cli::Line;
using cli::LineReader;

// A line as handed on, put back together: the counted blanks as spaces, the
// dropped zeros restored; leading tabs read as spaces (the reader counts
// blanks without keeping which).
struct Seen
{
    // An omitted beyondPosition of 0 means nothing was reported past the kept part, so a row
    // written as {"1"} expects the plain line "1" with no beyond character.
    Seen(std::string line, std::size_t beyondPosition = 0, std::string beyondCharacter = {})
        : line(std::move(line)), beyondPosition(beyondPosition),
          beyondCharacter(std::move(beyondCharacter))
    {}

    std::string line;
    std::size_t beyondPosition;
    std::string beyondCharacter;

    // All three fields are compared, so a row that expects no beyond part fails if the reader
    // reports one, and the reverse.
    bool operator==(const Seen &other) const
    {
        return line == other.line && beyondPosition == other.beyondPosition &&
               beyondCharacter == other.beyondCharacter;
    }
};

// gtest calls this to print a Seen when an assertion fails. A line over 60 bytes is cut to its
// first 60 and followed by its full length, so the 5000-blank rows stay readable. The beyond part
// is printed only when its position is not 0.
void PrintTo(const Seen &seen, std::ostream *os)
{
    *os << "'"
        << (seen.line.size() > 60
                ? seen.line.substr(0, 60) + "...(" + std::to_string(seen.line.size()) + " bytes)"
                : seen.line)
        << "'";
    if (seen.beyondPosition != 0) {
        *os << " beyond " << seen.beyondPosition << " '" << seen.beyondCharacter << "'";
    }
}

// The line is rebuilt as: leadingBlanks spaces, then text up to droppedAt, then droppedZeros
// zeros, then the rest of text. With text "-00001x", 3 blanks, droppedAt 5 and 100 zeros, this
// gives three spaces, "-0000", 100 zeros and "1x".
Seen Restored(const Line &line)
{
    const std::string_view text = line.text;
    std::string restored(line.leadingBlanks, ' ');
    restored.append(text.substr(0, line.droppedAt));
    restored.append(line.droppedZeros, '0');
    // droppedAt is clamped to the text length, because string_view::substr throws when its start
    // lies past the end.
    restored.append(text.substr(line.droppedAt < text.size() ? line.droppedAt : text.size()));
    // Only the run of blanks at the front is rewritten, stopping at the first other byte. So "
    // \t12 \t" becomes "  12 \t" and keeps its trailing tab.
    for (char &c : restored) {
        if (c != ' ' && c != '\t') {
            break;
        }
        c = ' ';
    }
    return Seen{restored, line.beyondPosition, line.beyondCharacter};
}

// The lines of `input` fed in the chunks that start at `cuts`.
std::vector<Seen> LinesOf(const std::string &input, const std::vector<std::size_t> &cuts)
{
    // expectedNumber is captured by reference and checked on every callback. Line numbers must
    // therefore run 1, 2, 3… across chunk boundaries, and no line may be handed on twice.
    std::vector<Seen> seen;
    unsigned long long expectedNumber = 1;
    LineReader reader([&](const Line &line) {
        EXPECT_EQ(line.number, expectedNumber++);
        seen.push_back(Restored(line));
    });
    std::size_t from = 0;
    // Each cut is the offset where the next chunk starts. Cuts must not decrease, and two equal
    // cuts feed an empty chunk. For "1\n22\n" with cuts {2}, the reader gets "1\n" and then
    // "22\n".
    for (const std::size_t cut : cuts) {
        reader.feed(std::string_view(input).substr(from, cut - from));
        from = cut;
    }
    // The tail after the last cut is always fed, even when it is empty. finish() must then hand on
    // a final line that has no line end, as in the LastLineWithoutItsEnd row.
    reader.feed(std::string_view(input).substr(from));
    reader.finish();
    return seen;
}

struct ReaderRow : table::Row
{
    std::string input;
    std::vector<Seen> lines;
};

using LineReaderTest = table::Test<ReaderRow>;

TEST_P(LineReaderTest, GivesTheSameLinesWhereverTheInputIsCut)
{
    const ReaderRow &row = GetParam();
    const std::string &input = row.input;
    ASSERT_EQ(LinesOf(input, {}), row.lines) << "one chunk";
    // The cut runs from 0 through the input size inclusive, so an empty first or last chunk is
    // tried too.
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
        ASSERT_EQ(LinesOf(input, {cut}), row.lines) << "cut at " << cut;
    }
    // The number of cut pairs grows with the square of the input length, and each pair reads the
    // whole input again. Pairs are therefore tried only on short rows.
    if (input.size() <= 40) {
        for (std::size_t first = 0; first <= input.size(); ++first) {
            for (std::size_t second = first; second <= input.size(); ++second) {
                ASSERT_EQ(LinesOf(input, {first, second}), row.lines)
                    << "cut at " << first << " and " << second;
            }
        }
    }
    std::vector<std::size_t> everyByte;
    // Cuts 1 through size-1, together with the first chunk and the tail, make every chunk exactly
    // one byte long. Empty input gives no cuts, which is the same as one chunk.
    for (std::size_t at = 1; at < input.size(); ++at) {
        everyByte.push_back(at);
    }
    ASSERT_EQ(LinesOf(input, everyByte), row.lines) << "one byte at a time";
}

// The ByteOrderMark rows expect these bytes to be skipped only at the very start of the input. If
// only a leading part of them arrives, those bytes stay in the line as text.
const std::string Mark = "\xEF\xBB\xBF";
// In the LongLines rows, beyond positions count from 1 within the whole line. In
// LetterAfterAnAmountAndBlanks, "7" is at 1 and the blanks fill 2 through 5001, so the x is at
// 5002. In DigitsPastWhatIsKept, the first byte past the kept part is at Kept + 1.
const std::size_t Kept = Line::KeptBytes;

// "\r\n" counts as one line end and "\n\r" as two. A "\r" at the very end adds no empty line.
// Cutting between "\r" and "\n" checks that the reader waits for the next byte before deciding.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, LineReaderTest,
    testing::Values(ReaderRow{"LineFeeds", "1\n22\n", {{"1"}, {"22"}}},
                    ReaderRow{"CarriageReturns", "1\r22\r", {{"1"}, {"22"}}},
                    ReaderRow{"CrLf", "1\r\n22\r\n", {{"1"}, {"22"}}},
                    ReaderRow{"TwoCarriageReturnsAreTwoLines", "1\r\r2\n", {{"1"}, {""}, {"2"}}},
                    ReaderRow{"LfCrIsTwoLineEnds", "1\n\r2", {{"1"}, {""}, {"2"}}},
                    ReaderRow{"MixedEnds", "1\r\n2\n3\r4", {{"1"}, {"2"}, {"3"}, {"4"}}},
                    ReaderRow{"LastLineWithoutItsEnd", "1\n22", {{"1"}, {"22"}}},
                    ReaderRow{"EndsInCarriageReturn", "7\r", {{"7"}}},
                    ReaderRow{"EmptyLines", "\n\r\n\n", {{""}, {""}, {""}}},
                    ReaderRow{"NoInput", "", {}}, ReaderRow{"Blanks", " \t12 \t\n", {{"  12 \t"}}}),
    table::RowName());

// The partial rows check that bytes held back at a cut, in case they start the skipped sequence,
// are given back when the sequence does not complete.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMark, LineReaderTest,
    testing::Values(ReaderRow{"Skipped", Mark + "5\n", {{"5"}}}, ReaderRow{"Alone", Mark, {}},
                    ReaderRow{"BeforeCrLf", Mark + "\r\n7", {{""}, {"7"}}},
                    ReaderRow{"OnlyAtTheStart", "1\n" + Mark + "2\n", {{"1"}, {Mark + "2"}}},
                    ReaderRow{"PartOfOneIsInput", "\xEF\xBB", {{"\xEF\xBB"}}},
                    ReaderRow{"PartOfOneThenText", "\xEF\xBBx\n", {{"\xEF\xBBx"}}},
                    ReaderRow{"PartOfOneThenLineEnd", "\xEF\n5", {{"\xEF"}, {"5"}}}),
    table::RowName());

// Longer than what is kept: blanks counted, leading zeros shortened, and past
// the kept part only the first byte that is not a blank.
INSTANTIATE_TEST_SUITE_P(LongLines, LineReaderTest,
                         testing::Values(ReaderRow{"JustKept",
                                                   std::string(Kept, '7') + "\n1",
                                                   {{std::string(Kept, '7')}, {"1"}}},
                                         ReaderRow{"LongBlanksBeforeAnAmount",
                                                   std::string(5000, ' ') + "12\n",
                                                   {{std::string(5000, ' ') + "12"}}},
                                         ReaderRow{"LongLeadingZeros",
                                                   "-" + std::string(6000, '0') + "1,5\r\n7",
                                                   {{"-" + std::string(6000, '0') + "1,5"}, {"7"}}},
                                         ReaderRow{"DigitsPastWhatIsKept",
                                                   std::string(Kept + 100, '7') + "x\n",
                                                   {{std::string(Kept, '7'), Kept + 1, "7"}}},
                                         ReaderRow{"LetterAfterAnAmountAndBlanks",
                                                   "7" + std::string(5000, ' ') + "x\n",
                                                   {{"7" + std::string(Kept - 1, ' '), 5002, "x"}}},
                                         ReaderRow{"CharacterAfterAnAmountAndBlanks",
                                                   "7" + std::string(5000, ' ') + "\xD9\xA1\n",
                                                   {{"7" + std::string(Kept - 1, ' '), 5002,
                                                     "\xD9\xA1"}}},
                                         ReaderRow{"BlanksAfterAnAmount",
                                                   "42" + std::string(5000, ' ') + "\n5",
                                                   {{"42" + std::string(Kept - 2, ' ')}, {"5"}}}),
                         table::RowName());

// A position in what was kept is a position in the line.
TEST(LinePosition, CountsBlanksAndDroppedZeros)
{
    // The Line is filled by hand to test linePosition alone, without a reader.
    Line line;
    line.text = "-00001x";
    line.leadingBlanks = 3;
    line.droppedAt = 5;
    line.droppedZeros = 100;
    // Position 0 stays 0 instead of being shifted by the blanks. Positions up to droppedAt add
    // only the 3 blanks, so 5 becomes 8. Later ones also add the 100 dropped zeros, so 7 becomes 3
    // + 100 + 7.
    EXPECT_EQ(line.linePosition(0), 0u);
    EXPECT_EQ(line.linePosition(1), 4u);   // the minus, after three blanks
    EXPECT_EQ(line.linePosition(5), 8u);   // the last zero kept
    EXPECT_EQ(line.linePosition(7), 110u); // the x, after the dropped zeros
}

} // namespace
