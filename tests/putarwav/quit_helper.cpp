// A program that quits while word workers still play, the way a window's
// program does when it is closed during a threaded reading.
//   quit_helper exec N     starts N workers, quits its event loop 200 ms later
//   quit_helper return N   starts N workers, ends at once without an event loop
#include "putarwav/putarwav.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 3) {
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int workers = std::atoi(argv[2]);
    for (int i = 0; i < workers; ++i) {
        putarwav::StartWordWorker(i % 2 == 0 ? "Kuadriliun" : "Sembilan");
    }
    if (std::strcmp(argv[1], "exec") == 0) {
        QTimer::singleShot(200, &app, &QCoreApplication::quit);
        return app.exec();
    }
    return 0; // the application object stops the workers as it goes
}
