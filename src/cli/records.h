// The tool's output records: one line for each amount, its words, its
// nominal or both, and the conversion of the AMOUNT arguments and of
// standard input into them.
#pragma once

#include "cli/linereader.h"
#include "cli/options.h"
#include "cli/writer.h"
#include "core/amount.h"

#include <string>
#include <string_view>
#include <vector>

namespace cli {

/// Appends the record of the amount `text` to `out` under `settings`, without
/// its line end: its words, its nominal, or "nominal<TAB>words". Appends
/// nothing when `text` is not an amount; returns the parse.
terbilang::AmountParse AppendRecord(std::string &out, std::string_view text,
                                    const Settings &settings);

/// Appends the record of one input line to `out`, or nothing for an empty or
/// blank line and for a bad one. Returns why the line is bad, with positions
/// in the line, or "" when it is not.
std::string AppendLineRecord(std::string &out, const Line &line, const Settings &settings);

/// Writes one line for each of `amounts` to `streams`; a bad amount leaves
/// its line empty and is reported. Returns false when one was bad.
bool ConvertArguments(const std::vector<std::string_view> &amounts, const Settings &settings,
                      Streams &streams);

/// Converts the file `fd` line by line: exactly one output line for each
/// input line, each written before the tool waits for more input. Returns
/// false when a line was bad or the input could not be read.
bool ConvertInput(int fd, const Settings &settings, Streams &streams);

} // namespace cli
