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

    const char *const names[] = {"Seratus", "Lima", "Belas"};
    std::vector<std::vector<float>> words;
    for (const char *name : names) {
        words.push_back(soundtest::Recording(QString::fromLatin1(name)));
        QVERIFY(!words.back().empty());
    }
    const std::vector<soundtest::Match> found = soundtest::FindWords(captured, words, Heard);
    std::size_t previousEnd = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        QVERIFY2(found[i].correlation > Heard, names[i]);
        // Where a match starts is known to within the envelope's window.
        QVERIFY2(found[i].frame + soundtest::MatchSlack >= previousEnd, names[i]);
        previousEnd = found[i].frame + words[i].size();
    }
    QCOMPARE(found.size(), words.size());
}

int main(int argc, char *argv[])
{
    soundtest::UseSoundServer(SOUND_DIR);
    QApplication app(argc, argv);
    ReadingHeardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "reading_heard_test.moc"
