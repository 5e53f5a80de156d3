// The tool's voice: Speak() and WriteReading().
#include "cli/speech.h"

#include "audio/soundoutput.h"
#include "audio/wavefile.h"
#include "cli/atomicfile.h"
#include "cli/messages.h"
#include "cli/writer.h"
#include "core/amount.h"
#include "core/terbilang.h"
#include "recordings/wordsound.h"

#include <optional>
#include <unistd.h>

namespace cli {

namespace {

// The words of an amount in reading order, as the recordings are named, or
// nothing and the reason in `problem` when `text` is not an amount.
std::vector<std::string> SpokenWords(std::string_view text, const Settings &settings,
                                     std::string &problem)
{
    const terbilang::AmountParse parse = terbilang::ParseAmount(text, settings.spell);
    if (!parse.ok()) {
        problem = terbilang::DescribeAmountProblem(parse);
        return {};
    }
    return terbilang::SpokenWords(*parse.amount, settings.spell);
}

// Why a word was not heard, for the message.
std::string_view UnheardReason(soundoutput::Outcome outcome)
{
    switch (outcome) {
    case soundoutput::Outcome::NoServer:
        return "tidak ada server suara";
    case soundoutput::Outcome::Lost:
        return "server suara macet atau hilang";
    case soundoutput::Outcome::NoLibrary:
        return "pustaka suara (libpulse) tidak dapat dimuat";
    default:
        return "rekaman kata tidak ada atau rusak";
    }
}

} // namespace

int Speak(const std::vector<std::string_view> &amounts, const Settings &settings)
{
    bool allGood = true;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const std::string argument = "argumen " + std::to_string(i + 1);
        std::string problem;
        const std::vector<std::string> words = SpokenWords(amounts[i], settings, problem);
        if (!problem.empty()) {
            Report(argument, problem);
            allGood = false;
            continue;
        }
        for (std::size_t w = 0; w < words.size(); ++w) {
            soundoutput::Outcome outcome =
                wordsound::PlayRecording(words[w], soundoutput::StopCount());
            // The last word is in the server's hands but not yet all out of
            // the speakers: the tool does not end under it.
            if (outcome == soundoutput::Outcome::Heard && w + 1 == words.size()) {
                outcome = soundoutput::AwaitHeard(soundoutput::StopCount());
            }
            if (outcome != soundoutput::Outcome::Heard) {
                Report("suara", "kata " + std::to_string(w + 1) + " dari " +
                                    std::to_string(words.size()) + " (" + words[w] + ") dari " +
                                    argument +
                                    " tidak terdengar: " + std::string(UnheardReason(outcome)));
                // A server lost within the reading may come back (a restart):
                // the next word waits for it and the reading goes on. No
                // server, no library, no recording: nothing more is heard.
                if (outcome != soundoutput::Outcome::Lost) {
                    return 1;
                }
                allGood = false;
            }
        }
    }
    return allGood ? 0 : 1;
}

int WriteReading(std::string_view amount, const Settings &settings)
{
    std::string problem;
    const std::vector<std::string> words = SpokenWords(amount, settings, problem);
    if (!problem.empty()) {
        Report("argumen 1", problem);
        return 1;
    }
    std::string samples;
    for (const std::string &word : words) {
        const std::optional<std::string_view> recording = wordsound::RecordingSamples(word);
        if (!recording) {
            Report(word, "rekaman kata tidak ada atau rusak");
            return 1;
        }
        samples.append(*recording);
    }
    const std::string image = wavefile::WriteWave(wavefile::RecordingFormat, samples);
    if (settings.wavFile == "-") {
        if (const int error = WriteAll(STDOUT_FILENO, image); error != 0) {
            Report("keluaran", SystemReason(error));
            return 1;
        }
        return 0;
    }
    if (const std::string error = WriteFileAtomically(settings.wavFile, image); !error.empty()) {
        Report(settings.wavFile, error);
        return 1;
    }
    return 0;
}

} // namespace cli
