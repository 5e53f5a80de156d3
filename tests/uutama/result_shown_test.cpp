// The whole result where the user sees it: long numbers, with and without
// "Rupiah" and "HURUF BESAR", shown by "Terbilang" on a real display server
// (an X server under a window manager, or weston on Wayland), at the scale
// the test runs with (QT_SCALE_FACTOR, or the Wayland output's own). What the
// label draws must lie inside the visible result, no glyph outside it and
// none cut at its edges, no blank band under the last line, and the visible
// result as the window draws it must be on the server's screen whole, pixel
// for pixel.
#include "window_helpers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

using windowtest::Controls;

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

// The picture of the whole screen as the display server shows it, in its
// own pixels: the X server's root window, or weston's screenshot (weston
// runs with --debug for weston-screenshooter). A null image when none.
QImage ScreenPicture(QScreen *screen)
{
    if (!windowtest::OnWayland()) {
        return screen->grabWindow(0).toImage();
    }
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(20000) || shooter.exitCode() != 0) {
        shooter.kill();
        shooter.waitForFinished(5000);
        return QImage();
    }
    const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    return shots.isEmpty() ? QImage() : QImage(dir.filePath(shots.first()));
}

// Whether `part` is found whole in `picture`, pixel for pixel, leaving out
// the pixels in `skip` (in `part`'s pixels). Both are taken as RGB32.
bool FoundWhole(const QImage &partImage, const QImage &pictureImage, const QRect &skip)
{
    const QImage part = partImage.convertToFormat(QImage::Format_RGB32);
    const QImage picture = pictureImage.convertToFormat(QImage::Format_RGB32);
    // An anchor: the first pixel of ink, outside `skip`, compared first.
    QPoint anchor(-1, -1);
    for (int y = 0; y < part.height() && anchor.x() < 0; ++y) {
        for (int x = 0; x < part.width(); ++x) {
            if (!skip.contains(x, y) && IsInk(part.pixel(x, y))) {
                anchor = QPoint(x, y);
                break;
            }
        }
    }
    if (anchor.x() < 0) {
        return false;
    }
    const auto same = [](QRgb a, QRgb b) {
        return ((a ^ b) & 0xffffff) == 0;
    };
    const QRgb anchorPixel = part.pixel(anchor);
    for (int top = 0; top + part.height() <= picture.height(); ++top) {
        const auto *anchorRow =
            reinterpret_cast<const QRgb *>(picture.constScanLine(top + anchor.y())) + anchor.x();
        for (int left = 0; left + part.width() <= picture.width(); ++left) {
            if (!same(anchorRow[left], anchorPixel)) {
                continue;
            }
            bool whole = true;
            for (int y = 0; y < part.height() && whole; ++y) {
                const auto *shown =
                    reinterpret_cast<const QRgb *>(picture.constScanLine(top + y)) + left;
                const auto *drawn = reinterpret_cast<const QRgb *>(part.constScanLine(y));
                for (int x = 0; x < part.width(); ++x) {
                    if (!same(shown[x], drawn[x]) && !skip.contains(x, y)) {
                        whole = false;
                        break;
                    }
                }
            }
            if (whole) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class ResultShownTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wholeResultOnScreen_data();
    void wholeResultOnScreen();

private:
    // Why the result is not shown whole, or an empty text when it is: in the
    // window as it draws itself, and then on the server's screen.
    QString resultCutInWindow() const;
    QString resultCut() const;

    std::unique_ptr<Tca> window;
    std::unique_ptr<Controls> c;
};

void ResultShownTest::initTestCase()
{
    // On the display server the test names, never on a stand-in.
    QVERIFY2(QStringList({QStringLiteral("xcb"), QStringLiteral("wayland")})
                 .contains(QGuiApplication::platformName()),
             qPrintable(QGuiApplication::platformName()));
}

void ResultShownTest::init()
{
    QVERIFY(windowtest::OpenWindow(window, c));
    if (!windowtest::OnWayland()) {
        QTRY_COMPARE(QApplication::focusWidget(), c->cb);
    }
}

void ResultShownTest::cleanup()
{
    c.reset();
    window.reset();
}

QString ResultShownTest::resultCutInWindow() const
{
    auto *area = window->findChild<QScrollArea *>(QStringLiteral("chArea"));
    const QSize available = window->screen()->availableGeometry().size();
    const QSize frame = window->frameGeometry().size();
    if (frame.width() > available.width() || frame.height() > available.height()) {
        return QStringLiteral("window %1x%2 larger than the screen's %3x%4")
            .arg(frame.width())
            .arg(frame.height())
            .arg(available.width())
            .arg(available.height());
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
    return QString();
}

QString ResultShownTest::resultCut() const
{
    if (const QString cut = resultCutInWindow(); !cut.isEmpty()) {
        return cut;
    }
    // The visible result as the window draws it is on the server's screen,
    // whole (the options button over its corner aside): not cut by the
    // window's or the screen's edges.
    QWidget *viewport = window->findChild<QScrollArea *>(QStringLiteral("chArea"))->viewport();
    const QWidget *options = window->findChild<QToolButton *>(QStringLiteral("ci"));
    const QPixmap visible = viewport->grab();
    const qreal visibleRatio = visible.devicePixelRatio();
    const QRect optionsArea(viewport->mapFromGlobal(options->mapToGlobal(QPoint(0, 0))),
                            options->size());
    const QRectF around(optionsArea.adjusted(-2, -2, 2, 2));
    const QRect skip =
        QRectF(around.topLeft() * visibleRatio, around.size() * visibleRatio).toAlignedRect();
    const QImage screen = ScreenPicture(window->screen());
    if (screen.isNull()) {
        return QStringLiteral("no picture of the screen");
    }
    if (!FoundWhole(visible.toImage(), screen, skip)) {
        return QStringLiteral("the result is not on the screen whole");
    }
    return QString();
}

void ResultShownTest::wholeResultOnScreen_data()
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

void ResultShownTest::wholeResultOnScreen()
{
    QFETCH(int, digits);
    QFETCH(QStringList, options);
    QFETCH(QString, ending);
    for (const QString &name : options) {
        QAction *action = windowtest::OptionAction(*window, name);
        QVERIFY(action);
        action->trigger();
    }
    // The number set and "Terbilang" clicked, not typed: Qt's Wayland input
    // context fails on key events on a seat without a keyboard (weston's
    // headless one), and typing is not what this test is about.
    c->cb->setText(QString(digits, QLatin1Char('9')));
    c->cc->click();
    QVERIFY2(window->chCaption().trimmed().endsWith(ending), qPrintable(window->chCaption()));
    if (windowtest::OnWayland()) {
        // On Wayland the compositor alone places windows, and weston keeps
        // a growing window's top left corner where it was, even past the
        // screen's edge. Shown again at its new size, it is placed as a new
        // window is, on the screen if it fits there.
        QTRY_VERIFY2_WITH_TIMEOUT(resultCutInWindow().isEmpty(), qPrintable(resultCutInWindow()),
                                  20000);
        window->hide();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window manager applies the new size, and the window paints it.
    const QDeadlineTimer deadline(20000);
    QString cut;
    while (!(cut = resultCut()).isEmpty() && !deadline.hasExpired()) {
        QTest::qWait(50);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

QTEST_MAIN(ResultShownTest)
#include "result_shown_test.moc"
