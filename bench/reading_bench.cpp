// A synchronous reading through the window on the real sound output:
//   - reading overhead: wall time of "Baca" with 36 nines in the entry (71
//     words) divided by the sum of the 71 recordings' durations;
//   - the gaps between words (mean, spread), found in a capture of the sink;
//   - repaint while reading: the label is asked to repaint every 100 ms while
//     the words play; the time from the request to its paint event.
// Run by scripts/bench-reading.sh, which starts a private sound server.
//   reading_bench [--log-words]   --log-words: also print when each word
//                                 ended (scripts/bench-stall.sh)
#include "audio/wavefile.h"
#include "core/terbilang.h"
#include "gaps.h"
#include "putarwav/putarwav.h"
#include "uutama/uutama.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

QElapsedTimer sinceStart;

// Plays the word as the window does and prints when it ended.
void LoggingPlayer(const QString &word)
{
    putarwav::PlayWordResource(word);
    std::printf("%8.3f s  %s\n", static_cast<double>(sinceStart.elapsed()) / 1000.0,
                qPrintable(word));
    std::fflush(stdout);
}

// Notes when its widget paints, for the time from update() to the paint.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) : widget_(widget) { widget->installEventFilter(this); }

    void request()
    {
        if (!pending_) {
            pending_ = true;
            since_.start();
            widget_->update();
        }
    }

    std::vector<double> latenciesMs;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && pending_) {
            pending_ = false;
            latenciesMs.push_back(static_cast<double>(since_.nsecsElapsed()) / 1e6);
        }
        return false;
    }

private:
    QWidget *widget_;
    QElapsedTimer since_;
    bool pending_ = false;
};

double RecordingsSeconds(const QString &digits)
{
    const std::string words =
        terbilang::SpellDigits(terbilang::PrepareDigits(digits.toStdString()));
    double seconds = 0;
    for (const std::string_view word : terbilang::SplitWords(words)) {
        const QByteArray image = putarwav::WordRecording(
            QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
        const auto wave = wavefile::ReadWave(
            std::string_view(image.constData(), static_cast<std::size_t>(image.size())));
        seconds += wave ? static_cast<double>(wave->durationUs()) / 1e6 : 0.0;
    }
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    sinceStart.start();
    if (argc > 1 && std::strcmp(argv[1], "--log-words") == 0) {
        putarwav::SetWordPlayer(&LoggingPlayer);
    }
    Tca window;
    window.show();
    const QString digits(36, u'9');
    window.findChild<QLineEdit *>(QStringLiteral("cb"))->setText(digits);
    auto *label = window.findChild<QLabel *>(QStringLiteral("ch"));
    auto *read = window.findChild<QPushButton *>(QStringLiteral("cf"));

    PaintWatch watch(label);
    QTimer repaint;
    repaint.setInterval(100);
    QObject::connect(&repaint, &QTimer::timeout, &watch, &PaintWatch::request);

    // A word first, so the sound server's start is not counted.
    putarwav::PlayWordResource(QStringLiteral("Nol"));
    soundtest::Capture capture(soundtest::CaptureLatencyDeep);
    if (!capture.waitLive()) {
        std::fprintf(stderr, "capture does not start\n");
        return 1;
    }
    repaint.start();
    QElapsedTimer wall;
    wall.start();
    read->click();
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    repaint.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<float> captured = capture.stop();

    const double recordings = RecordingsSeconds(digits);
    std::printf("words: 71, recordings: %.3f s, reading wall time: %.3f s\n", recordings, seconds);
    std::printf("reading overhead: %.3f (wall / recordings)\n", seconds / recordings);
    bench::PrintGaps(captured, bench::WordsOf(digits.toStdString()));
    const QLabel *note = window.findChild<QLabel *>(QStringLiteral("cbNote"));
    if (note != nullptr && note->isVisible()) {
        std::printf("note in the window: %s\n", qPrintable(note->text()));
    }
    std::vector<double> &lat = watch.latenciesMs;
    std::sort(lat.begin(), lat.end());
    if (!lat.empty()) {
        std::printf("repaint while reading: %zu requests, median %.1f ms, max %.1f ms\n",
                    lat.size(), lat[lat.size() / 2], lat.back());
    }
    return 0;
}
