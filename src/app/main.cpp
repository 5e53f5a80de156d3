// Start of the program: the command line (startup.h), the application object
// with its title, the main window `ca`, and the message loop until the window
// is closed.
#include "app/startup.h"
#include "uutama/uutama.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // --help and --version answer without a window; a missing display is
    // said in one line instead of Qt's abort.
    if (const int status = app::CommandLineStatus(argc, argv); status >= 0) {
        return status;
    }
    app::GuardPlatformStart(argc, argv);
    QApplication app(argc, argv);
    app::PlatformStarted();
    // What Qt did not take is not an option of this program either.
    if (const int status = app::UnknownArgumentsStatus(argc, argv); status >= 0) {
        return status;
    }
    QApplication::setApplicationName(QStringLiteral("Sebutangka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sebutangka"));
    // Lets the desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("id.sebutangka.Sebutangka"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/sebutangka.svg")));

    Tca window;
    ca = &window;
    window.show();
    const int status = QApplication::exec();
    ca = nullptr;
    return status;
}
