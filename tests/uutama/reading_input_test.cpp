// Input typed while a word plays is handled after the word: on a real X
// server (Xvfb) and the test sound server, a key sent with xdotool during a
// synchronous reading reaches the entry only once the word has been heard,
// while the window is still able to paint meanwhile.
#include "putarwav/putarwav.h"
#include "support/sound_env.h"
#include "uutama/uutama.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// When things happened, in ms on one clock.
QElapsedTimer timeline;
qint64 keySent = -1;
qint64 wordHeard = -1;

// Plays the word for real, after typing "7" through the X server.
void PlayAfterTyping(const QString &word)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("7")});
    keySent = timeline.elapsed();
    putarwav::PlayWordResource(word);
    wordHeard = timeline.elapsed();
}

} // namespace

class ReadingInputTest : public QObject
{
    Q_OBJECT

private slots:
    void keyTypedDuringAWordIsHandledAfterIt();
};

void ReadingInputTest::keyTypedDuringAWordIsHandledAfterIt()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Tca window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *entry = window.findChild<QLineEdit *>(QStringLiteral("cb"));
    QTRY_COMPARE(QApplication::focusWidget(), entry);
    entry->setText(QStringLiteral("5"));
    entry->deselect();
    entry->end(false);

    qint64 textChanged = -1;
    connect(entry, &QLineEdit::textChanged, this, [&] {
        if (textChanged < 0) {
            textChanged = timeline.elapsed();
        }
    });
    putarwav::SetWordPlayer(&PlayAfterTyping);
    timeline.start();
    window.findChild<QPushButton *>(QStringLiteral("cf"))->click(); // "Lima"
    putarwav::SetWordPlayer(nullptr);

    QTRY_COMPARE(entry->text(), QStringLiteral("57"));
    QVERIFY(keySent >= 0 && wordHeard >= 0);
    // The key was at the X server well before the word ended...
    QVERIFY2(wordHeard - keySent > 200, qPrintable(QString::number(wordHeard - keySent)));
    // ...and reached the entry only after it.
    QVERIFY2(textChanged >= wordHeard,
             qPrintable(QStringLiteral("typed at %1 ms, heard at %2 ms, handled at %3 ms")
                            .arg(keySent)
                            .arg(wordHeard)
                            .arg(textChanged)));
}

int main(int argc, char *argv[])
{
    soundtest::UseSoundServer(SOUND_DIR);
    QApplication app(argc, argv);
    ReadingInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "reading_input_test.moc"
