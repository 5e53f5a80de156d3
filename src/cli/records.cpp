// The tool's output records and the conversion of arguments and of standard
// input into them.
#include "cli/records.h"

#include "cli/io.h"
#include "cli/messages.h"
#include "core/terbilang.h"
#include "core/text.h"

namespace cli {

namespace {

// Whether the words of `amount` are simply the words of its whole digits,
// which the core's writers (terbilang::detail) append without building
// strings on the way.
bool IsPlainWholeNumber(const terbilang::Amount &amount, const terbilang::SpellOptions &options)
{
    return !options.rupiah && !options.standardSpelling &&
           options.ordinal == terbilang::Ordinal::None &&
           options.letterCase == terbilang::LetterCase::Title && !amount.negative &&
           amount.decimals.empty();
}

// The fault of a line whose content went on past the kept part: the first
// fault in the kept part when there is one; after an amount and blanks, the
// first byte past them; else the line is longer than any amount.
std::string TruncatedLineProblem(const Line &line, const Settings &settings)
{
    terbilang::AmountParse parse = terbilang::ParseAmount(line.text, settings.spell);
    if (!parse.ok() && parse.problem != terbilang::AmountProblem::EndsTooEarly) {
        parse.position = line.linePosition(parse.position);
        return terbilang::DescribeAmountProblem(parse);
    }
    if (parse.ok() && !line.text.empty() && terbilang::IsBlank(line.text.back())) {
        parse.amount.reset(); // a failed parse holds no amount
        parse.problem = terbilang::AmountProblem::Unexpected;
        // In characters: the kept part is the only one that may hold more
        // than one byte per character.
        parse.position =
            line.beyondPosition - (line.text.size() - terbilang::CharacterCount(line.text));
        parse.found = line.beyondCharacter;
        parse.expected = terbilang::AmountExpectation::End;
        return terbilang::DescribeAmountProblem(parse);
    }
    return "terlalu panjang (lebih dari " + std::to_string(Line::KeptBytes) + " karakter)";
}

} // namespace

terbilang::AmountParse AppendRecord(std::string &out, std::string_view text,
                                    const Settings &settings)
{
    const terbilang::AmountParse parse = terbilang::ParseAmount(text, settings.spell);
    if (!parse.ok()) {
        return parse;
    }
    const terbilang::Amount &amount = *parse.amount;
    const bool plain = IsPlainWholeNumber(amount, settings.spell);
    if (settings.output != Output::Words) {
        if (plain) {
            terbilang::detail::AppendNominal(out, amount.whole);
        } else {
            out.append(terbilang::FormatAmountNominal(amount, settings.spell));
        }
        if (settings.output == Output::Nominal) {
            return parse;
        }
        out.push_back('\t');
    }
    if (plain) {
        terbilang::detail::AppendWords(out, amount.whole);
        if (!out.empty() && out.back() == ' ') {
            out.pop_back(); // a words text ends in one space; a record does not
        }
    } else {
        out.append(terbilang::SpellAmount(amount, settings.spell));
    }
    return parse;
}

std::string AppendLineRecord(std::string &out, const Line &line, const Settings &settings)
{
    if (line.truncated()) {
        return TruncatedLineProblem(line, settings);
    }
    terbilang::AmountParse parse = AppendRecord(out, line.text, settings);
    if (parse.problem == terbilang::AmountProblem::Empty) {
        return {}; // a blank cell of a column: a blank line out
    }
    parse.position = line.linePosition(parse.position);
    return terbilang::DescribeAmountProblem(parse);
}

bool ConvertArguments(const std::vector<std::string_view> &amounts, const Settings &settings,
                      Streams &streams)
{
    bool allGood = true;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const terbilang::AmountParse parse = AppendRecord(streams.out(), amounts[i], settings);
        if (!parse.ok()) {
            streams.report("argumen " + std::to_string(i + 1),
                           terbilang::DescribeAmountProblem(parse));
            allGood = false;
        }
        streams.out().push_back('\n');
        streams.flushIfFull();
    }
    streams.flush();
    return allGood;
}

bool ConvertInput(int fd, const Settings &settings, Streams &streams)
{
    bool allGood = true;
    LineReader reader([&](const Line &line) {
        const std::string problem = AppendLineRecord(streams.out(), line, settings);
        if (!problem.empty()) {
            streams.report("baris " + std::to_string(line.number), problem);
            allGood = false;
        }
        streams.out().push_back('\n');
        streams.flushIfFull();
    });
    char chunk[64 * 1024];
    for (;;) {
        streams.flush(); // whoever waits on our output sees it before we block
        if (streams.outError() != 0) {
            return false;
        }
        int error = 0;
        const long n = ReadSome(fd, chunk, sizeof chunk, error);
        if (n < 0) {
            streams.report("masukan", SystemReason(error));
            allGood = false;
            break;
        }
        if (n == 0) {
            break;
        }
        reader.feed(std::string_view(chunk, static_cast<std::size_t>(n)));
    }
    reader.finish();
    streams.flush();
    return allGood;
}

} // namespace cli
