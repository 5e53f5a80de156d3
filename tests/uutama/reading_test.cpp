// Reading aloud from the window, with a player that records what it is asked
// to play instead of playing it: which words, in which order, on which thread,
// and what the reading controls showed meanwhile.
#include "core/terbilang.h"
#include "putarwav/putarwav.h"
#include "recordings/wordsound.h"
#include "uutama/uutama.h"
#include "window_helpers.h"

#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>

using windowtest::AnswerNextBox;
using windowtest::ClickInNextBox;
using windowtest::Controls;
using windowtest::SeenBox;

namespace {

struct PlayedWord
{
    QString word;
    bool onGuiThread = false;
    bool cfEnabled = false; // "Baca", as it stood while the word played
    bool cdEnabled = false; // the auto-read box
    bool windowVisible = false;
    QWidget *focus = nullptr; // the focus widget while the word played
};

// What the recording player saw; the workers write to it from their threads.
// A std::mutex, which ThreadSanitizer follows even when contended.
std::mutex playedMutex;
QList<PlayedWord> played;
// The window whose controls the player looks at (GUI thread only).
Controls *watched = nullptr;
QWidget *watchedWindow = nullptr;
// Run on the GUI thread while the word with this index plays; what it
// schedules with a zero timer runs after the word, as queued input does.
std::function<void(int)> duringWord;
// How long a word takes on a worker thread, so that workers overlap.
std::atomic<int> workerWordMs{0};

void RecordingPlayer(const QString &word)
{
    PlayedWord seen;
    seen.word = word;
    seen.onGuiThread = QThread::currentThread() == qApp->thread();
    int index = 0;
    if (seen.onGuiThread && watched != nullptr) {
        seen.cfEnabled = watched->cf->isEnabled();
        seen.cdEnabled = watched->cd->isEnabled();
        seen.windowVisible = watchedWindow->isVisible();
        seen.focus = QApplication::focusWidget();
    }
    {
        std::lock_guard<std::mutex> locker(playedMutex);
        index = static_cast<int>(played.size());
        played.append(seen);
    }
    if (seen.onGuiThread && duringWord) {
        duringWord(index);
    } else if (!seen.onGuiThread) {
        QThread::msleep(static_cast<unsigned long>(workerWordMs.load()));
    }
}

QList<PlayedWord> Played()
{
    std::lock_guard<std::mutex> locker(playedMutex);
    return played;
}

QStringList PlayedWords()
{
    QStringList words;
    for (const PlayedWord &p : Played()) {
        words << p.word;
    }
    return words;
}

// The words of a number as a reading plays them.
QStringList WordsOf(const QString &digits)
{
    const std::string words =
        terbilang::SpellDigits(terbilang::PrepareDigits(digits.toStdString()));
    QStringList list;
    for (const std::string_view word : terbilang::SplitWords(words)) {
        list.append(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
    }
    return list;
}

} // namespace

class ReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsEachWordOnceInOrder_data();
    void readsEachWordOnceInOrder();
    void threadedModeStartsOneWorkerPerWord_data();
    void threadedModeStartsOneWorkerPerWord();
    void readingControlsAfterAReading_data();
    void readingControlsAfterAReading();
    void threadedQuestion_data();
    void threadedQuestion();
    void untickingThreadedAsksNothing();
    void readsTheEntryNotTheLabel();
    void modeChangeMidReadingAffectsTheRestOfIt();
    void terbilangDuringAReadingNestsASecondReading();
    void closingDuringAReadingStopsAfterTheWord();
    void focusStaysOffSalinAndComesBack_data();
    void focusStaysOffSalinAndComesBack();
    void escStopsASynchronousReadingAfterTheWord();
    void escStopsAThreadedReadingAtOnce();
    void readsAnAmountWithTheOptions_data();
    void readsAnAmountWithTheOptions();

private:
    std::unique_ptr<Tca> window;
    std::unique_ptr<Controls> controls;
};

void ReadingTest::init()
{
    {
        std::lock_guard<std::mutex> locker(playedMutex);
        played.clear();
    }
    duringWord = nullptr;
    workerWordMs = 0;
    putarwav::SetWordPlayer(&RecordingPlayer);
    windowtest::ForgetOptions();
    window = std::make_unique<Tca>();
    controls = std::make_unique<Controls>(*window);
    QVERIFY(controls->complete());
    watched = controls.get();
    watchedWindow = window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void ReadingTest::cleanup()
{
    putarwav::StopAllWordSounds();
    watched = nullptr;
    watchedWindow = nullptr;
    duringWord = nullptr;
    controls.reset();
    window.reset();
    putarwav::SetWordPlayer(nullptr);
}

void ReadingTest::readsEachWordOnceInOrder_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("zero") << "0" << QStringList{"Nol"};
    QTest::newRow("115") << "115" << QStringList{"Seratus", "Lima", "Belas"};
    QTest::newRow("one thousand") << "1000" << QStringList{"Seribu"};
    QTest::newRow("leading zeros") << "0007" << QStringList{"Tujuh"};
    QTest::newRow("36 nines") << QString(36, u'9') << WordsOf(QString(36, u'9'));
}

// Synchronous mode: every word on the GUI thread, in reading order. "Baca"
// and the auto-read box keep their looks and the focus stays where it was
// (a screen reader would announce either change over the word).
void ReadingTest::readsEachWordOnceInOrder()
{
    QFETCH(QString, digits);
    QFETCH(QStringList, words);
    controls->cb->setText(digits);
    QTest::mouseClick(controls->cf, Qt::LeftButton);

    QCOMPARE(PlayedWords(), words);
    if (digits.size() == 36) {
        QCOMPARE(words.size(), 71);
    }
    for (const PlayedWord &p : Played()) {
        QVERIFY2(p.onGuiThread, qPrintable(p.word));
        QVERIFY2(p.cfEnabled && p.cdEnabled, qPrintable(p.word));
        QVERIFY2(p.focus == QApplication::focusWidget(), qPrintable(p.word));
    }
}

void ReadingTest::threadedModeStartsOneWorkerPerWord_data()
{
    QTest::addColumn<QString>("digits");
    QTest::newRow("zero") << "0";
    QTest::newRow("115") << "115";
    QTest::newRow("36 nines") << QString(36, u'9');
}

// Threaded mode: one worker per word, all started before the reading
// returns; the window is free at once; every word is played once.
void ReadingTest::threadedModeStartsOneWorkerPerWord()
{
    QFETCH(QString, digits);
    const QStringList words = WordsOf(digits);
    workerWordMs = 30;
    window->reading().SyncMode = false;
    controls->cb->setText(digits);
    QTest::mouseClick(controls->cf, Qt::LeftButton);

    // No event loop has run since: no worker has freed itself yet.
    QCOMPARE(putarwav::LiveWordWorkers(), words.size());
    QVERIFY(controls->cf->isEnabled());
    QTRY_COMPARE(Played().size(), words.size());
    QTRY_COMPARE(putarwav::LiveWordWorkers(), 0);
    QStringList heard = PlayedWords();
    QStringList expected = words;
    heard.sort();
    expected.sort();
    QCOMPARE(heard, expected);
    for (const PlayedWord &p : Played()) {
        QVERIFY2(!p.onGuiThread, qPrintable(p.word));
    }
}

void ReadingTest::readingControlsAfterAReading_data()
{
    QTest::addColumn<bool>("autoRead");
    QTest::addColumn<bool>("cfAfter");
    QTest::newRow("auto-read unticked, Baca") << false << true;
    QTest::newRow("auto-read ticked, Terbilang") << true << false;
}

void ReadingTest::readingControlsAfterAReading()
{
    QFETCH(bool, autoRead);
    QFETCH(bool, cfAfter);
    controls->cb->setText(QStringLiteral("21"));
    if (autoRead) {
        QTest::mouseClick(controls->cd, Qt::LeftButton);
        QVERIFY(controls->cd->isChecked());
        QVERIFY(!controls->cf->isEnabled()); // "Baca" greys out with the box
        QTest::mouseClick(controls->cc, Qt::LeftButton);
    } else {
        QTest::mouseClick(controls->cf, Qt::LeftButton);
    }
    QCOMPARE(PlayedWords(), (QStringList{"Dua", "Puluh", "Satu"}));
    QCOMPARE(controls->cf->isEnabled(), cfAfter);
    QVERIFY(controls->cd->isEnabled());
    if (autoRead) {
        QVERIFY(window->chCaption().endsWith(QStringLiteral("Dua Puluh Satu ")));
        QTest::mouseClick(controls->cd, Qt::LeftButton); // unticking enables "Baca"
        QVERIFY(controls->cf->isEnabled());
    }
}

void ReadingTest::threadedQuestion_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("click"); // NoButton: press `key`
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("No") << QMessageBox::No << Qt::Key_unknown << false;
    QTest::newRow("Yes") << QMessageBox::Yes << Qt::Key_unknown << true;
    QTest::newRow("Enter takes the default, Yes")
        << QMessageBox::NoButton << Qt::Key_Return << true;
    QTest::newRow("Esc is No") << QMessageBox::NoButton << Qt::Key_Escape << false;
}

// Ticking "Threaded (async)" asks first; the answer decides the box and the
// mode.
void ReadingTest::threadedQuestion()
{
    QFETCH(QMessageBox::StandardButton, click);
    QFETCH(Qt::Key, key);
    QFETCH(bool, ticked);
    QVERIFY(window->reading().SyncMode);
    auto seen = std::make_shared<SeenBox>();
    if (click != QMessageBox::NoButton) {
        ClickInNextBox(click, seen);
    } else {
        AnswerNextBox(key, seen);
    }
    QTest::mouseClick(controls->ce, Qt::LeftButton);

    QVERIFY(seen->shown);
    QVERIFY(seen->closedByKey);
    QCOMPARE(seen->title, QStringLiteral("Aktifkan threaded (async)"));
    QCOMPARE(seen->text,
             QStringLiteral("Jika anda mengaktifkan Threaded(async), proses tidak akan "
                            "ditangguhkan selama pembacaan, tetapi hasil pembacaan bisa jadi "
                            "tidak sesuai dengan teks terbilang\n\nAnda yakin ingin mengaktifkan "
                            "Threaded(async) ?"));
    QCOMPARE(seen->icon, QMessageBox::Warning);
    QStringList buttons = seen->buttons; // in Indonesian, whatever their order
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Tidak", "Ya"}));
    QCOMPARE(controls->ce->isChecked(), ticked);
    QCOMPARE(window->reading().SyncMode, !ticked);
}

void ReadingTest::untickingThreadedAsksNothing()
{
    auto yes = std::make_shared<SeenBox>();
    ClickInNextBox(QMessageBox::Yes, yes);
    QTest::mouseClick(controls->ce, Qt::LeftButton);
    QVERIFY(yes->shown && controls->ce->isChecked() && !window->reading().SyncMode);

    QTest::mouseClick(controls->ce, Qt::LeftButton);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!controls->ce->isChecked());
    QVERIFY(window->reading().SyncMode);
}

void ReadingTest::readsTheEntryNotTheLabel()
{
    QTest::keyClicks(controls->cb, QStringLiteral("7"));
    QTest::mouseClick(controls->cc, Qt::LeftButton);
    QVERIFY(window->chCaption().endsWith(QStringLiteral("Tujuh ")));
    controls->cb->selectAll();
    QTest::keyClicks(controls->cb, QStringLiteral("115"));
    QTest::mouseClick(controls->cf, Qt::LeftButton);
    QCOMPARE(PlayedWords(), (QStringList{"Seratus", "Lima", "Belas"}));
    QVERIFY(window->chCaption().endsWith(QStringLiteral("Tujuh "))); // the label is left alone
}

// The mode is read anew for every word: switching to threaded during the
// first word sends the remaining words to workers.
void ReadingTest::modeChangeMidReadingAffectsTheRestOfIt()
{
    controls->cb->setText(QStringLiteral("115"));
    auto seen = std::make_shared<SeenBox>();
    duringWord = [this, seen](int index) {
        if (index == 0) {
            QTimer::singleShot(0, controls->ce, [this, seen] {
                ClickInNextBox(QMessageBox::Yes, seen);
                QTest::mouseClick(controls->ce, Qt::LeftButton);
            });
        }
    };
    QTest::mouseClick(controls->cf, Qt::LeftButton);
    QVERIFY(seen->shown);
    QVERIFY(!window->reading().SyncMode);
    QTRY_COMPARE(Played().size(), 3);
    QTRY_COMPARE(putarwav::LiveWordWorkers(), 0);
    const QList<PlayedWord> words = Played();
    QCOMPARE(words[0].word, QStringLiteral("Seratus"));
    QVERIFY(words[0].onGuiThread);
    QVERIFY(!words[1].onGuiThread);
    QVERIFY(!words[2].onGuiThread);
}

// With auto-read ticked, "Terbilang" pressed while a word plays starts a
// second reading between two words of the first; "Baca" stays disabled after
// both, the auto-read box is enabled.
void ReadingTest::terbilangDuringAReadingNestsASecondReading()
{
    controls->cb->setText(QStringLiteral("21"));
    QTest::mouseClick(controls->cd, Qt::LeftButton);
    bool pressed = false;
    duringWord = [this, &pressed](int) {
        if (!pressed) {
            pressed = true;
            QTimer::singleShot(0, controls->cc,
                               [this] { QTest::mouseClick(controls->cc, Qt::LeftButton); });
        }
    };
    QTest::mouseClick(controls->cc, Qt::LeftButton);
    QCOMPARE(PlayedWords(), (QStringList{"Dua", "Dua", "Puluh", "Satu", "Puluh", "Satu"}));
    QVERIFY(!controls->cf->isEnabled());
    QVERIFY(controls->cd->isEnabled());
}

void ReadingTest::closingDuringAReadingStopsAfterTheWord()
{
    controls->cb->setText(QStringLiteral("115"));
    duringWord = [this](int index) {
        if (index == 0) {
            QTimer::singleShot(0, window.get(), [this] { window->close(); });
        }
    };
    QTest::mouseClick(controls->cf, Qt::LeftButton);
    const QList<PlayedWord> words = Played();
    QCOMPARE(words.size(), 1);       // the playing word ends, the reading stops
    QVERIFY(words[0].windowVisible); // shown while it played
    QVERIFY(!window->isVisible());   // and closed after it
}

void ReadingTest::focusStaysOffSalinAndComesBack_data()
{
    QTest::addColumn<QString>("how"); // how "Baca" is pressed
    QTest::newRow("Space") << "space";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("mouse") << "mouse";
}

// Disabling "Baca" during a word must not hand the focus to "Salin", where a
// second Space meant to read again would copy instead; after the reading the
// focus is on "Baca" again.
void ReadingTest::focusStaysOffSalinAndComesBack()
{
    QFETCH(QString, how);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    controls->cb->setText(QStringLiteral("115"));
    controls->cf->setFocus(Qt::TabFocusReason);
    // The user presses Space again while the first word plays.
    // Closes a "Salin" message, should one come, so the test fails instead
    // of waiting on it; stops with the test.
    bool copied = false;
    QTimer guard;
    guard.setInterval(10);
    QObject::connect(&guard, &QTimer::timeout, [&copied] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            copied = true;
            box->done(0);
        }
    });
    guard.start();
    duringWord = [this](int index) {
        if (index == 0) {
            QTimer::singleShot(0, window.get(), [this] {
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus != nullptr ? focus : window.get(), Qt::Key_Space);
            });
        }
    };
    if (how == QLatin1String("space")) {
        QTest::keyClick(controls->cf, Qt::Key_Space);
    } else if (how == QLatin1String("enter")) {
        QTest::keyClick(controls->cf, Qt::Key_Return);
    } else {
        QTest::mouseClick(controls->cf, Qt::LeftButton);
    }
    QCOMPARE(PlayedWords(), (QStringList{"Seratus", "Lima", "Belas"}));
    for (const PlayedWord &p : Played()) {
        QVERIFY2(p.focus == controls->cf, qPrintable(p.word));
    }
    QVERIFY(!copied);
    QCOMPARE(QApplication::focusWidget(), controls->cf);
}

// Esc during a synchronous word lets that word finish and plays no more;
// the next reading plays whole.
void ReadingTest::escStopsASynchronousReadingAfterTheWord()
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    controls->cb->setText(QStringLiteral("115"));
    duringWord = [this](int index) {
        if (index == 0) {
            QTimer::singleShot(0, window.get(), [this] {
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus != nullptr ? focus : window.get(), Qt::Key_Escape);
            });
        }
    };
    QTest::mouseClick(controls->cf, Qt::LeftButton);
    QCOMPARE(PlayedWords(), QStringList{"Seratus"});
    QVERIFY(controls->cf->isEnabled());
    QVERIFY(controls->cd->isEnabled());
    QVERIFY(window->isVisible());

    duringWord = nullptr;
    QTest::mouseClick(controls->cf, Qt::LeftButton);
    QCOMPARE(PlayedWords(), (QStringList{"Seratus", "Seratus", "Lima", "Belas"}));
}

// Esc during a threaded reading stops every worker before it returns.
void ReadingTest::escStopsAThreadedReadingAtOnce()
{
    workerWordMs = 300;
    window->reading().SyncMode = false;
    controls->cb->setText(QString(36, u'9'));
    QTest::mouseClick(controls->cf, Qt::LeftButton);
    QCOMPARE(putarwav::LiveWordWorkers(), 71);
    QTest::keyClick(controls->cf, Qt::Key_Escape);
    QCOMPARE(putarwav::LiveWordWorkers(), 0);
}

void ReadingTest::readsAnAmountWithTheOptions_data()
{
    QTest::addColumn<QStringList>("options"); // the menu's actions triggered
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("rupiah with sen")
        << QStringList{"rupiah"} << "1500000,50"
        << QStringList{"Satu", "Juta", "Lima", "Ratus", "Ribu", "Rupiah", "Lima", "Puluh", "Sen"};
    QTest::newRow("sen only") << QStringList{"rupiah"} << "0,75"
                              << QStringList{"Tujuh", "Puluh", "Lima", "Sen"};
    QTest::newRow("rupiah, Miliar, capitals")
        << QStringList{"rupiah", "standardSpelling", "letterCase-upper"} << "2000000000,01"
        << QStringList{"DUA", "MILIAR", "RUPIAH", "SATU", "SEN"};
    QTest::newRow("Milyar by default")
        << QStringList{} << "3000000000" << QStringList{"Tiga", "Milyar"};
}

// "Baca" reads the amount's words under the options, each one a recording the
// program carries (found whatever its letter case).
void ReadingTest::readsAnAmountWithTheOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, typed);
    QFETCH(QStringList, words);
    for (const QString &name : options) {
        windowtest::OptionAction(*window, name)->trigger();
    }
    controls->cb->selectAll();
    QTest::keyClicks(controls->cb, typed);
    QCOMPARE(controls->cb->text(), typed);
    QTest::mouseClick(controls->cf, Qt::LeftButton);
    QCOMPARE(PlayedWords(), words);
    for (const QString &word : words) {
        QVERIFY2(wordsound::RecordingSamples(word.toStdString()).has_value(), qPrintable(word));
    }
}

QTEST_MAIN(ReadingTest)
#include "reading_test.moc"
