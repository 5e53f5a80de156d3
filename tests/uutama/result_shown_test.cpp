// The whole result where the user sees it: long numbers, with and without
// "Rupiah" and "HURUF BESAR", shown by "Terbilang" on a real X server under a
// window manager, at the scale factor the test runs with (QT_SCALE_FACTOR).
// What the label draws is compared, in pixels, with what the X server shows
// of the result area: no glyph outside it, none cut at its edges, and no
// blank band under the last line.
#include "window_helpers.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

using windowtest::Controls;
using windowtest::TypeTokens;

namespace {

// A pixel of text: the window's text is dark on a light background.
bool IsInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The bounding box of the ink in `image`, in its own pixels (empty when none).
QRect InkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Whether column `x` of `image` holds ink in rows [top, bottom).
bool InkInColumn(const QImage &image, int x, int top, int bottom)
{
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
        if (IsInk(image.pixel(x, y))) {
            return true;
        }
    }
    return false;
}

// `image` in logical pixels: its rectangle divided by its device pixel ratio.
QRect Logical(const QRect &r, qreal ratio)
{
    return QRectF(r.x() / ratio, r.y() / ratio, r.width() / ratio, r.height() / ratio)
        .toAlignedRect();
}

} // namespace

class ResultX11Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wholeResultOnScreen_data();
    void wholeResultOnScreen();

private:
    // Why the result is not shown whole, or an empty text when it is.
    QString resultCut() const;

    std::unique_ptr<Tca> window;
    std::unique_ptr<Controls> c;
};

void ResultX11Test::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void ResultX11Test::init()
{
    QVERIFY(windowtest::OpenWindow(window, c));
    QTRY_COMPARE(QApplication::focusWidget(), c->cb);
}

void ResultX11Test::cleanup()
{
    c.reset();
    window.reset();
}

QString ResultX11Test::resultCut() const
{
    auto *area = window->findChild<QScrollArea *>(QStringLiteral("chArea"));
    const QWidget *options = window->findChild<QToolButton *>(QStringLiteral("ci"));
    const QRect available = window->screen()->availableGeometry();
    if (!available.contains(window->frameGeometry())) {
        return QStringLiteral("window %1,%2 %3x%4 outside the screen")
            .arg(window->frameGeometry().x())
            .arg(window->frameGeometry().y())
            .arg(window->frameGeometry().width())
            .arg(window->frameGeometry().height());
    }
    if (area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible()) {
        return QStringLiteral("the result scrolls");
    }
    // Where the label's text lies, from the label drawn whole, in the
    // visible part of the result (the scroll area's viewport).
    const QWidget *viewport = area->viewport();
    const QPixmap drawn = c->ch->grab();
    const qreal ratio = drawn.devicePixelRatio();
    const QImage label = drawn.toImage();
    const QRect ink = InkBox(label);
    if (ink.isEmpty()) {
        return QStringLiteral("no text drawn");
    }
    const QRect inkInViewport =
        Logical(ink, ratio).translated(c->ch->mapTo(viewport, QPoint(0, 0)));
    if (!viewport->rect().contains(inkInViewport)) {
        return QStringLiteral("text at %1,%2 %3x%4 outside the visible %5x%6")
            .arg(inkInViewport.x())
            .arg(inkInViewport.y())
            .arg(inkInViewport.width())
            .arg(inkInViewport.height())
            .arg(viewport->width())
            .arg(viewport->height());
    }
    // A word too wide for the label is cut at the label's own edge.
    if (InkInColumn(label, label.width() - 1, 0, label.height())) {
        return QStringLiteral("a word runs over the label's right edge");
    }
    // No band of nothing under the last line: at most a line's spacing.
    const int band = viewport->height() - (inkInViewport.bottom() + 1);
    if (band > c->ch->fontMetrics().lineSpacing()) {
        return QStringLiteral("a blank band of %1 px under the text").arg(band);
    }
    // What the X server shows of the visible result: its text to the right
    // and bottom edges is cut off there (the options button aside).
    const QRect global(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const QImage shown =
        window->screen()
            ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
            .toImage();
    const qreal shownRatio = qreal(shown.width()) / global.width();
    const int belowOptions = static_cast<int>(
        (options->mapToGlobal(QPoint(0, options->height())).y() - global.y()) * shownRatio);
    if (InkInColumn(shown, shown.width() - 1, belowOptions, shown.height())) {
        return QStringLiteral("text cut at the right edge on screen");
    }
    for (int x = 0; x < shown.width(); ++x) {
        if (IsInk(shown.pixel(x, shown.height() - 1))) {
            return QStringLiteral("text cut at the bottom edge on screen");
        }
    }
    if (InkBox(shown).isEmpty()) {
        return QStringLiteral("no text on screen");
    }
    return QString();
}

void ResultX11Test::wholeResultOnScreen_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<QStringList>("options"); // the options menu's actions ticked
    QTest::addColumn<QString>("ending");      // how the shown words end

    const struct
    {
        const char *name;
        QStringList options;
        const char *ending;
    } choices[] = {
        {"digits only", {}, "Sembilan"},
        {"Rupiah", {"rupiah"}, "Sembilan Rupiah"},
        {"HURUF BESAR", {"letterCase-upper"}, "SEMBILAN"},
        {"Rupiah, HURUF BESAR", {"rupiah", "letterCase-upper"}, "SEMBILAN RUPIAH"},
    };
    for (const int digits : {28, 33, 36}) {
        for (const auto &choice : choices) {
            QTest::addRow("%d nines, %s", digits, choice.name)
                << digits << choice.options << QString::fromLatin1(choice.ending);
        }
    }
}

void ResultX11Test::wholeResultOnScreen()
{
    QFETCH(int, digits);
    QFETCH(QStringList, options);
    QFETCH(QString, ending);
    for (const QString &name : options) {
        QAction *action = windowtest::OptionAction(*window, name);
        QVERIFY(action);
        action->trigger();
    }
    TypeTokens(c->cb, {"<SelectAll>", QString(digits, QLatin1Char('9'))});
    QTest::keyClick(c->cb, Qt::Key_Return);
    QVERIFY2(window->chCaption().trimmed().endsWith(ending), qPrintable(window->chCaption()));
    // The window manager applies the new size, and the window paints it.
    QTRY_VERIFY2_WITH_TIMEOUT(resultCut().isEmpty(), qPrintable(resultCut()), 20000);
}

QTEST_MAIN(ResultX11Test)
#include "result_x11_test.moc"
