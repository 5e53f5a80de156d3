// The main window on a real X server (Xvfb): focus given by mouse clicks, the
// standard context menu of the entry, which the offscreen platform does not
// show, and the options menu worked by its keys.
#include "window_helpers.h"

#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

using windowtest::BuildResultText;
using windowtest::Controls;
using windowtest::TypeTokens;

class WindowX11Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void leftClickPutsCaretWhereClicked();
    void digitTypedAfterZero();
    void rightClickClearsAndOpensEditMenu();
    void middleClickPastesTheSelectionFiltered();
    void menuUndoBringsBackTheClearedNumber();
    void windowGrowsForTheResultAndShrinksBack();
    void optionsActAtOnce_data();
    void optionsActAtOnce();

private:
    // A click as the window system delivers it: through the window, so Qt
    // gives focus and opens context menus as for a real click.
    static void click(QWidget *widget, Qt::MouseButton button, QPoint at = QPoint());

    // The point just right of the entry's text, where a click puts the caret
    // at the end.
    QPoint afterText() const;

    std::unique_ptr<Tca> window;
    std::unique_ptr<Controls> c;
};

void WindowX11Test::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void WindowX11Test::init()
{
    QVERIFY(windowtest::OpenWindow(window, c));
    QTRY_COMPARE(QApplication::focusWidget(), c->cb);
}

void WindowX11Test::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    c.reset();
    window.reset();
}

void WindowX11Test::click(QWidget *widget, Qt::MouseButton button, QPoint at)
{
    if (at.isNull()) {
        at = widget->rect().center();
    }
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, widget->mapTo(top, at));
}

QPoint WindowX11Test::afterText() const
{
    const int textWidth = c->cb->fontMetrics().horizontalAdvance(c->cb->text());
    return QPoint(std::min(c->cb->width() - 20, textWidth + 30), c->cb->height() / 2);
}

void WindowX11Test::leftClickPutsCaretWhereClicked()
{
    TypeTokens(c->cb, {"<End>", "123"});
    click(c->cc, Qt::LeftButton); // focus away, by a click
    QTRY_COMPARE(QApplication::focusWidget(), c->cc);

    click(c->cb, Qt::LeftButton, afterText());
    QTRY_COMPARE(QApplication::focusWidget(), c->cb);
    QCOMPARE(c->cb->selectedText(), QString());
    QCOMPARE(c->cb->cursorPosition(), 4);
    QTest::keyClicks(c->cb, QStringLiteral("5"));
    QCOMPARE(c->cb->text(), QStringLiteral("01235"));
}

void WindowX11Test::digitTypedAfterZero()
{
    // A click after the selected "0" puts the caret behind it: "5" gives "05",
    // which "Terbilang" shows as 5.
    click(c->cb, Qt::LeftButton, afterText());
    QCOMPARE(c->cb->selectedText(), QString());
    QTest::keyClicks(c->cb, QStringLiteral("5"));
    QCOMPARE(c->cb->text(), QStringLiteral("05"));
    click(c->cc, Qt::LeftButton);
    QCOMPARE(window->chCaption(), QStringLiteral("Nominal :\r5\r\rTerbilang :\rLima "));
}

void WindowX11Test::rightClickClearsAndOpensEditMenu()
{
    TypeTokens(c->cb, {"<End>", "98765"});
    click(c->cc, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), c->cc);

    click(c->cb, Qt::RightButton, afterText());
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu->isVisible());
    QCOMPARE(c->cb->text(), QStringLiteral("0"));
    QCOMPARE(c->cb->selectedText(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), c->cb);

    // The usual edit menu, in Indonesian, opened over the entry; Cut and
    // Copy greyed out on the cleared "0".
    QStringList names;
    QStringList enabled;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            names << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
            if (action->isEnabled()) {
                enabled << action->objectName();
            }
        }
    }
    QCOMPARE(names, QStringList({"Batalkan", "Ulangi", "Potong", "Salin", "Tempel", "Hapus",
                                 "Pilih Semua"}));
    QCOMPARE(enabled, QStringList({"edit-undo", "edit-delete", "select-all"}));
    QVERIFY(menu->geometry().intersects(QRect(c->cb->mapToGlobal(QPoint(0, 0)), c->cb->size())) ||
            menu->geometry().contains(c->cb->mapToGlobal(afterText())));

    const QPointer<QMenu> shown(menu); // the menu deletes itself once closed
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(shown.isNull() || !shown->isVisible());
    QCOMPARE(c->cb->text(), QStringLiteral("0"));
    QTest::keyClicks(c->cb, QStringLiteral("7"));
    QCOMPARE(c->cb->text(), QStringLiteral("7"));
}

void WindowX11Test::middleClickPastesTheSelectionFiltered()
{
    // The X11 selection pasted by a middle click goes through the same
    // filter as Ctrl+V, as one undo step.
    QVERIFY(QGuiApplication::clipboard()->supportsSelection());
    TypeTokens(c->cb, {"<End>", "12"});
    QGuiApplication::clipboard()->setText(QStringLiteral("Rp 1.500,-"), QClipboard::Selection);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                 QStringLiteral("Rp 1.500,-"));
    click(c->cb, Qt::MiddleButton, afterText());
    QTRY_COMPARE(c->cb->text(), QStringLiteral("0121500"));
    QTest::keyClick(c->cb, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(c->cb->text(), QStringLiteral("012"));
}

void WindowX11Test::menuUndoBringsBackTheClearedNumber()
{
    // The right click leaves "0"; "Undo" in the menu it opens brings the
    // number back.
    TypeTokens(c->cb, {"<End>", "98765"});
    click(c->cb, Qt::RightButton, afterText());
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QCOMPARE(c->cb->text(), QStringLiteral("0"));
    QAction *undo = windowtest::MenuAction(menu, QStringLiteral("edit-undo"));
    QVERIFY(undo && undo->isEnabled());
    const QPointer<QMenu> shown(menu); // the menu deletes itself once closed
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(undo).center());
    QTRY_VERIFY(shown.isNull() || !shown->isVisible());
    QCOMPARE(c->cb->text(), QStringLiteral("098765"));
}

void WindowX11Test::windowGrowsForTheResultAndShrinksBack()
{
    // On a real X server the new size arrives from the server after the
    // request: the room given for a long result still comes back.
    TypeTokens(c->cb, {QString(36, QLatin1Char('9'))});
    click(c->cc, Qt::LeftButton);
    QTRY_VERIFY(window->height() > 248);
    auto *area = window->findChild<QScrollArea *>(QStringLiteral("chArea"));
    QVERIFY(area);
    QTRY_VERIFY(c->ch->heightForWidth(area->viewport()->width()) <= area->viewport()->height());
    QVERIFY(!area->verticalScrollBar()->isVisible());

    TypeTokens(c->cb, {"<SelectAll>", "5"});
    click(c->cc, Qt::LeftButton);
    QTRY_COMPARE(window->size(), QSize(390, 248));
}

void WindowX11Test::optionsActAtOnce_data()
{
    QTest::addColumn<QString>("keys"); // typed into the open "Pilihan" menu
    QTest::addColumn<QString>("words");
    QTest::newRow("Rupiah (Alt key R)") << "r"
                                        << "Dua Milyar Dua Puluh Satu Rupiah";
    QTest::newRow("Ejaan baku (E)") << "e"
                                    << "Dua Miliar Dua Puluh Satu";
    QTest::newRow("HURUF BESAR (H, then B)") << "hb"
                                             << "DUA MILYAR DUA PULUH SATU";
    QTest::newRow("huruf kecil (H, then K)") << "hk"
                                             << "dua milyar dua puluh satu";
}

void WindowX11Test::optionsActAtOnce()
{
    // An option chosen in the menu, by the keyboard, recomputes the shown
    // result from the entry (no Enter needed), and the entry has the focus
    // back, wherever it was before ("Salin" here, where an Enter would copy).
    QFETCH(QString, keys);
    QFETCH(QString, words);
    TypeTokens(c->cb, {"<SelectAll>", "2000000021"});
    QTest::keyClick(c->cb, Qt::Key_Return);
    QTest::keyClicks(c->cb, QStringLiteral("5")); // the entry changed since
    TypeTokens(c->cb, {"<SelectAll>", "2000000021"});
    c->cg->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), c->cg);
    // The menu runs its own loop inside the click: the keys go in from a
    // timer, each to the menu (or submenu) open then.
    QStringList left(keys.split(QString(), Qt::SkipEmptyParts));
    QTimer typing;
    typing.setInterval(100);
    connect(&typing, &QTimer::timeout, [&left] {
        if (!left.isEmpty() && QApplication::activePopupWidget()) {
            QTest::keyClick(QApplication::activePopupWidget(), left.takeFirst().at(0).toLatin1());
        }
    });
    typing.start();
    click(window->findChild<QWidget *>(QStringLiteral("ci")), Qt::LeftButton);
    QTRY_VERIFY(left.isEmpty());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    typing.stop();
    QTRY_COMPARE(window->chCaption(),
                 BuildResultText(window->chCaption().section(u'\r', 1, 1), words));
    QVERIFY(window->chCaption().contains(QStringLiteral("2.000.000.021")));
    QTRY_COMPARE(QApplication::focusWidget(), c->cb);
    QCOMPARE(c->cb->selectedText(), c->cb->text());
}

QTEST_MAIN(WindowX11Test)
#include "window_x11_test.moc"
