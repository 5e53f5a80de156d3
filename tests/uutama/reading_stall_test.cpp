// The window's synchronous reading with a sound server that has stalled
// (SIGSTOP on its PulseAudio front end): the reading does not wait for the
// server at every word but ends, and the window says once, above the
// result and to screen readers, that the server does not answer; a later
// reading that is heard takes that note away.
#include "support/sound_env.h"
#include "uutama/uutama.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>

class ReadingStallTest : public QObject
{
    Q_OBJECT

private slots:
    void stalledServerEndsTheReadingWithOneNote();
};

void ReadingStallTest::stalledServerEndsTheReadingWithOneNote()
{
    soundtest::OwnServer server(SOUND_SCRIPT, SOUND_DIR);
    QVERIFY(server.start());
    Tca window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QLineEdit *>(QStringLiteral("cb"))->setText(QString(36, u'9'));
    const auto *note = window.findChild<QLabel *>(QStringLiteral("cbNote"));
    QVERIFY(!note->isVisible());

    QVERIFY(server.signalPulse(SIGSTOP));
    // The synchronous reading: the click returns when the reading has ended.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cf")), Qt::LeftButton);
    QVERIFY(server.signalPulse(SIGCONT));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Server suara tidak menjawab; bacaan tidak terdengar."));
    // Told to screen readers too, through the window's announcer.
    QCOMPARE(window.findChild<QWidget *>(QStringLiteral("announcer"))->accessibleName(),
             note->text());

    // The server answers again: a reading heard (its first word, then Esc)
    // takes the note away, the entry unchanged.
    QTimer::singleShot(0, &window, [&window] { QTest::keyClick(&window, Qt::Key_Escape); });
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cf")), Qt::LeftButton);
    QVERIFY(!note->isVisible());
}

int main(int argc, char *argv[])
{
    soundtest::UseSoundServer(SOUND_DIR);
    QApplication app(argc, argv);
    ReadingStallTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "reading_stall_test.moc"
