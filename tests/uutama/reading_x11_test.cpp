// Input during a synchronous reading, on the path users take: an X server with
// a window manager, Qt's default (glib) event loop, and keys and clicks sent
// through the X server with xdotool while the first of three words plays on
// the test sound server. Whatever the user did during that word is handled
// right after it, before the next word: Esc and Alt+F4 end the reading there,
// a typed digit and a click on "Salin" act there, a click on the locked "Baca"
// does nothing.
#include "putarwav/putarwav.h"
#include "support/sound_env.h"
#include "uutama/uutama.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// What the window showed as a word began.
struct WordStart
{
    QString word;
    QString entry;    // the entry's text
    bool copiedShown; // the "Salin" message had come
};

QList<WordStart> starts;
bool copiedShown = false;
qint64 firstWordMs = -1;
const QLineEdit *watchedEntry = nullptr;
std::function<void()> duringFirstWord;

// Plays each word for real; during the first, the user acts.
void PlayWatched(const QString &word)
{
    starts.append({word, watchedEntry->text(), copiedShown});
    QElapsedTimer timer;
    timer.start();
    if (starts.size() == 1 && duringFirstWord) {
        duringFirstWord();
    }
    putarwav::PlayWordResource(word);
    if (starts.size() == 1) {
        firstWordMs = timer.elapsed();
    }
}

// Runs xdotool with `args`; true when it succeeded.
bool Xdotool(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// The centre of `w` on the screen, as xdotool's "mousemove" arguments.
QStringList ScreenCentre(const QWidget *w)
{
    const QPoint at = w->mapToGlobal(w->rect().center());
    return {QString::number(at.x()), QString::number(at.y())};
}

} // namespace

class ReadingX11Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void inputDuringAWordIsHandledAfterIt_data();
    void inputDuringAWordIsHandledAfterIt();
};

void ReadingX11Test::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Qt's default event loop on a desktop: glib.
    QVERIFY(qEnvironmentVariableIsEmpty("QT_NO_GLIB"));
    QVERIFY(QByteArray(QAbstractEventDispatcher::instance()->metaObject()->className())
                .contains("Glib"));
}

void ReadingX11Test::inputDuringAWordIsHandledAfterIt_data()
{
    QTest::addColumn<QString>("action");        // what the user does during the first word
    QTest::addColumn<int>("wordsPlayed");       // of the three
    QTest::addColumn<QString>("entryAtSecond"); // the entry as the second word begins
    QTest::addColumn<bool>("copiedAtSecond");   // the "Salin" message had come by then
    QTest::addColumn<bool>("windowOpen");       // after the reading
    QTest::addColumn<bool>("focusOnRead");      // "Baca" has the focus as the reading starts

    QTest::newRow("Esc stops after the word") << "Escape" << 1 << "" << false << true << false;
    QTest::newRow("a typed 5 appears after the word")
        << "5" << 3 << "995" << false << true << false;
    QTest::newRow("Salin clicked opens its message after the word")
        << "click cg" << 3 << "99" << true << true << false;
    QTest::newRow("a click on the locked Baca does nothing")
        << "click cf" << 3 << "99" << false << true << false;
    QTest::newRow("a second Space on Baca does nothing")
        << "space" << 3 << "99" << false << true << true;
    QTest::newRow("Alt+F4 closes after the word") << "alt+F4" << 1 << "" << false << false << false;
}

void ReadingX11Test::inputDuringAWordIsHandledAfterIt()
{
    QFETCH(QString, action);
    QFETCH(int, wordsPlayed);
    QFETCH(QString, entryAtSecond);
    QFETCH(bool, copiedAtSecond);
    QFETCH(bool, windowOpen);
    QFETCH(bool, focusOnRead);

    Tca window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *entry = window.findChild<QLineEdit *>(QStringLiteral("cb"));
    auto *read = window.findChild<QPushButton *>(QStringLiteral("cf"));
    QTRY_COMPARE(QApplication::focusWidget(), entry);
    entry->setText(QStringLiteral("99")); // "Sembilan Puluh Sembilan"
    entry->deselect();
    entry->end(false);
    if (focusOnRead) {
        read->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), read);
    }

    // Answers the "Salin" message as soon as it shows.
    copiedShown = false;
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, this, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            copiedShown = true;
            box->done(0);
        }
    });
    answer.start();

    starts.clear();
    firstWordMs = -1;
    watchedEntry = entry;
    bool sent = false;
    duringFirstWord = [&] {
        if (action.startsWith(QLatin1String("click "))) {
            const QWidget *target = window.findChild<QWidget *>(action.mid(6));
            sent = Xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} +
                           ScreenCentre(target) + QStringList{QStringLiteral("click"), "1"});
        } else {
            sent = Xdotool({QStringLiteral("key"), action});
        }
    };
    putarwav::SetWordPlayer(&PlayWatched);
    read->click();
    duringFirstWord = nullptr;

    QVERIFY(sent);
    // The first word was heard for long enough for the input to wait on it.
    QVERIFY2(firstWordMs > 200, qPrintable(QString::number(firstWordMs)));
    QCOMPARE(starts.size(), wordsPlayed);
    if (wordsPlayed > 1) {
        QCOMPARE(starts[1].entry, entryAtSecond);
        QCOMPARE(starts[1].copiedShown, copiedAtSecond);
    }
    // Nothing more comes later: no second reading, no late message, even once
    // the X server has sent something new (which would flush input still held).
    QVERIFY(Xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                     QStringLiteral("1"), QStringLiteral("0")}));
    QTest::qWait(500);
    putarwav::SetWordPlayer(nullptr);
    QCOMPARE(starts.size(), wordsPlayed);
    QCOMPARE(window.isVisible(), windowOpen);
}

int main(int argc, char *argv[])
{
    soundtest::UseSoundServer(SOUND_DIR);
    QApplication app(argc, argv);
    ReadingX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "reading_x11_test.moc"
