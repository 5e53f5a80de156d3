// Time the digit entry takes for large pastes and drops, measured with
// QBENCHMARK, and one 50 MB paste measured once: its time until the entry
// shows the result, and the process's resident memory before, at its peak and
// after (run by scripts/bench-paste.sh; not part of the test suite).
#include "window_helpers.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <cstdio>
#include <limits>
#include <memory>

using windowtest::Controls;
using windowtest::TypeTokens;

class WindowBench : public QObject
{
    Q_OBJECT

private slots:
    void paste_data();
    void paste();
    void typeThirtySixDigits();
    void paste50MegabytesOnce_data();
    void paste50MegabytesOnce();
    void ownClipboard();
    void pasteFromAnotherProgram();
};

namespace {

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double StatusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray lead = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(lead)) {
            return line.mid(lead.size()).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return -1;
}

// Starts a new peak of the resident memory (Linux: clear_refs "5").
void ResetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

} // namespace

void WindowBench::paste_data()
{
    QTest::addColumn<QString>("clipboard");

    const int mb = 1 << 20;
    QTest::newRow("1 MB of letters, digits at the end") << QString(mb, QLatin1Char('x')) + "42";
    QTest::newRow("1 MB of digits") << QString(mb, QLatin1Char('7'));
    QString grouped;
    while (grouped.size() < mb) {
        grouped += QStringLiteral("Rp 1.234.567,- ");
    }
    QTest::newRow("1 MB of grouped nominals") << grouped;
    QTest::newRow("1 MB of Arabic-Indic digits") << QString(mb, QChar(0x0663));
}

void WindowBench::paste()
{
    QFETCH(QString, clipboard);

    Tca window;
    Controls c(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QGuiApplication::clipboard()->setText(clipboard);
    QBENCHMARK
    {
        c.cb->selectAll();
        TypeTokens(c.cb, {"<Paste>"});
    }
    QVERIFY(c.cb->text().size() <= 36);
}

void WindowBench::typeThirtySixDigits()
{
    Tca window;
    Controls c(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QBENCHMARK
    {
        c.cb->selectAll();
        QTest::keyClicks(c.cb, QStringLiteral("123456789012345678901234567890123456"));
    }
}

void WindowBench::paste50MegabytesOnce_data()
{
    QTest::addColumn<QString>("clipboard");
    const int mb50 = 50 << 20;
    QTest::newRow("50 MB of letters, digits at the end") << QString(mb50, QLatin1Char('x')) + "42";
    QTest::newRow("50 MB of digits") << QString(mb50, QLatin1Char('7'));
}

// Not a loop: the first paste of 50 MB is what a user meets. The goal: the
// result shows within 0.5 s, and the memory is back within 50 MB of where
// it was before the paste.
void WindowBench::paste50MegabytesOnce()
{
    QFETCH(QString, clipboard);

    Tca window;
    Controls c(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QGuiApplication::clipboard()->setText(clipboard);
    clipboard.clear(); // only the clipboard holds the text now
    QCoreApplication::processEvents();
    const double before = StatusMegabytes("VmRSS");
    ResetPeakMemory();

    QElapsedTimer timer;
    timer.start();
    c.cb->selectAll();
    TypeTokens(c.cb, {"<Paste>"});
    c.cb->repaint(); // shown, not only set
    const qint64 ms = timer.elapsed();
    QCoreApplication::processEvents();
    const double peak = StatusMegabytes("VmHWM");
    const double after = StatusMegabytes("VmRSS");
    QVERIFY(c.cb->text().size() <= 36 && !c.cb->text().isEmpty());
    std::printf("RESULT paste50MegabytesOnce(%s): %lld ms until shown; RSS %.0f MB before, "
                "%.0f MB peak, %.0f MB after (%+.0f MB); undo %s\n",
                QTest::currentDataTag(), static_cast<long long>(ms), before, peak, after,
                after - before, c.cb->isUndoAvailable() ? "available" : "lost");
    QGuiApplication::clipboard()->clear();
}

// The other program of an X11 paste: owns a clipboard of
// SEBUTANGKA_BENCH_OWN_CLIPBOARD_MB megabytes of letters (digits at the end)
// until killed, and says so on standard output. Only scripts/bench-paste.sh
// runs it.
void WindowBench::ownClipboard()
{
    const int mb = qEnvironmentVariableIntValue("SEBUTANGKA_BENCH_OWN_CLIPBOARD_MB");
    if (mb <= 0) {
        QSKIP("the clipboard owner of scripts/bench-paste.sh");
    }
    QGuiApplication::clipboard()->setText(QString(mb << 20, QLatin1Char('x')) + "42");
    std::printf("owning the clipboard\n");
    std::fflush(stdout);
    QTest::qWait(std::numeric_limits<int>::max());
}

// A paste of what another program put on the X11 clipboard: the time until
// the entry shows it, and the resident memory, as in paste50MegabytesOnce.
void WindowBench::pasteFromAnotherProgram()
{
    if (qEnvironmentVariableIsEmpty("SEBUTANGKA_BENCH_EXTERNAL_CLIPBOARD")) {
        QSKIP("run by scripts/bench-paste.sh with another program owning the clipboard");
    }
    Tca window;
    Controls c(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const double before = StatusMegabytes("VmRSS");
    ResetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    c.cb->selectAll();
    TypeTokens(c.cb, {"<Paste>"});
    c.cb->repaint();
    const qint64 ms = timer.elapsed();
    QCoreApplication::processEvents();
    const double peak = StatusMegabytes("VmHWM");
    const double after = StatusMegabytes("VmRSS");
    QCOMPARE(c.cb->text(), QStringLiteral("42"));
    std::printf("RESULT pasteFromAnotherProgram: %lld ms until shown; RSS %.0f MB before, "
                "%.0f MB peak, %.0f MB after (%+.0f MB); undo %s\n",
                static_cast<long long>(ms), before, peak, after, after - before,
                c.cb->isUndoAvailable() ? "available" : "lost");
}

QTEST_MAIN(WindowBench)
#include "window_bench.moc"
