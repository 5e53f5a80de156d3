// Threaded readings of 36 nines (71 workers a reading) through the window:
//   threaded_quit --record   one reading, quit while the words play, with a
//                            player that only waits (no sound server needed)
//   threaded_quit            the same on the real sound output
//   threaded_quit --flood    five quick clicks of "Baca" (355 words on the
//                            one stream): every word is heard, the window
//                            answers meanwhile, then the program quits
// The program must end cleanly, with no worker left, under every sanitizer.
// It prints what it measured (the quit time, the window's longest pause).
#include "putarwav/putarwav.h"
#include "recordings/wordsound.h"
#include "uutama/uutama.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// Words a reading asked for, and how many of them were heard.
std::atomic<int> asked{0};
std::atomic<int> heard{0};

// Stands in for a word that takes half a second to play.
void WaitingPlayer(const QString &)
{
    ++asked;
    QThread::msleep(500);
}

// Plays the word for real.
void CountingPlayer(const QString &word)
{
    ++asked;
    putarwav::PlayWordResource(word);
}

// Plays the word for real and counts it if it was heard.
void HeardCountingPlayer(const QString &word)
{
    ++asked;
    if (wordsound::PlayRecording(word.toStdString(), soundoutput::StopCount()) ==
        soundoutput::Outcome::Heard) {
        ++heard;
    }
}

// Clicks made in the flood, and the words they ask for.
constexpr int FloodClicks = 5;
constexpr int WordsOfNines = 71;
// How long the flood may take at most before the program gives up on it: the
// words overlap, so they take little more than the longest word.
constexpr int FloodLimitMs = 120000;
// How often the window is asked to answer during the flood.
constexpr int TickMs = 20;

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool record = argc > 1 && std::strcmp(argv[1], "--record") == 0;
    const bool flood = argc > 1 && std::strcmp(argv[1], "--flood") == 0;
    putarwav::SetWordPlayer(record  ? &WaitingPlayer
                            : flood ? &HeardCountingPlayer
                                    : &CountingPlayer);
    Tca window;
    window.show();
    window.findChild<QLineEdit *>(QStringLiteral("cb"))->setText(QString(36, u'9'));
    window.reading().SyncMode = false; // as after a Yes to "Threaded (async)"
    auto *read = window.findChild<QPushButton *>(QStringLiteral("cf"));
    const int clicks = flood ? FloodClicks : 1;

    // The window's event loop answers while the workers play: the longest
    // pause between two ticks of a timer, and whether any came meanwhile.
    QElapsedTimer sinceTick;
    qint64 longestPauseMs = 0;
    int ticksWhilePlaying = 0;
    QTimer tick;
    tick.setInterval(TickMs);
    QObject::connect(&tick, &QTimer::timeout, &window, [&] {
        longestPauseMs = std::max(longestPauseMs, sinceTick.restart());
        if (putarwav::LiveWordWorkers() > 0) {
            ++ticksWhilePlaying;
        }
    });

    int workersAfterClicks = 0;
    bool playedOut = true;
    QElapsedTimer quitting;
    QElapsedTimer flooding;
    QTimer::singleShot(0, &window, [&] {
        for (int i = 0; i < clicks; ++i) {
            read->click();
        }
        // Nothing frees a worker until the event loop runs again.
        workersAfterClicks = putarwav::LiveWordWorkers();
        if (!flood) {
            // Quit while the words still play.
            QTimer::singleShot(100, &app, [&] {
                quitting.start();
                window.close();
            });
            return;
        }
        flooding.start();
        sinceTick.start();
        tick.start();
        auto *waitForWorkers = new QTimer(&window);
        waitForWorkers->setInterval(TickMs);
        QObject::connect(waitForWorkers, &QTimer::timeout, &window, [&, waitForWorkers] {
            if (putarwav::LiveWordWorkers() > 0 && flooding.elapsed() < FloodLimitMs) {
                return;
            }
            playedOut = putarwav::LiveWordWorkers() == 0;
            waitForWorkers->stop();
            tick.stop();
            quitting.start();
            window.close();
        });
        waitForWorkers->start();
    });
    const int status = QApplication::exec();
    const int left = putarwav::LiveWordWorkers();
    const int wanted = clicks * WordsOfNines;
    std::printf("workers started: %d, words asked for: %d, left after quit: %d, quit took %lld "
                "ms\n",
                workersAfterClicks, asked.load(), left, static_cast<long long>(quitting.elapsed()));
    bool good = status == 0 && workersAfterClicks == wanted && asked == wanted && left == 0;
    if (flood) {
        std::printf("flood: %d of %d words heard in %lld ms; the window answered %d times "
                    "meanwhile, its longest pause %lld ms\n",
                    heard.load(), wanted, static_cast<long long>(flooding.elapsed()),
                    ticksWhilePlaying, static_cast<long long>(longestPauseMs));
        good = good && playedOut && heard == wanted && ticksWhilePlaying > 0;
    }
    return good ? 0 : 1;
}
