// Start of the program: the application object with its title, the main
// window `ca`, and the message loop until the window is closed.
#include "uutama.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
