// The digit entry's filtering: its validator, its event filter, its edit
// menu and one-step insertion.
#include "uutama/entryfilter.h"

#include "uutama/accessibility.h"
#include "uutama/qtext.h"
#include "windowrules/windowtexts.h"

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
#include <iterator>
#include <utility>

namespace uutama {

namespace {

// Whether a key typed into the entry is refused: printable characters other
// than the digits "0"-"9" (and the comma, when allowed). Ctrl and Ctrl+Shift
// keys are shortcuts.
bool RefusedKey(const QKeyEvent *event, bool commaAllowed)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool shortcut =
        mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
    return windowrules::TypedKeyRefused(ToText(event->text()), shortcut, commaAllowed);
}

} // namespace

QValidator::State DigitValidator::validate(QString &input, int &pos) const
{
    const windowrules::EntryFilter::Outcome outcome = rules_.filter(ToText(input), pos);
    if (outcome.refused > 0) {
        emit digitsRefused(outcome.refused);
    }
    if (!outcome.accepted) {
        return Invalid;
    }
    refilled_ = refilled_ || outcome.refilled;
    if (ToText(input) != outcome.text) {
        input = ToQString(outcome.text);
    }
    pos = static_cast<int>(outcome.caret);
    return Acceptable;
}

bool DigitValidator::takeRefilled()
{
    return std::exchange(refilled_, false);
}

EntryEvents::EntryEvents(QLineEdit *entry) : QObject(entry), entry_(entry)
{
    entry->installEventFilter(this);
}

bool EntryEvents::eventFilter(QObject *watched, QEvent *event)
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
        return RefusedKey(key, commaAllowed_);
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
        if (windowrules::TypedTextPasses(ToText(im->commitString()), commaAllowed_)) {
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
            SelectAllUntold(entry_);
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
    // What each action of the edit menu does and the shortcut shown beside
    // it (Paste: `paste`).
    struct Doing
    {
        windowrules::EditAction action;
        QKeySequence::StandardKey key;
        void (*run)(QLineEdit *);
    };
    static constexpr Doing Doings[] = {
        {windowrules::EditAction::Undo, QKeySequence::Undo,
         [](QLineEdit *e) {
             e->undo();
         }},
        {windowrules::EditAction::Redo, QKeySequence::Redo,
         [](QLineEdit *e) {
             e->redo();
         }},
        {windowrules::EditAction::Cut, QKeySequence::Cut,
         [](QLineEdit *e) {
             e->cut();
         }},
        {windowrules::EditAction::Copy, QKeySequence::Copy,
         [](QLineEdit *e) {
             e->copy();
         }},
        {windowrules::EditAction::Paste, QKeySequence::Paste, nullptr},
        {windowrules::EditAction::Delete, QKeySequence::UnknownKey,
         [](QLineEdit *e) {
             e->del();
         }},
        {windowrules::EditAction::SelectAll, QKeySequence::SelectAll,
         [](QLineEdit *e) {
             e->selectAll();
         }},
    };
    const windowrules::EditState state{entry->isUndoAvailable(), entry->isRedoAvailable(),
                                       !QGuiApplication::clipboard()->text().isEmpty(),
                                       entry->hasSelectedText(), !entry->text().isEmpty()};
    auto *menu = new QMenu(entry);
    for (const windowrules::EditMenuItem &item : windowrules::EditMenu) {
        if (item.name == nullptr) {
            menu->addSeparator();
            continue;
        }
        const Doing *doing =
            std::find_if(std::begin(Doings), std::end(Doings),
                         [&item](const Doing &d) { return d.action == item.action; });
        QString text = QString::fromUtf16(item.caption);
        const QKeySequence key(doing->key);
        if (!key.isEmpty()) {
            text += u'\t' + key.toString(QKeySequence::NativeText);
        }
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(item.name));
        action->setEnabled(windowrules::EditActionEnabled(item.action, state));
        if (doing->run != nullptr) {
            QObject::connect(action, &QAction::triggered, entry,
                             [entry, run = doing->run] { run(entry); });
        } else {
            QObject::connect(action, &QAction::triggered, receiver, paste);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("cbMenu"));
    return menu;
}

} // namespace uutama
