/*
 * Handles the command line before any window exists and guards Qt's display-platform startup.
 * CommandLineStatus and GuardPlatformStart run before QApplication is built, and PlatformStarted
 * and UnknownArgumentsStatus run after it. Between GuardPlatformStart and PlatformStarted,
 * HoldingHandler stores Qt's messages in `held`. On a fatal message it prints one line built by
 * PlatformFailure from that message, the held warnings, `platformArgument` and the environment,
 * then exits with status 1. PlatformStarted restores Qt's default handler and prints what was
 * held.
 */
#include "app/startup.h"

#include "sebutangka_version.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

constexpr const char *ProgramName = "sebutangka";

constexpr const char *Usage =
    "Pemakaian: sebutangka [--help | --version]\n"
    "\n"
    "Membuka jendela Sebutangka: ketik bilangan bulat (1 sampai 36 angka), lalu\n"
    "\"Terbilang\" menampilkan nominal dan terbilangnya, \"Salin\" menyalinnya ke\n"
    "papan klip dan \"Baca\" membacakannya (Esc menghentikan bacaan).\n"
    "\n"
    "  --help      tampilkan bantuan ini\n"
    "  --version   tampilkan versi\n"
    "\n"
    "Jendela perlu layar (X11 atau Wayland): DISPLAY atau WAYLAND_DISPLAY, atau\n"
    "platform Qt pilihan lewat QT_QPA_PLATFORM atau -platform.\n"
    "Untuk skrip dan lembar kerja: terbilang(1).\n";

// Qt's messages held back while the platform starts, already formatted.
QStringList held;
// The display platform asked for by -platform, if any.
QString platformArgument;

// The Debian package that brings a Qt platform plugin, or null.
const char *PlatformPackage(const QString &platform)
{
    // A name not listed here gets no package hint.
    static constexpr struct
    {
        const char *platform;
        const char *package;
    } packages[] = {
        {"wayland", "qt6-wayland"},
        {"wayland-egl", "qt6-wayland"},
        {"xcb", "libqt6gui6"},
    };
    for (const auto &row : packages) {
        if (platform == QLatin1String(row.platform)) {
            return row.package;
        }
    }
    return nullptr;
}

// The text between the first pair of double quotes in `message`.
QString Quoted(const QString &message)
{
    const qsizetype open = message.indexOf(u'"');
    // With no quote, or only one, `close` stays -1 and the result is empty. For `plugin "wayland"
    // in ""` the result is "wayland".
    const qsizetype close = open < 0 ? -1 : message.indexOf(u'"', open + 1);
    return close < 0 ? QString() : message.mid(open + 1, close - open - 1);
}

// The held warning that contains `text`, or an empty string.
QString HeldWith(const char *text)
{
    for (const QString &line : held) {
        if (line.contains(QLatin1String(text))) {
            return line;
        }
    }
    return {};
}

// One line naming what keeps the window from opening, from Qt's fatal
// message and the warnings before it.
QString PlatformFailure(const QString &fatal)
{
    // Qt lists its platforms at the end: "... are: minimal, offscreen, xcb."
    const QLatin1String listLead("Available platform plugins are: ");
    // When the lead is absent, indexOf gives -1, so `mid` starts partway into the message; the
    // next check discards that text.
    QString available = fatal.mid(fatal.indexOf(listLead) + listLead.size()).trimmed();
    if (!fatal.contains(listLead)) {
        available.clear();
    }
    // For "... are: minimal, offscreen, xcb." this leaves "minimal, offscreen, xcb".
    while (available.endsWith(u'.')) {
        available.chop(1);
    }
    const QString notFound = HeldWith("Could not find the Qt platform plugin");
    if (!notFound.isEmpty()) {
        const QString name = Quoted(notFound);
        QString line;
        // When neither -platform nor QT_QPA_PLATFORM names a platform, the name is reported as a
        // missing module with its package, if known. Otherwise it is reported as an unknown
        // platform, together with whichever source gave it.
        if (platformArgument.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            // Nobody asked for this platform: Qt chose it from the session
            // (WAYLAND_DISPLAY, XDG_SESSION_TYPE), and its plugin is missing.
            line = QStringLiteral("modul Qt untuk layar \"%1\" tidak terpasang").arg(name);
            const char *package = PlatformPackage(name);
            if (package != nullptr) {
                line += QStringLiteral(" (paket %1)").arg(QLatin1String(package));
            }
        } else {
            line = QStringLiteral("platform tampilan \"%1\" tidak dikenal (%2)")
                       .arg(name, platformArgument.isEmpty() ? QStringLiteral("QT_QPA_PLATFORM")
                                                             : QStringLiteral("-platform"));
        }
        if (!available.isEmpty()) {
            line += QStringLiteral("; yang tersedia: ") + available;
        }
        return line;
    }
    const QString failed = Quoted(HeldWith("Could not load the Qt platform plugin"));
    // When no "Could not load" warning was held, the failure is treated like an xcb one and
    // explained through DISPLAY.
    if (failed.isEmpty() || failed == QLatin1String("xcb")) {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty()) {
            return QStringLiteral("tidak ada layar untuk jendela: DISPLAY tidak diatur "
                                  "(jalankan dari sesi desktop)");
        }
        return QStringLiteral("tidak dapat terhubung ke layar X \"%1\" (DISPLAY)").arg(display);
    }
    if (failed == QLatin1String("wayland")) {
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (display.isEmpty()) {
            return QStringLiteral("tidak ada layar Wayland untuk jendela: WAYLAND_DISPLAY tidak "
                                  "diatur (jalankan dari sesi desktop)");
        }
        return QStringLiteral("tidak dapat terhubung ke layar Wayland \"%1\" (WAYLAND_DISPLAY)")
            .arg(display);
    }
    // Any other platform that failed to load is named as it stands.
    return QStringLiteral("platform tampilan \"%1\" tidak dapat dimulai").arg(failed);
}

void HoldingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only a fatal message ends the program here; every other type is held.
    if (type == QtFatalMsg) {
        // Qt cannot go on without a platform; end here, plainly, before its
        // abort.
        std::fprintf(stderr, "%s: %s\n", ProgramName,
                     PlatformFailure(message).toLocal8Bit().constData());
        std::fflush(stderr);
        // `_Exit` runs no atexit handlers or static destructors, and it may not flush stdio
        // buffers, which is why stderr is flushed first.
        std::_Exit(1);
    }
    // Formatting now applies Qt's message pattern, so the lines printed later by PlatformStarted
    // look as Qt would have printed them.
    held << qFormatLogMessage(type, context, message);
}

} // namespace

int CommandLineStatus(int argc, char *argv[])
{
    // Every argument is scanned, and the first of --help, -h or --version wins. Any other
    // argument, Qt's options included, is left for later.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs(SEBUTANGKA_VERSION_LINE("sebutangka"), stdout);
            return 0;
        }
    }
    return -1;
}

int UnknownArgumentsStatus(int argc, char *argv[])
{
    // Once QApplication has removed its own options, argc of 1 means only the program name is
    // left.
    if (argc < 2) {
        return -1;
    }
    // Only argv[1] is reported: a leading '-' makes it an option ("pilihan"), otherwise an
    // argument ("argumen").
    std::fprintf(stderr, "%s: %s tidak dikenal: %s\nCoba '%s --help'.\n", ProgramName,
                 argv[1][0] == '-' ? "pilihan" : "argumen", argv[1], ProgramName);
    return 2;
}

void GuardPlatformStart(int argc, char *argv[])
{
    // Stopping at `i + 1 < argc` skips a trailing -platform that has no value. When the option is
    // repeated, the last value wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            platformArgument = QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    qInstallMessageHandler(HoldingHandler);
}

void PlatformStarted()
{
    // The default handler comes back before the held lines are printed. Clearing `held` afterwards
    // means a second call prints nothing.
    qInstallMessageHandler(nullptr);
    for (const QString &line : std::as_const(held)) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    held.clear();
}

} // namespace app
