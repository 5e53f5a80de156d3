// A threaded reading of 36 nines (71 workers) and a quit while the words
// play: the program must end cleanly, with no worker left, under every
// sanitizer. With --record the words go to a player that only waits, so no
// sound server is needed; without it they go to the real sound output.
#include "putarwav.h"
#include "uutama.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

// Stands in for a word that takes half a second to play.
void WaitingPlayer(const QString &)
{
    QThread::msleep(500);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--record") == 0) {
        SetWordPlayer(&WaitingPlayer);
    }
    Tca window;
    window.show();
    window.findChild<QLineEdit *>(QStringLiteral("cb"))->setText(QString(36, u'9'));
    SyncMode = false; // as after a Yes to "Threaded (async)"

    int started = 0;
    QElapsedTimer quitting;
    QTimer::singleShot(0, &window, [&] {
        window.findChild<QPushButton *>(QStringLiteral("cf"))->click();
        started = LiveWordWorkers();
        // Quit while the words still play.
        QTimer::singleShot(100, &app, [&] {
            quitting.start();
            window.close();
        });
    });
    const int status = QApplication::exec();
    const int left = LiveWordWorkers();
    std::printf("workers started: %d, left after quit: %d, quit took %lld ms\n", started, left,
                static_cast<long long>(quitting.elapsed()));
    ExitAfterSound(status == 0 && started == 71 && left == 0 ? 0 : 1);
}
