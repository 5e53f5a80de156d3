// The digit entry's filtering: its validator, its event filter, its edit
// menu and one-step insertion.
#include "uutama/entryfilter.h"

#include "core/terbilang.h"
#include "uutama/pastereading.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace {

// The longest digit text the entry holds.
constexpr qsizetype MaxDigits = static_cast<qsizetype>(terbilang::MaxDigits);

// Whether a key typed into the entry is refused: printable characters other
// than the digits "0"-"9".
bool RefusedKey(const QKeyEvent *event)
{
    // Ctrl and Ctrl+Shift keys are shortcuts (copy, paste, select all), and
    // control characters (backspace, Enter, Tab, Esc) are editing keys: those
    // pass. Any other key that brings text passes only with digits.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return false;
    }
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).category() == QChar::Other_Control) {
        return false;
    }
    return !AllAsciiDigits(text);
}

} // namespace

QValidator::State DigitValidator::validate(QString &input, int &pos) const
{
    if (input == accepted_) {
        return Acceptable;
    }
    // The caret stands at the end of what was inserted, so what follows it
    // is the unchanged end of the text; the unchanged start is what both
    // texts share before that.
    const qsizetype before = accepted_.size();
    const qsizetype after = input.size();
    qsizetype tail = after - pos;
    if (tail < 0 || tail > before ||
        QStringView(input).right(tail) != QStringView(accepted_).right(tail)) {
        tail = 0; // a caret elsewhere: take the longest unchanged end
        while (tail < before && tail < after &&
               input.at(after - 1 - tail) == accepted_.at(before - 1 - tail)) {
            ++tail;
        }
    }
    qsizetype head = 0;
    while (head < before - tail && head < after - tail && input.at(head) == accepted_.at(head)) {
        ++head;
    }
    const qsizetype kept = head + tail; // digits left of the previous text
    const QStringView piece = QStringView(input).mid(head, after - head - tail);
    const QString inserted = EntryDigits(piece, MaxDigits - kept);
    if (const qsizetype refused = AsciiDigitCount(piece) - inserted.size(); refused > 0) {
        emit digitsRefused(refused);
    }
    QString result = accepted_.left(head) + inserted + accepted_.right(tail);
    if (result.isEmpty()) {
        result = QStringLiteral("0");
        refilled_ = true;
    }
    if (result != input) {
        pos = static_cast<int>(std::min(head + inserted.size(), result.size()));
        input = result;
    }
    accepted_ = input;
    return Acceptable;
}

bool DigitValidator::takeRefilled()
{
    return std::exchange(refilled_, false);
}

EntryFilter::EntryFilter(QLineEdit *entry) : QObject(entry), entry_(entry)
{
    entry->installEventFilter(this);
}

bool EntryFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != entry_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            // Ctrl+Shift+Insert pastes the X11 selection, as QLineEdit does.
            const bool selection = key->key() == Qt::Key_Insert &&
                                   key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                   QGuiApplication::clipboard()->supportsSelection();
            emit pasted(QGuiApplication::clipboard()->text(selection ? QClipboard::Selection
                                                                     : QClipboard::Clipboard));
            return true;
        }
        return RefusedKey(key);
    }
    case QEvent::MouseButtonRelease: {
        // A middle click pastes the X11 selection where the press put the caret.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            entry_->deselect();
            emit pasted(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        // Text dragged from elsewhere enters at the drop point; the entry's
        // own digits dragged within it are QLineEdit's to move.
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->source() == entry_ || !drop->mimeData()->hasText()) {
            break;
        }
        entry_->setCursorPosition(entry_->cursorPositionAt(drop->position().toPoint()));
        emit pasted(drop->mimeData()->text());
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::InputMethod: {
        // Text from an input method is typed text: it passes only when it is
        // digits, so a committed letter cannot replace the selection. The
        // event still goes through without its text, to end the composition.
        const auto *im = static_cast<QInputMethodEvent *>(event);
        if (AllAsciiDigits(im->commitString())) {
            return false;
        }
        QInputMethodEvent withoutText(im->preeditString(), im->attributes());
        QCoreApplication::sendEvent(entry_, &withoutText);
        return true;
    }
    case QEvent::FocusIn: {
        // Select all on focus by keyboard, by program or by a right click; a
        // left click puts the caret where it clicked, and coming back to the
        // window or from a menu leaves the selection as it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool leftClick =
            reason == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
        if (!leftClick && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            entry_->selectAll();
        }
        break;
    }
    case QEvent::ContextMenu:
        emit menuRequested(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    default:
        break;
    }
    return false;
}

void InsertAsOneStep(QLineEdit *entry, const QString &text)
{
    // QLineEdit starts a new undo step where the caret moves; a step also
    // ends where the selection is removed. Moving the caret away and back
    // marks both ends of this edit, so Undo takes back exactly this edit.
    const auto markStep = [entry] {
        const int at = entry->cursorPosition();
        entry->setCursorPosition(at > 0 ? at - 1 : at + 1);
        entry->setCursorPosition(at);
    };
    if (!entry->hasSelectedText()) {
        markStep();
    }
    // What enters is digits within the room left, so the entry's filter lets
    // it through unchanged and keeps the undo history; an entry that would
    // be left empty gets its "0" here, selected, as the filter would.
    const bool emptied = text.isEmpty() && entry->selectedText().size() == entry->text().size();
    entry->insert(emptied ? QStringLiteral("0") : text);
    markStep();
    if (emptied) {
        entry->selectAll();
    }
}

QMenu *EntryMenu(QLineEdit *entry, QObject *receiver, const std::function<void()> &paste)
{
    // The usual edit menu, in Indonesian, each action known by its object
    // name. The right click that opens it has just cleared the entry to its
    // "0": Cut and Copy stay greyed out, so the user's clipboard is never
    // replaced by that "0".
    struct Entry
    {
        const char *name;              // the action's objectName; nullptr: a separator
        const char *text;              // its caption
        QKeySequence::StandardKey key; // the shortcut shown beside it
        bool enabled;                  // whether it can be chosen
        void (*run)(QLineEdit *);      // what it does (Paste: `paste`)
    };
    const bool hasText = !entry->text().isEmpty();
    const Entry entries[] = {
        {"edit-undo", "&Batalkan", QKeySequence::Undo, entry->isUndoAvailable(),
         [](QLineEdit *e) {
             e->undo();
         }},
        {"edit-redo", "&Ulangi", QKeySequence::Redo, entry->isRedoAvailable(),
         [](QLineEdit *e) {
             e->redo();
         }},
        {nullptr, "", QKeySequence::UnknownKey, false, nullptr},
        {"edit-cut", "Po&tong", QKeySequence::Cut, false,
         [](QLineEdit *e) {
             e->cut();
         }},
        {"edit-copy", "&Salin", QKeySequence::Copy, false,
         [](QLineEdit *e) {
             e->copy();
         }},
        {"edit-paste", "T&empel", QKeySequence::Paste,
         !QGuiApplication::clipboard()->text().isEmpty(), nullptr},
        {"edit-delete", "&Hapus", QKeySequence::UnknownKey, entry->hasSelectedText(),
         [](QLineEdit *e) {
             e->del();
         }},
        {nullptr, "", QKeySequence::UnknownKey, false, nullptr},
        {"select-all", "&Pilih Semua", QKeySequence::SelectAll, hasText,
         [](QLineEdit *e) {
             e->selectAll();
         }},
    };
    auto *menu = new QMenu(entry);
    for (const Entry &e : entries) {
        if (e.name == nullptr) {
            menu->addSeparator();
            continue;
        }
        QString text = QString::fromUtf8(e.text);
        const QKeySequence key(e.key);
        if (!key.isEmpty()) {
            text += u'\t' + key.toString(QKeySequence::NativeText);
        }
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(e.name));
        action->setEnabled(e.enabled);
        if (e.run != nullptr) {
            QObject::connect(action, &QAction::triggered, entry,
                             [entry, run = e.run] { run(entry); });
        } else {
            QObject::connect(action, &QAction::triggered, receiver, paste);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("cbMenu"));
    return menu;
}
