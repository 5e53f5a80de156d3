// The digit entry's filtering, the Qt face of the entry's rules
// (windowrules/entryrules.h): the validator that keeps `cb` to 1 to 36
// ASCII digits, the event filter that refuses other typed text and hands
// pastes, drops, middle clicks and the context menu to the window, the
// edit menu, and inserting as one undo step.
#pragma once

#include "windowrules/entryrules.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;
class QMenu;

namespace uutama {

/// Keeps an entry a text of 1 to 36 ASCII digits (and, for an amount in
/// rupiah, its sen: setSenDigits()), before any signal or command sees it,
/// as windowrules::EntryFilter decides.
class DigitValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;

    /// Whether the last change emptied the entry and "0" was put back; clears
    /// the mark.
    bool takeRefilled();

    /// How many digits may follow one comma (windowrules::EntryFilter::setSenDigits()).
    void setSenDigits(int senDigits) { rules_.setSenDigits(senDigits); }

signals:
    /// A change brought `count` digits more than there was room for; they
    /// were left out.
    void digitsRefused(qsizetype count) const;

private:
    mutable windowrules::EntryFilter rules_; // what each change becomes
    mutable bool refilled_ = false;          // "0" stands for an emptied entry
};

/// Watches the entry's events: typed text other than digits is refused,
/// input methods commit only digits, focus by keyboard or program selects
/// all; pastes (the paste keys, a middle click, a drop from elsewhere) and
/// the context menu are handed on as signals, the entry never sees them.
class EntryEvents : public QObject
{
    Q_OBJECT

public:
    /// Installs itself on `entry`, as its child.
    explicit EntryEvents(QLineEdit *entry);

    /// Whether a typed comma passes too (an amount with sen).
    void setCommaAllowed(bool allowed) { commaAllowed_ = allowed; }

signals:
    /// Text to put in place of the entry's selection (or at the caret).
    void pasted(const QString &text);
    /// The context menu was asked for at `globalPos`.
    void menuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *entry_;
    bool commaAllowed_ = false;
};

/// Puts `text` in place of the entry's selection as one undo step of its
/// own; an entry that would be left empty gets its "0", selected.
void InsertAsOneStep(QLineEdit *entry, const QString &text);

/// The entry's edit menu (windowrules::EditMenu), deleted when closed: Undo,
/// Redo, Cut and Copy (greyed out: the entry holds the "0" of a right click),
/// Paste running `paste` (in the context of `receiver`), Delete, Select All;
/// each action named by its objectName ("edit-undo" … "select-all").
QMenu *EntryMenu(QLineEdit *entry, QObject *receiver, const std::function<void()> &paste);

} // namespace uutama
