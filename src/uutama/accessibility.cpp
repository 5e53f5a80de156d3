// The window's own accessible interfaces: the window as a frame, and the
// result label "Hasil" with its text, its description and their change
// events.
#include "uutama/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QString>

namespace {

// Marks the result label for the accessibility factory.
const char *const ResultLabelProperty = "sebutangkaResult";

// The result label as a screen reader sees it: a static text named "Hasil"
// whose text (and description) is the whole result, readable through the
// text interface, so a reader can speak or browse it.
class ResultAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ResultAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description || t == QAccessible::Value) {
            return result();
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
    QString text(int startOffset, int endOffset) const override
    {
        return result().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(result().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

private:
    QString result() const { return static_cast<QLabel *>(widget())->text(); }
};

// Accessible interfaces of the window's own: the window is a frame (a plain
// top-level QWidget would be a "filler"), and the result label carries its
// text. Everything else keeps Qt's interfaces.
QAccessibleInterface *WindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Tca") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    }
    if (className == QLatin1String("QLabel") && object->property(ResultLabelProperty).toBool()) {
        return new ResultAccessible(static_cast<QLabel *>(object));
    }
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = (QAccessible::installFactory(&WindowAccessible), true);
    Q_UNUSED(installed);
}

void MarkResultLabel(QLabel *label)
{
    label->setProperty(ResultLabelProperty, true);
}

void AnnounceResultChange(QLabel *label, const QString &before, const QString &shown)
{
    QAccessibleTextUpdateEvent update(label, 0, before, shown);
    QAccessible::updateAccessibility(&update);
    QAccessibleEvent description(label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}
