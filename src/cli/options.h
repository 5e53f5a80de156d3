// The tool's command line: its options, what they ask for, and the usage
// text. Pure: reading argv prints nothing.
#pragma once

#include "core/amount.h"

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// What the tool writes. One mode per call: two different ones are a usage error.
enum class Output { Words, Nominal, Both, Speak, Wav, Check };

// How the amounts are read and said: the library's options, and the mode.
struct Settings
{
    Output output = Output::Words;
    terbilang::SpellOptions spell;
    std::string wavFile; // "-" for standard output
};

// What the command line asks for.
enum class Action {
    Convert,    // the amounts (or standard input) under `settings`
    Help,       // print Usage
    Version,    // print the version line
    UsageError, // say `where` and `reason`, and end with status 2
};

struct Command
{
    Action action = Action::Convert;
    Settings settings;
    std::vector<std::string_view> amounts; // the AMOUNT arguments (--check: AMOUNT, WORDS)
    std::string where;                     // UsageError: what was wrong ...
    std::string reason;                    // ... and why
};

/// Reads argv[1..argc-1]. Options come before the first AMOUNT; "--" ends
/// them. "--name" and "-h" are options and so is "-" and a letter ("-v"),
/// except a minus before "Rp" ("-Rp 5"), which is an amount like "-5".
/// An option after an AMOUNT is a usage error.
Command ReadCommand(int argc, const char *const *argv);

/// The full help text (--help).
extern const std::string_view Usage;

/// The line that follows a usage error's message.
extern const std::string_view UsageHint;

} // namespace cli
