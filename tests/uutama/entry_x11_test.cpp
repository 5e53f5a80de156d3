// The entry and the controls on the path users take: an X server with a
// window manager, Qt's default event loop, keys and clicks sent through the X
// server with xdotool. A right click then Copy keeps the user's clipboard;
// pastes that are not one amount say what they took; a 37th digit is refused
// with a sign; Tab follows the visual order.
#include "window_helpers.h"

#include <QAction>
#include <QClipboard>
#include <QProcess>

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
    // The entry, then the row left to right, then the entry again.
    const QList<QWidget *> order = {c->cc, c->cd, c->cf, c->ce, c->cg, c->cb};
    for (QWidget *expected : order) {
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
        QTRY_COMPARE(QApplication::focusWidget(), expected);
    }
    for (int i = static_cast<int>(order.size()) - 2; i >= 0; --i) {
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab")}));
        QTRY_COMPARE(QApplication::focusWidget(), order[i]);
    }
}

QTEST_MAIN(EntryX11Test)
#include "entry_x11_test.moc"
