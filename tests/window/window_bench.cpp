// Time the digit entry takes for large pastes and drops, measured with
// QBENCHMARK (run by scripts/bench-paste.sh; not part of the test suite).
#include "window_helpers.h"

#include <QClipboard>
#include <QtTest>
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
};

void WindowBench::paste_data()
{
    QTest::addColumn<QString>("clipboard");

    // Counts are in QString characters, not bytes, so each row holds at least 1 << 20 = 1048576
    // UTF-16 units.
    const int mb = 1 << 20;
    // Only the last two characters are digits, so the filter must get through a megabyte of
    // letters before it finds anything to keep.
    QTest::newRow("1 MB of letters, digits at the end") << QString(mb, QLatin1Char('x')) + "42";
    QTest::newRow("1 MB of digits") << QString(mb, QLatin1Char('7'));
    QString grouped;
    // The 15-character nominal is appended until the length reaches mb, so the last append can go
    // up to 14 characters past it.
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
    // The clipboard is set once, outside the timed block. Each iteration selects all first, so the
    // paste replaces the entry instead of adding to it.
    QGuiApplication::clipboard()->setText(clipboard);
    QBENCHMARK
    {
        c.cb->selectAll();
        TypeTokens(c.cb, {"<Paste>"});
    }
    // Whatever the size of the paste, the entry ends with no more than 36 characters.
    QVERIFY(c.cb->text().size() <= 36);
}

void WindowBench::typeThirtySixDigits()
{
    Tca window;
    Controls c(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Selecting all before typing makes every iteration start from the same replaced text rather
    // than a full entry.
    QBENCHMARK
    {
        c.cb->selectAll();
        QTest::keyClicks(c.cb, QStringLiteral("123456789012345678901234567890123456"));
    }
}

QTEST_MAIN(WindowBench)
#include "window_bench.moc"
