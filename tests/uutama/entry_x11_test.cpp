// The entry and the controls on the path users take: an X server with a
// window manager, Qt's default event loop, keys and clicks sent through the X
// server with xdotool. A right click then Copy keeps the user's clipboard;
// pastes that are not one amount say what they took; a 37th digit is refused
// with a sign; Tab follows the visual order; "Rupiah" is switched on from the
// "Pilihan" menu by keyboard or mouse, and an amount with sen typed then.
#include "window_helpers.h"

#include <QAction>
#include <QClipboard>
#include <QProcess>
#include <functional>

using windowtest::BuildResultText;
using windowtest::Controls;

namespace {

// Runs xdotool with `args`; true when it succeeded.
bool Xdotool(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// Moves the pointer through the X server to `global` and clicks `button`.
bool ClickAt(QPoint global, int button)
{
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QString::number(button)});
}

// Runs `act` once a menu shows: from the menu's own event loop, as the
// "Pilihan" button runs its menu modally.
void WhenMenuShown(const std::function<void(QMenu *)> &act)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu != nullptr && menu->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(menu);
        }
    });
    timer->start();
}

} // namespace

class EntryX11Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rightClickThenCopyKeepsTheClipboard();
    void pasteThroughTheWindow_data();
    void pasteThroughTheWindow();
    void aDigitBeyond36GivesASign();
    void tabFollowsTheVisualOrder();
    void rupiahOnThenAnAmountWithSen_data();
    void rupiahOnThenAnAmountWithSen();

private:
    std::unique_ptr<Tca> window;
    std::unique_ptr<Controls> c;
    QLabel *note = nullptr;
};

void EntryX11Test::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void EntryX11Test::init()
{
    QVERIFY(windowtest::OpenWindow(window, c));
    QTRY_COMPARE(QApplication::focusWidget(), c->cb);
    note = window->findChild<QLabel *>(QStringLiteral("cbNote"));
    QVERIFY(note);
}

void EntryX11Test::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    c.reset();
    window.reset();
}

void EntryX11Test::rightClickThenCopyKeepsTheClipboard()
{
    QVERIFY(Xdotool({QStringLiteral("type"), QStringLiteral("12345")}));
    QTRY_COMPARE(c->cb->text(), QStringLiteral("12345"));
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("XYZ"));

    QVERIFY(ClickAt(c->cb->mapToGlobal(c->cb->rect().center()), 3));
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QCOMPARE(c->cb->text(), QStringLiteral("0")); // the right click still clears
    QAction *copy = windowtest::MenuAction(menu, QStringLiteral("edit-copy"));
    QVERIFY(copy);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(ClickAt(menu->mapToGlobal(menu->actionGeometry(copy).center()), 1));
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("XYZ"));
    // Undo still brings the number back.
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));
    QTRY_COMPARE(c->cb->text(), QStringLiteral("12345"));
}

void EntryX11Test::pasteThroughTheWindow_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected"); // the entry after Ctrl+V over "555" selected
    QTest::addColumn<QString>("noteText"); // empty: no note

    const QString out = QStringLiteral("Tidak ikut dimasukkan: ");
    QTest::newRow("two lines") << "1.000\n2.000"
                               << "1000"
                               << "Diambil 1.000 saja. " + out + "2.000.";
    QTest::newRow("a telephone number") << "+62 812-3456-7890"
                                        << "62812"
                                        << "Diambil 62 812 saja. " + out + "3456, 7890.";
    QTest::newRow("an amount") << "Rp 1.500.000,50"
                               << "1500000" << out + "desimal ,50.";
    QTest::newRow("no digits change nothing") << "abc"
                                              << "555" << out + "teks tanpa angka.";
}

void EntryX11Test::pasteThroughTheWindow()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QFETCH(QString, noteText);

    QVERIFY(Xdotool({QStringLiteral("type"), QStringLiteral("555")}));
    QTRY_COMPARE(c->cb->text(), QStringLiteral("555"));
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QTRY_COMPARE(c->cb->selectedText(), QStringLiteral("555"));
    QGuiApplication::clipboard()->setText(clipboard);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
    QTRY_COMPARE(note->text(), noteText);
    QCOMPARE(c->cb->text(), expected);
    QVERIFY(note->isVisible());
}

void EntryX11Test::aDigitBeyond36GivesASign()
{
    const QString full(36, u'9');
    c->cb->setText(full);
    c->cb->deselect();
    c->cb->end(false);
    QVERIFY(!note->isVisible());
    QVERIFY(Xdotool({QStringLiteral("type"), QStringLiteral("7")}));
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->text(),
             QStringLiteral("Tidak ikut dimasukkan: 1 angka di luar batas 36 angka."));
    QCOMPARE(c->cb->text(), full);
    // Until the entry next changes.
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("BackSpace")}));
    QTRY_VERIFY(!note->isVisible());
}

void EntryX11Test::tabFollowsTheVisualOrder()
{
    // The entry, the row left to right, the options in the result's corner,
    // then the entry again.
    QWidget *options = window->findChild<QWidget *>(QStringLiteral("ci"));
    const QList<QWidget *> order = {c->cc, c->cd, c->cf, c->ce, c->cg, options, c->cb};
    for (QWidget *expected : order) {
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
        QTRY_COMPARE(QApplication::focusWidget(), expected);
    }
    for (int i = static_cast<int>(order.size()) - 2; i >= 0; --i) {
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab")}));
        QTRY_COMPARE(QApplication::focusWidget(), order[i]);
    }
}

void EntryX11Test::rupiahOnThenAnAmountWithSen_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("keyboard: Alt+P, R") << true;
    QTest::newRow("mouse: Pilihan, Rupiah, the entry") << false;
}

void EntryX11Test::rupiahOnThenAnAmountWithSen()
{
    QFETCH(bool, byKeyboard);
    auto *options = window->findChild<QWidget *>(QStringLiteral("ci"));
    QAction *rupiah = windowtest::OptionAction(*window, QStringLiteral("rupiah"));
    QVERIFY(options && rupiah && !rupiah->isChecked());
    // Without rupiah a comma is refused.
    QVERIFY(Xdotool({QStringLiteral("type"), QStringLiteral("12,5")}));
    QTRY_COMPARE(c->cb->text(), QStringLiteral("125"));

    bool chosen = false;
    if (byKeyboard) {
        WhenMenuShown([&chosen](QMenu *) {
            chosen = Xdotool({QStringLiteral("key"), QStringLiteral("r")});
        });
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("alt+p")}));
        QTRY_VERIFY(chosen);
        QTRY_VERIFY(rupiah->isChecked());
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        // The menu gives the focus back to the entry.
        QTRY_COMPARE(QApplication::focusWidget(), c->cb);
    } else {
        WhenMenuShown([&chosen, rupiah](QMenu *menu) {
            chosen = ClickAt(menu->mapToGlobal(menu->actionGeometry(rupiah).center()), 1);
        });
        QVERIFY(ClickAt(options->mapToGlobal(options->rect().center()), 1));
        QTRY_VERIFY(chosen);
        QTRY_VERIFY(rupiah->isChecked());
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY(ClickAt(c->cb->mapToGlobal(c->cb->rect().center()), 1));
        QTRY_COMPARE(QApplication::focusWidget(), c->cb);
    }
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QTRY_COMPARE(c->cb->selectedText(), c->cb->text());
    QVERIFY(Xdotool({QStringLiteral("type"), QStringLiteral("1500000,50")}));
    QTRY_COMPARE(c->cb->text(), QStringLiteral("1500000,50"));
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(
        window->chCaption(),
        BuildResultText(QStringLiteral("Rp1.500.000,50"),
                        QStringLiteral("Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen")));
    // Shown in the label, and kept for the next window.
    QVERIFY(c->ch->text().contains(QStringLiteral("Rupiah Lima Puluh Sen")));
    QVERIFY(std::make_unique<Tca>()->options().rupiah);
}

QTEST_MAIN(EntryX11Test)
#include "entry_x11_test.moc"
