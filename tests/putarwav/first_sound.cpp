// Measures how long PlayWordResource takes from its call to the first sample
// of the word leaving the sound server, and how long it returns after the
// last. Not a test: scripts/bench-speak.sh runs it against its own server.
//   first_sound [ROUNDS]
#include "putarwav/putarwav.h"
#include "support/capture.h"
#include "support/recordings.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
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
        putarwav::PlayWordResource("Satu");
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
        std::printf("round %2d: first sample %6.1f ms after the call; returned %6.1f ms after "
                    "the last\n",
                    round, first, after);
        firstSum += first;
        afterSum += after;
        ++counted;
    }
    if (counted > 0) {
        std::printf("mean: first sound %.1f ms, return %.1f ms after the last sample\n",
                    firstSum / counted, afterSum / counted);
    }
    return 0;
}
