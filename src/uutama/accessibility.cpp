// The window's own accessible interfaces: the window as a frame, the entry and
// the result label with text interfaces of the window's own (pieces of text
// from textspans.h, the shown lines and their places on screen), and the
// announcer's notification.
#include "uutama/accessibility.h"

#include "uutama/qtext.h"
#include "uutama/textspans.h"
#include "windowrules/entryrules.h"
#include "windowrules/resultcaption.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTextLayout>
#include <memory>

namespace uutama {

namespace {

// Mark the widgets whose interfaces the window's own factory makes.
const char *const ResultLabelProperty = "sebutangkaResult";
const char *const EntryProperty = "sebutangkaEntry";
const char *const AnnouncerProperty = "sebutangkaAnnouncer";

// The parts of a text interface the entry and the result answer alike: the
// text, its pieces around an offset, no attributes. Qt's own pieces loop
// forever for the sentence at the end of a text (Qt 6.4).
class SpansText : public QAccessibleTextInterface
{
public:
    QString text(int startOffset, int endOffset) const override
    {
        return wholeText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(wholeText().size()); }
    // No attributes, over the whole text as one run: a run of no length at
    // each offset (Qt's answer) makes Orca drop the last character of a line.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int count = characterCount();
        const bool inside = offset >= 0 && offset <= count;
        *startOffset = inside ? 0 : -1;
        *endOffset = inside ? count : -1;
        return QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType unit, int *startOffset,
                             int *endOffset) const override
    {
        return piece(SpanSide::Before, offset, unit, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType unit, int *startOffset,
                            int *endOffset) const override
    {
        return piece(SpanSide::After, offset, unit, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType unit, int *startOffset,
                         int *endOffset) const override
    {
        return piece(SpanSide::At, offset, unit, startOffset, endOffset);
    }

protected:
    virtual QString wholeText() const = 0;
    // Where each shown line begins, ascending from 0.
    virtual QList<int> lineStarts() const = 0;

private:
    QString piece(SpanSide side, int offset, QAccessible::TextBoundaryType unit, int *startOffset,
                  int *endOffset) const
    {
        if (offset == -2) { // Qt's "at the caret"
            offset = cursorPosition();
        }
        const QString all = wholeText();
        const TextSpan span = TextSpanAround(all, unit, side, offset, lineStarts());
        *startOffset = span.start;
        *endOffset = span.end;
        return span.start < 0 ? QString() : all.mid(span.start, span.end - span.start);
    }
};

// The entry "Angka": an editable single-line text with its caret and
// selection, as Qt's own line edit interface has them.
class EntryAccessible : public QAccessibleWidget,
                        public SpansText,
                        public QAccessibleEditableTextInterface
{
public:
    explicit EntryAccessible(QLineEdit *entry) : QAccessibleWidget(entry, QAccessible::EditableText)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            return entry()->text();
        }
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value) {
            entry()->setText(text);
        } else {
            QAccessibleWidget::setText(t, text);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = entry()->isReadOnly();
        state.editable = !entry()->isReadOnly();
        state.selectableText = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface. The "0" of an empty entry is selected only so that
    // the first digit typed replaces it; it is not a selection of the user's,
    // and is not told as one: a screen reader would call the first digit a
    // deletion of the selection (Orca: "Selection deleted.").
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = entry()->selectionStart();
            *endOffset = entry()->selectionEnd();
        }
    }
    int selectionCount() const override
    {
        const bool emptyEntry = entry()->text() == ToQString(windowrules::EmptyEntryText);
        return entry()->hasSelectedText() && !emptyEntry ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) {
            entry()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) {
            entry()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return entry()->cursorPosition(); }
    void setCursorPosition(int position) override { entry()->setCursorPosition(position); }
    QRect characterRect(int offset) const override
    {
        const QString all = entry()->text();
        if (offset < 0 || offset >= all.size()) {
            return QRect();
        }
        // The caret's place is known; the entry's font is the same for every
        // character, so any other place is the caret's moved by the text
        // between the two.
        const QRect caret = entry()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretAt = entry()->cursorPosition();
        const QFontMetrics metrics(entry()->font());
        const int x =
            offset >= caretAt
                ? caret.x() + metrics.horizontalAdvance(all.mid(caretAt, offset - caretAt))
                : caret.x() - metrics.horizontalAdvance(all.mid(offset, caretAt - offset));
        const QRect local(x, caret.y(), metrics.horizontalAdvance(all.at(offset)), caret.height());
        return QRect(entry()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return entry()->cursorPositionAt(entry()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        entry()->setCursorPosition(endIndex);
        entry()->setCursorPosition(startIndex);
    }

    // The editable text interface: each edit goes through the entry's filter.
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        entry()->setText(entry()->text().replace(startOffset, endOffset - startOffset, text));
    }

protected:
    QString wholeText() const override { return entry()->text(); }
    QList<int> lineStarts() const override { return {0}; }

private:
    QLineEdit *entry() const { return static_cast<QLineEdit *>(widget()); }
};

// The result label as a screen reader sees it: a static text named "Hasil"
// whose text (and description) is the whole result, readable through the
// text interface line by line as the label shows it, so a reader can speak
// or browse it.
class ResultAccessible : public QAccessibleWidget, public SpansText
{
public:
    explicit ResultAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description || t == QAccessible::Value) {
            return wholeText();
        }
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface: the result, without selection or caret.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int offset) const override
    {
        const std::unique_ptr<QTextLayout> layout = shownLayout();
        const QTextLine line = layout->lineForTextPosition(offset);
        if (offset < 0 || offset >= characterCount() || !line.isValid()) {
            return QRect();
        }
        const qreal left = line.cursorToX(offset);
        const qreal right =
            offset + 1 < line.textStart() + line.textLength() ? line.cursorToX(offset + 1) : left;
        const QRect local = QRectF(left, line.y(), right - left, line.height())
                                .toAlignedRect()
                                .translated(label()->contentsRect().topLeft());
        return QRect(label()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPointF at = label()->mapFromGlobal(point) - label()->contentsRect().topLeft();
        const std::unique_ptr<QTextLayout> layout = shownLayout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (at.y() >= line.y() && at.y() < line.y() + line.height()) {
                return line.xToCursor(at.x());
            }
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}

protected:
    QString wholeText() const override
    {
        return ToQString(windowrules::ShownWithoutBreaks(ToText(label()->text())));
    }
    QList<int> lineStarts() const override
    {
        const std::unique_ptr<QTextLayout> layout = shownLayout();
        QList<int> starts;
        for (int i = 0; i < layout->lineCount(); ++i) {
            starts.append(layout->lineAt(i).textStart());
        }
        return starts;
    }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }

    // The label's plain text laid out as the label shows it: its font,
    // wrapped at word boundaries within its contents, a line per line break.
    std::unique_ptr<QTextLayout> shownLayout() const
    {
        QString text = wholeText();
        text.replace(u'\n', QChar::LineSeparator); // one for one: offsets stay
        auto layout = std::make_unique<QTextLayout>(text, label()->font());
        QTextOption option(label()->alignment());
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        const qreal width = label()->contentsRect().width();
        qreal y = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        return layout;
    }
};

// Accessible interfaces of the window's own: the window is a frame (a plain
// top-level QWidget would be a "filler"), the entry and the result label
// carry their text, the announcer is a notification. Everything else keeps
// Qt's interfaces.
QAccessibleInterface *WindowAccessible(const QString &className, QObject *object)
{
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("Tca")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("QLabel") && object->property(ResultLabelProperty).toBool()) {
        return new ResultAccessible(static_cast<QLabel *>(object));
    }
    if (className == QLatin1String("QLineEdit") && object->property(EntryProperty).toBool()) {
        return new EntryAccessible(static_cast<QLineEdit *>(object));
    }
    if (object->property(AnnouncerProperty).toBool()) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    return nullptr;
}

// Drops an accessible interface Qt made for `widget` before it was marked
// (a line edit gets one while it is built when a screen reader listens), so
// the next request gets the window's own `Own`.
template <class Own> void ForgetOtherInterface(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (iface != nullptr && dynamic_cast<Own *>(iface) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

// The update handler that was in place when SelectAllUntold() put its own:
// every event but the selection's goes on to it, or to the platform's bridge
// when there was none (Qt's default).
QAccessible::UpdateHandler handlerUnderUntold = nullptr;

void PassAllButSelection(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextSelectionChanged) {
        return;
    }
    if (handlerUnderUntold != nullptr) {
        handlerUnderUntold(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&PassAllButSelection);
}

} // namespace

void SelectAllUntold(QLineEdit *entry)
{
    handlerUnderUntold = QAccessible::installUpdateHandler(&PassAllButSelection);
    entry->selectAll();
    QAccessible::installUpdateHandler(handlerUnderUntold);
    handlerUnderUntold = nullptr;
}

void InstallWindowAccessibility()
{
    static const bool installed = (QAccessible::installFactory(&WindowAccessible), true);
    Q_UNUSED(installed);
}

void MarkResultLabel(QLabel *label)
{
    label->setProperty(ResultLabelProperty, true);
    ForgetOtherInterface<ResultAccessible>(label);
}

void MarkEntry(QLineEdit *entry)
{
    entry->setProperty(EntryProperty, true);
    ForgetOtherInterface<EntryAccessible>(entry);
}

void AnnounceResultChange(QLabel *label, const QString &before, const QString &shown)
{
    QAccessibleTextUpdateEvent update(label, 0, before, shown);
    QAccessible::updateAccessibility(&update);
    QAccessibleEvent description(label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    setProperty(AnnouncerProperty, true);
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0); // nothing to see or click
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide(); // until the first announcement
}

void Announcer::say(const QString &text)
{
    // Before the window is shown there is no one to tell, and a notification
    // shown then would stay in the tree with its old text.
    if (!parentWidget()->isVisible()) {
        return;
    }
    // Orca speaks a notification as it appears: hidden, renamed, shown again.
    hide();
    setAccessibleName(text);
    show();
}

} // namespace uutama
