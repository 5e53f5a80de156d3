// The window reading aloud on the real sound server: "Baca" with 115 in the
// entry, in the synchronous mode, is heard as "Seratus", "Lima", "Belas", in
// this order, each word starting after the last sample of the one before.
#include "support/capture.h"
#include "support/recordings.h"
#include "support/sound_env.h"
#include "uutama/uutama.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <thread>

class ReadingHeardTest : public QObject
{
    Q_OBJECT

private slots:
    void synchronousReadingIsHeardInOrderWithoutOverlap();
};

void ReadingHeardTest::synchronousReadingIsHeardInOrderWithoutOverlap()
{
    using soundtest::Heard;
    Tca window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QLineEdit *>(QStringLiteral("cb"))->setText(QStringLiteral("115"));
    soundtest::Capture capture;
    QVERIFY(capture.waitLive());

    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cf")), Qt::LeftButton);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<float> captured = capture.stop();

    std::size_t from = 0;
    std::size_t previousEnd = 0;
    for (const char *name : {"Seratus", "Lima", "Belas"}) {
        const std::vector<float> word = soundtest::Recording(QString::fromLatin1(name));
        QVERIFY(!word.empty());
        const soundtest::Match match = soundtest::FindWord(captured, word, Heard, from);
        QVERIFY2(match.correlation > Heard, name);
        // Where a match starts is known to within the envelope's window.
        QVERIFY2(match.frame + soundtest::MatchSlack >= previousEnd, name);
        previousEnd = match.frame + word.size();
        from = match.frame + word.size() / 2;
    }
}

int main(int argc, char *argv[])
{
    soundtest::UseSoundServer(SOUND_DIR);
    QApplication app(argc, argv);
    ReadingHeardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "reading_heard_test.moc"
