// terbilang: the number conversion on the command line.
//
//   terbilang 1234567            -> Satu Juta Dua Ratus Tiga Puluh Empat Ribu ...
//   terbilang 3,14               -> Tiga Koma Satu Empat
//   terbilang --rupiah "Rp 1.500.000,50"
//                                -> Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen
//   terbilang --nominal 1234567  -> 1.234.567
//   terbilang --both < amounts   -> one "nominal<TAB>words" record per line
//   terbilang --speak 115        -> says "Seratus Lima Belas" on the sound output
//   terbilang --wav a.wav 115    -> writes the same reading as one WAV file
//
// Without AMOUNT arguments it streams standard input: one amount per line in,
// exactly one line out, so the two stay aligned even where a line is bad.
// This file only dispatches: options.h reads the command line, records.h
// converts, speech.h speaks and writes WAV files, check.h checks words.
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

int main(int argc, char **argv)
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
