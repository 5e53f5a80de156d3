// Measures how long PlayWordResource takes from its call to the first sample
// of the word leaving the sound server, and how long it returns after the
// last; with --tool, the same for a whole process, `TOOL --speak 1`, from
// its start to the first sample and from the last sample to its exit. Not a
// test: scripts/bench-speak.sh runs it against its own server.
//   first_sound [ROUNDS] [--tool path/to/terbilang]
#include "putarwav/putarwav.h"
#include "support/capture.h"
#include "support/process.h"
#include "support/recordings.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    const char *tool = argc > 3 && std::strcmp(argv[2], "--tool") == 0 ? argv[3] : nullptr;
    const char *start = tool ? "the start" : "the call";
    const char *end = tool ? "ended" : "returned";
    const std::vector<float> word = soundtest::Recording("Satu");
    double firstSum = 0, afterSum = 0;
    int counted = 0;
    for (int round = 0; round < rounds; ++round) {
        soundtest::Capture capture;
        if (!capture.waitLive()) {
            std::fprintf(stderr, "capture does not start\n");
            return 1;
        }
        const auto called = soundtest::Clock::now();
        if (!tool) {
            putarwav::PlayWordResource("Satu");
        } else if (const testsupport::Finished spoken =
                       testsupport::RunProcess(tool, {"--speak", "1"}); // "Satu"
                   spoken.status != 0) {
            std::fprintf(stderr, "%s --speak failed: %s", tool, spoken.err.c_str());
            return 1;
        }
        const auto returned = soundtest::Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<float> captured = capture.stop();
        const soundtest::Match match = soundtest::FindWord(captured, word, 0.8);
        if (match.correlation < 0.8) {
            std::fprintf(stderr, "round %d: word not found\n", round);
            continue;
        }
        using ms = std::chrono::duration<double, std::milli>;
        const double first = ms(capture.timeOfFrame(match.frame) - called).count();
        const double after = ms(returned - capture.timeOfFrame(match.frame + word.size())).count();
        std::printf("round %2d: first sample %6.1f ms after %s; %s %6.1f ms after the last\n",
                    round, first, start, end, after);
        firstSum += first;
        afterSum += after;
        ++counted;
    }
    if (counted > 0) {
        std::printf("mean%s: first sound %.1f ms, %s %.1f ms after the last sample\n",
                    tool ? " of the tool" : "", firstSum / counted, end, afterSum / counted);
    }
    return 0;
}
