// Reading aloud from the window: the reading's steps come from the window's
// rules (windowrules::ReadingController); here the words play, the input
// that waited for a word is handled, "Baca" and the auto-read box are locked
// during a word, and Esc and a close reach the reading.
#include "putarwav/putarwav.h"
#include "uutama/qtext.h"
#include "uutama/uutama.h"
#include "windowrules/amountoptions.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <iterator>

namespace {

// Handles the input held back while a word played. The X11 connection keeps
// keys and clicks held back by ExcludeUserInputEvents in a queue of its own,
// which Qt's glib event loop dispatches only once the connection is woken
// again (by the next event from the X server); the wake-up makes this
// processEvents() deliver them now, between two words.
void HandleHeldInput()
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp();
    }
    QCoreApplication::processEvents();
}

} // namespace

void Tca::keyPressEvent(QKeyEvent *event)
{
    // Esc stops reading: a synchronous reading after the word that plays, a
    // threaded one at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reading_.escape();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tca::ReadAloud()
{
    reading_.read(windowrules::SpokenWordsOfEntry(uutama::ToText(cb->text()), options_));
}

void Tca::playWordSync(const std::string &word)
{
    // The window keeps painting while the word plays; keyboard and mouse
    // input waits until the word has been heard, and is handled here.
    putarwav::PlayWord(QString::fromStdString(word));
    HandleHeldInput();
}

void Tca::startWordWorker(const std::string &word)
{
    putarwav::StartWordWorker(QString::fromStdString(word));
}

bool Tca::wordWorkersLive()
{
    return putarwav::LiveWordWorkers() > 0;
}

void Tca::stopAllWordSounds()
{
    putarwav::StopAllWordSounds();
}

void Tca::readingBegun()
{
    // A server that does not answer one word is asked only briefly for the
    // next ones of this reading.
    wordReadings_.push_back(std::make_unique<putarwav::WordReading>());
}

windowrules::ReadingSilence Tca::readingEnded()
{
    static constexpr struct
    {
        putarwav::ReadingSilence heard;
        windowrules::ReadingSilence said;
    } Silences[] = {
        {putarwav::ReadingSilence::None, windowrules::ReadingSilence::None},
        {putarwav::ReadingSilence::NoServer, windowrules::ReadingSilence::NoServer},
        {putarwav::ReadingSilence::NoLibrary, windowrules::ReadingSilence::NoLibrary},
    };
    const putarwav::ReadingSilence heard = wordReadings_.back()->silence();
    wordReadings_.pop_back();
    for (const auto &row : Silences) {
        if (row.heard == heard) {
            return row.said;
        }
    }
    return windowrules::ReadingSilence::None;
}

bool Tca::readButtonEnabled()
{
    return cf->isEnabled();
}

windowrules::Text Tca::shownNote()
{
    return cbNote_->isVisible() ? windowrules::Text(uutama::ToText(cbNote_->text()))
                                : windowrules::Text();
}

void Tca::showNote(const windowrules::Text &note)
{
    showCbNote(uutama::ToQString(note));
}

void Tca::hideNote()
{
    hideCbNote();
}

void Tca::closeWindow()
{
    close();
}

bool Tca::eventFilter(QObject *watched, QEvent *event)
{
    // Input that would press "Baca" or tick the auto-read box: clicks, their
    // Alt keys, and the keys that press a focused button or box. Esc and Tab
    // go on as ever.
    static constexpr QEvent::Type Clicking[] = {
        QEvent::MouseButtonPress,
        QEvent::MouseButtonRelease,
        QEvent::MouseButtonDblClick,
        QEvent::Shortcut,
    };
    static constexpr int PressingKeys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,
                                           Qt::Key_Select};
    if (!reading_.readLocked() || (watched != cf && watched != cd)) {
        return QWidget::eventFilter(watched, event);
    }
    if (std::find(std::begin(Clicking), std::end(Clicking), event->type()) != std::end(Clicking)) {
        return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return std::find(std::begin(PressingKeys), std::end(PressingKeys), key) !=
               std::end(PressingKeys);
    }
    return QWidget::eventFilter(watched, event);
}

void Tca::closeEvent(QCloseEvent *event)
{
    // A reading in progress stops after the word that plays, as for Esc; the
    // window closes then.
    if (!reading_.closeRequested()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
