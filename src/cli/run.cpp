// The tool's run: what the command line asks for, dispatched to the parts
// that do it. options.h reads the command line, records.h converts, speech.h
// speaks and writes WAV files, check.h checks words.
#include "cli/run.h"

#include "cli/check.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/records.h"
#include "cli/speech.h"
#include "cli/writer.h"
#include "sebutangka_version.h"

#include <string>
#include <unistd.h>

namespace {

// Writes `text` to standard output; returns the exit status.
int Print(std::string_view text)
{
    if (const int error = cli::WriteAll(STDOUT_FILENO, text); error != 0) {
        cli::Report("keluaran", cli::SystemReason(error));
        return 1;
    }
    return 0;
}

} // namespace

namespace cli {

int Run(int argc, const char *const *argv)
{
    const cli::Command command = cli::ReadCommand(argc, argv);
    const cli::Settings &settings = command.settings;
    switch (command.action) {
    case cli::Action::Help:
        return Print(cli::Usage);
    case cli::Action::Version:
        return Print(SEBUTANGKA_VERSION_LINE("terbilang"));
    case cli::Action::UsageError:
        cli::WriteAll(STDERR_FILENO,
                      cli::ErrorLine(command.where, command.reason) + std::string(cli::UsageHint));
        return 2;
    case cli::Action::Convert:
        break;
    }

    if (settings.output == cli::Output::Speak) {
        return cli::Speak(command.amounts, settings);
    }
    if (settings.output == cli::Output::Check) {
        return cli::CheckWords(command.amounts[0], command.amounts[1], settings);
    }
    if (settings.output == cli::Output::Wav) {
        return cli::WriteReading(command.amounts.front(), settings);
    }
    cli::Streams streams;
    const bool allGood = command.amounts.empty()
                             ? cli::ConvertInput(STDIN_FILENO, settings, streams)
                             : cli::ConvertArguments(command.amounts, settings, streams);
    if (streams.outError() != 0) {
        cli::Report("keluaran", cli::SystemReason(streams.outError()));
        return 1;
    }
    return allGood ? 0 : 1;
}

} // namespace cli
