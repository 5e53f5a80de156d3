// The main window on Qt's offscreen platform: its controls, the digit entry's
// filters, "Terbilang", "Salin", the anchors, tab order and focus.
#include "window_helpers.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleOption>
#include <QtTest>
#include <memory>

using windowtest::AnswerNextBox;
using windowtest::BuildResultText;
using windowtest::Controls;
using windowtest::DisplayedText;
using windowtest::SeenBox;
using windowtest::TypeTokens;

namespace {

// The caption the window starts with, lines joined by "\r\n"; after "Terbilang" the caption joins
// them with a lone "\r" (see terbilang_data), while the label shows "\n" in both cases.
const QString StartCaption = QStringLiteral("Nominal :\r\n0\r\n\r\nTerbilang :\r\nNol");
// The words for 1234567 end with a blank, as every spelled result in these rows does.
const QString Words1234567 =
    QStringLiteral("Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh ");

// Where a control shows inside the window: the label sits in a scroll area.
QRect PlaceIn(const QWidget &window, const QWidget *w)
{
    // The label's own geometry is relative to the scroll area's viewport, so its corner is mapped
    // into window coordinates to compare with the designed layout.
    return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
}

// The scroll area around the result label.
QScrollArea *ResultArea(const Tca &window)
{
    // Found by its objectName "chArea"; null if the window has none, which the callers do not
    // check.
    return window.findChild<QScrollArea *>(QStringLiteral("chArea"));
}

// Whether every line of the result label shows without scrolling.
bool WholeResultShown(const Tca &window, const QLabel *ch)
{
    // The last check keeps the label's bottom inside the window, so a label within a large
    // viewport still counts as hidden if the window cuts it.
    const QScrollArea *area = ResultArea(window);
    // No word (the nominal is one) wider than the label, the label no wider
    // than the visible area, and every line in it.
    return !area->verticalScrollBar()->isVisible() &&
           ch->minimumSizeHint().width() <= ch->width() &&
           ch->width() <= area->viewport()->width() &&
           ch->heightForWidth(area->viewport()->width()) <= area->viewport()->height() &&
           PlaceIn(window, ch).bottom() <= window.rect().bottom();
}

// Opens the entry's context menu as a right click does; the menu, once shown.
QMenu *OpenEntryMenu(const Controls &c)
{
    const QPoint at = c.cb->rect().center();
    // A mouse-reason context menu event at the entry's centre, with the matching global position,
    // as a right click delivers it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, c.cb->mapToGlobal(at));
    QApplication::sendEvent(c.cb, &event);
    // The menu shows through the event loop, so this waits up to 5 s for a popup; on timeout it
    // returns null and the caller's QVERIFY fails instead of using a missing menu.
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000)) {
        return nullptr;
    }
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Every text the entry reported while a row ran: each must be a digit text.
bool AllDigitTexts(const QSignalSpy &spy)
{
    // One to 36 ASCII digits: an empty text, a 37th digit, a comma or a non-ASCII digit all fail
    // the row.
    static const QRegularExpression digitText(QStringLiteral("^[0-9]{1,36}$"));
    for (const QList<QVariant> &args : spy) {
        if (!digitText.match(args.at(0).toString()).hasMatch()) {
            // Only the first 60 characters are printed, since a failing text may be a 50 MB paste.
            qWarning() << "entry reported" << args.at(0).toString().left(60);
            return false;
        }
    }
    return true;
}

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh window with forgotten options, shown and active (on Wayland only
    // exposed); a missing control fails the test here.
    void init();
    // The controls go first: their pointers point into the window's children.
    void cleanup();

    void startsWithZeroSelectedAndFocused();
    void controls_data();
    void controls();
    void fonts();
    void typedKeys_data();
    void typedKeys();
    void pastedText_data();
    void pastedText();
    void pastedAmount_data();
    void pastedAmount();
    void undo_data();
    void undo();
    void contextMenuUndoAndPaste();
    void inputMethodText_data();
    void inputMethodText();
    void droppedText();
    void textSetByProgram_data();
    void textSetByProgram();
    void contextMenuClearsEntry();
    void terbilang_data();
    void terbilang();
    void salin_data();
    void salin();
    void anchors_data();
    void anchors();
    void minimumSizeShowsEveryControl();
    void accessibleResult();
    void announcements();
    void wholeResultShown();
    void resultTallerThanTheScreenScrolls();
    void tabOrderAndFocusByKeyboard();
    void focusByProgramSelectsAll();
    void entrySelectionToReaders_data();
    void entrySelectionToReaders();
    void options_data();
    void options();
    void pastedAmountWithSen_data();
    void pastedAmountWithSen();
    void optionsKeptBetweenWindows();
    void resultSelectableWithTheMouse();

private:
    // Owned per test and rebuilt by init, so no test sees another's typing, options or size.
    std::unique_ptr<Tca> window;
    std::unique_ptr<Controls> c;
};

void WindowTest::init()
{
    QVERIFY(windowtest::OpenWindow(window, c));
}

void WindowTest::cleanup()
{
    c.reset();
    window.reset();
}

void WindowTest::startsWithZeroSelectedAndFocused()
{
    QCOMPARE(window->objectName(), QStringLiteral("ca"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Sebutangka"));
    // 390 by 248 is the designed size; anchors and wholeResultShown measure growth from it.
    QCOMPARE(window->size(), QSize(390, 248));
    QCOMPARE(QApplication::focusWidget(), c->cb);
    QCOMPARE(c->cb->text(), QStringLiteral("0"));
    // The start-up "0" is selected, so the first digit typed replaces it rather than following it.
    QCOMPARE(c->cb->selectedText(), QStringLiteral("0"));
    QCOMPARE(window->chCaption(), StartCaption);
    QCOMPARE(c->ch->text().split(QLatin1Char('\n')),
             QStringList({"Nominal :", "0", "", "Terbilang :", "Nol"}));
    QVERIFY(!c->cd->isChecked());
    QVERIFY(!c->ce->isChecked());
    QVERIFY(c->cf->isEnabled());

    // The first digit typed replaces the "0".
    QTest::keyClicks(c->cb, QStringLiteral("5"));
    QCOMPARE(c->cb->text(), QStringLiteral("5"));
}

// One row per control: objectName, class, place in window coordinates, text property, accessible
// name, tooltip and whether the cursor is a pointing hand.
void WindowTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("handCursor");

    QTest::newRow("entry") << "cb"
                           << "QLineEdit" << QRect(7, 8, 377, 44) << "0"
                           << "Angka"
                           << "Masukkan angka anda\n(klik kanan untuk menghapus semua)" << false;
    QTest::newRow("Terbilang") << "cc"
                               << "QPushButton" << QRect(8, 56, 75, 25) << "&Terbilang"
                               << "Terbilang"
                               << "Tampilkan terbilang dari angka yang anda masukkan" << true;
    QTest::newRow("Baca") << "cf"
                          << "QPushButton" << QRect(106, 56, 75, 25) << "&Baca"
                          << "Baca"
                          << "Bacakan terbilang dari angka yang dimasukkan\n(Esc untuk berhenti)"
                          << true;
    // The check box has no text of its own; its accessible name alone says what it does.
    QTest::newRow("auto-read box") << "cd"
                                   << "QCheckBox" << QRect(88, 60, 25, 17) << ""
                                   << "Baca otomatis"
                                   << "Langsung baca setelah menampilkan terbilang" << true;
    QTest::newRow("Salin") << "cg"
                           << "QPushButton" << QRect(307, 56, 75, 25) << "&Salin"
                           << "Salin"
                           << "Salin teks nominal dan terbilang ke papan klip" << true;
    QTest::newRow("Threaded (async)")
        << "ce"
        << "QCheckBox" << QRect(187, 60, 110, 17) << "Threaded (async)"
        << "Threaded (async)"
        << "Aktifkan mode asinkronus" << true;
    // The label's text uses "\n" while chCaption uses "\r\n"; it alone has no tooltip and no hand
    // cursor.
    QTest::newRow("result label") << "ch"
                                  << "QLabel" << QRect(8, 88, 377, 154)
                                  << "Nominal :\n0\n\nTerbilang :\nNol"
                                  << "Hasil"
                                  << "" << false;
}

void WindowTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    QFETCH(QString, hint);
    QFETCH(bool, handCursor);

    auto *w = window->findChild<QWidget *>(name);
    QVERIFY(w);
    QCOMPARE(w->metaObject()->className(), className);
    // PlaceIn gives window coordinates, which matters for the label inside its scroll area.
    QCOMPARE(PlaceIn(*window, w), geometry);
    QCOMPARE(w->property("text").toString(), text);
    QCOMPARE(w->accessibleName(), accessibleName);
    // The name screen readers get through the accessibility interface must equal the widget's
    // accessibleName property.
    QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), accessibleName);
    QCOMPARE(w->toolTip(), hint);
    // The row says only whether the cursor is a pointing hand; any other shape counts as false.
    QCOMPARE(w->cursor().shape() == Qt::PointingHandCursor, handCursor);
    QVERIFY(w->isVisible());
}

void WindowTest::fonts()
{
    // The named faces where installed, else the free faces the README names.
    const QFontInfo entry(c->cb->font());
    QVERIFY2(QStringList({"Courier New", "Liberation Mono", "DejaVu Sans Mono"})
                 .contains(entry.family()),
             qPrintable(entry.family()));
    // The DejaVu-only run must really see DejaVu, not a face it hides.
    const bool dejavuOnly =
        qEnvironmentVariable("SEBUTANGKA_EXPECT_FONTS") == QLatin1String("DejaVu");
    // Set SEBUTANGKA_EXPECT_FONTS=DejaVu for a run where only DejaVu is installed; then the faces
    // must be exactly DejaVu, not one of the listed alternatives.
    if (dejavuOnly) {
        QCOMPARE(entry.family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(QFontInfo(c->ce->font()).family(), QStringLiteral("DejaVu Sans"));
    }
    QVERIFY(entry.bold());
    QCOMPARE(entry.pixelSize(), 32);
    QVERIFY(entry.fixedPitch());

    // The controls at the window's 11 pixels; the result as heavy as the
    // entry: bold, and no smaller than 20 pixels.
    for (QWidget *w : std::initializer_list<QWidget *>{c->cc, c->ce, c->ch}) {
        // One push button, one check box and the result label stand for the window's controls.
        const QFontInfo info(w->font());
        QVERIFY2(QStringList({"Tahoma", "Liberation Sans", "DejaVu Sans"}).contains(info.family()),
                 qPrintable(info.family()));
        if (w == c->ch) {
            QVERIFY(info.pixelSize() >= 20);
            QVERIFY(info.bold());
        } else {
            QCOMPARE(info.pixelSize(), 11);
            QVERIFY(!info.bold());
        }
    }
}

// Each row: tokens typed (named keys in angle brackets, anything else as text), the entry's text
// after them, and its selected text.
void WindowTest::typedKeys_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");

    const QString digits36 = QStringLiteral("123456789012345678901234567890123456");
    QTest::newRow("digit replaces the selected 0") << QStringList{"7"} << "7"
                                                   << "";
    QTest::newRow("letters change nothing") << QStringList{"abcXYZ"} << "0"
                                            << "0";
    // Of "1 -.,2+e" only the digits 1 and 2 enter; the blank, signs, separators and letter are
    // each dropped.
    QTest::newRow("space, minus, dot, comma refused") << QStringList{"1 -.,2+e"} << "12"
                                                      << "";
    QTest::newRow("digits among refused characters") << QStringList{"a1b2c3"} << "123"
                                                     << "";
    // Select All then a letter: the refused key leaves the selection "12" in place instead of
    // deleting it.
    QTest::newRow("letter does not replace a selection")
        << QStringList{"12", "<SelectAll>", "x"} << "12"
        << "12";
    // Only ASCII 0-9 are digits here; the Arabic-Indic and full-width rows leave the selected "0"
    // untouched.
    QTest::newRow("Arabic-Indic digits refused") << QStringList{QString::fromUtf8("١٢٣")} << "0"
                                                 << "0";
    QTest::newRow("full-width digits refused") << QStringList{QString::fromUtf8("１２")} << "0"
                                               << "0";
    QTest::newRow("superscript digit refused") << QStringList{"1", QString::fromUtf8("²")} << "1"
                                               << "";
    QTest::newRow("backspace") << QStringList{"123", "<Backspace>"} << "12"
                               << "";
    QTest::newRow("delete") << QStringList{"123", "<Home>", "<Delete>"} << "23"
                            << "";
    // Backspace on the last digit does not leave an empty entry: it shows "0" again, selected, so
    // the next digit replaces it.
    QTest::newRow("emptied entry shows 0, selected") << QStringList{"7", "<Backspace>"} << "0"
                                                     << "0";
    QTest::newRow("digit after emptying replaces the 0")
        << QStringList{"7", "<Backspace>", "5"} << "5"
        << "";
    QTest::newRow("36 digits fit") << QStringList{digits36} << digits36 << "";
    // 37 digits typed at once: the 37th is dropped at the end.
    QTest::newRow("37th digit refused at the end") << QStringList{digits36 + "7"} << digits36 << "";
    QTest::newRow("37th digit refused in the middle")
        << QStringList{digits36, "<Home>", "9"} << digits36 << "";
    // End moves the caret past the selected "0" without replacing it, so the 5 follows it; the
    // entry keeps the leading zero.
    QTest::newRow("digit typed after the 0") << QStringList{"<End>", "5"} << "05"
                                             << "";
}

void WindowTest::typedKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, expected);
    QFETCH(QString, selected);

    // The spy is connected before typing, so every intermediate text is checked too, including the
    // moment a Backspace empties the entry, which must never be reported.
    QSignalSpy changes(c->cb, &QLineEdit::textChanged);
    TypeTokens(c->cb, keys);
    QCOMPARE(c->cb->text(), expected);
    QCOMPARE(c->cb->selectedText(), selected);
    QVERIFY(AllDigitTexts(changes));
}

void WindowTest::pastedText_data()
{
    QTest::addColumn<QStringList>("before"); // keys typed before the paste
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    const QString digits36 = QStringLiteral("123456789012345678901234567890123456");
    // A 1 and 33 zeros, the 34 digits of the grouped nominal below (1 plus eleven groups of
    // three).
    const QString ones34 = QStringLiteral("1") + QString(33, QLatin1Char('0'));
    QTest::newRow("digits") << QStringList() << "1234567"
                            << "1234567";
    QTest::newRow("letters only leave 0") << QStringList() << "abc def"
                                          << "0";
    QTest::newRow("grouped nominal keeps its 34 digits")
        << QStringList() << "Rp 1.000.000.000.000.000.000.000.000.000.000.000,-" << ones34;
    // Thirteen groups of three make 39 digits; the first 36 are exactly digits36.
    QTest::newRow("grouped nominal of 39 digits keeps the first 36")
        << QStringList() << "Rp 123.456.789.012.345.678.901.234.567.890.123.456.789,-" << digits36;
    QTest::newRow("40 digits keep the first 36") << QStringList() << digits36 + "7890" << digits36;
    // Line breaks and tabs end the number, so only "12" enters.
    QTest::newRow("lines: the first number") << QStringList() << "12\n34\r\n5\t6"
                                             << "12";
    QTest::newRow("Arabic-Indic digits dropped")
        << QStringList() << QString::fromUtf8("١٢٣") << "0";
    QTest::newRow("full-width digits dropped")
        << QStringList() << QString::fromUtf8("１２３") << "0";
    // The first ASCII run is the lone "2"; the Arabic-Indic digit after it ends that run.
    QTest::newRow("ASCII digits kept among other digits")
        << QStringList() << QString::fromUtf8("١2٣4５6") << "2";
    // "1256" with the caret moved two left sits between 12 and 56; the pasted "x34y" gives its
    // digits 34 there, making 123456.
    QTest::newRow("into the middle") << QStringList{"1256", "<Left>", "<Left>"} << "x34y"
                                     << "123456";
    // 34 digits leave room for two: of "789" only "78" enters.
    QTest::newRow("into a nearly full entry: only what fits")
        << QStringList{digits36.left(34)} << "789" << digits36.left(34) + "78";
    QTest::newRow("into a full entry: nothing") << QStringList{digits36} << "99" << digits36;
    QTest::newRow("over a selection") << QStringList{"555", "<SelectAll>"} << "Rp 42"
                                      << "42";
    QTest::newRow("1 MB of letters, digits at the end")
        << QStringList() << QString(1 << 20, QLatin1Char('x')) + "42"
        << "42";
    QTest::newRow("1 MB of digits")
        << QStringList() << QString(1 << 20, QLatin1Char('9')) << QString(36, QLatin1Char('9'));
    QTest::newRow("50 MB of letters, digits at the end")
        << QStringList() << QString(50 << 20, QLatin1Char('x')) + "42"
        << "42";
}

void WindowTest::pastedText()
{
    QFETCH(QStringList, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    TypeTokens(c->cb, before);
    QGuiApplication::clipboard()->setText(clipboard);
    // Connected after the keys typed before the paste, so only the paste's own changes are
    // checked.
    QSignalSpy changes(c->cb, &QLineEdit::textChanged);
    TypeTokens(c->cb, {"<Paste>"});
    QCOMPARE(c->cb->text(), expected);
    QVERIFY(AllDigitTexts(changes));
    // The paste is an edit Undo can take back.
    QVERIFY(changes.isEmpty() || c->cb->isUndoAvailable());
    // Cleared so a large clipboard text does not reach the next test.
    QGuiApplication::clipboard()->clear();
}

void WindowTest::pastedAmount_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("note"); // empty: none shown

    // The note's lead; each row's note is built from it.
    const QString lead = QStringLiteral("Tidak ikut dimasukkan: ");
    // One amount as Indonesians write it: the whole part enters.
    QTest::newRow("rupiah with sen") << "Rp 1.500.000,50"
                                     << "1500000" << lead + "desimal ,50.";
    // Zero decimals, and the ",-" ending in the next row, lose nothing, so no note shows.
    QTest::newRow("zero decimals, quietly") << "1.500.000,00"
                                            << "1500000"
                                            << "";
    QTest::newRow("dash ending, quietly") << "Rp 1.500,-"
                                          << "1500"
                                          << "";
    QTest::newRow("minus") << "-500"
                           << "500" << lead + "tanda minus.";
    QTest::newRow("minus sign U+2212")
        << QString::fromUtf8("\u2212750") << "750" << lead + "tanda minus.";
    // "1,5 juta": the whole part 1 enters; the note names the decimals and the word, the word in
    // curly quotes.
    QTest::newRow("decimals and a word")
        << "1,5 juta"
        << "1" << lead + QString::fromUtf8("desimal ,5, kata \u201Cjuta\u201D.");
    QTest::newRow("everything left out") << "-Rp 2.000,75"
                                         << "2000" << lead + "tanda minus, desimal ,75.";
    // Minus zero, with or without zero decimals, loses nothing and gives no note; minus half a
    // rupiah loses both the sign and the ,50.
    QTest::newRow("minus zero with zero decimals, quietly") << "-0,00"
                                                            << "0"
                                                            << "";
    QTest::newRow("minus half a rupiah") << "-0,50"
                                         << "0" << lead + "tanda minus, desimal ,50.";
    QTest::newRow("minus zero, quietly") << "-0"
                                         << "0"
                                         << "";
    // Leading blanks, blanks between groups of three and a trailing line break make one number.
    QTest::newRow("a spreadsheet cell") << "  1 234 567\n"
                                        << "1234567"
                                        << "";
    // Anything else gives its first number, and says what it took and left.
    QTest::newRow("not grouped in threes")
        << "12.34.5"
        << "12" << QStringLiteral("Diambil 12 saja. ") + lead + "34, 5.";
    QTest::newRow("two amounts") << "Rp 1.000 dan 2.000"
                                 << "1000"
                                 << QStringLiteral("Diambil 1.000 saja. ") + lead + "2.000.";
    QTest::newRow("two lines") << "1.000\n2.000"
                               << "1000"
                               << QStringLiteral("Diambil 1.000 saja. ") + lead + "2.000.";
    // "+62 812-3456-7890": the first number is "62 812", shown as taken with its blank; the dashed
    // parts are left out, and the plus sign is not mentioned.
    QTest::newRow("a telephone number")
        << "+62 812-3456-7890"
        << "62812" << QStringLiteral("Diambil 62 812 saja. ") + lead + "3456, 7890.";
    QTest::newRow("an exponent") << "1e6"
                                 << "1" << QStringLiteral("Diambil 1 saja. ") + lead + "6.";
    // A leading Arabic-Indic number is skipped: 456, the first ASCII number, is taken and the
    // other named as left out.
    QTest::newRow("other digits first")
        << QString::fromUtf8("١٢٣ 456") << "456"
        << QStringLiteral("Diambil 456 saja. ") + lead + QString::fromUtf8("١٢٣.");
    // Digits beyond the entry's 36 are left out, and said so.
    QTest::newRow("40 digits") << QString(40, u'7') << QString(36, u'7')
                               << lead + "4 angka di luar batas 36 angka.";
    // Twenty ones, " dan ", twenty twos: the first number fits whole, so the second is named as
    // left out rather than cut at 36.
    QTest::newRow("40 digits among letters")
        << "no " + QString(20, u'1') + " dan " + QString(20, u'2') << QString(20, u'1')
        << "Diambil " + QString(20, u'1') + " saja. " + lead + QString(20, u'2') + ".";
}

void WindowTest::pastedAmount()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QFETCH(QString, note);

    // The note label is a child named "cbNote"; a missing one fails the row before anything is
    // pasted.
    auto *noteLabel = window->findChild<QLabel *>(QStringLiteral("cbNote"));
    QVERIFY(noteLabel);
    QGuiApplication::clipboard()->setText(clipboard);
    TypeTokens(c->cb, {"<Paste>"});
    QCOMPARE(c->cb->text(), expected);
    // The note shows exactly when the row expects one.
    QCOMPARE(noteLabel->isVisible(), !note.isEmpty());
    if (!note.isEmpty()) {
        QCOMPARE(noteLabel->text(), note);
        // Non-modal: the entry keeps the focus and takes the next key.
        QCOMPARE(QApplication::focusWidget(), c->cb);
        // The note shows whole, above the result, inside the window.
        QVERIFY(PlaceIn(*window, noteLabel).bottom() < PlaceIn(*window, c->ch).top());
        QVERIFY(window->rect().contains(PlaceIn(*window, noteLabel)));
    }
    // Until the next edit.
    TypeTokens(c->cb, {"<Backspace>"});
    QVERIFY(!noteLabel->isVisible());
    QGuiApplication::clipboard()->clear();
}

// Each row: the keys typed, including pastes, undos and redos, the clipboard they paste, and the
// entry's text at the end.
void WindowTest::undo_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    QTest::newRow("paste x3y into 12") << QStringList{"12", "<Paste>"} << "x3y"
                                       << "123";
    QTest::newRow("undo takes back only the paste")
        << QStringList{"12", "<Paste>", "<Undo>"} << "x3y"
        << "12";
    QTest::newRow("redo puts it back") << QStringList{"12", "<Paste>", "<Undo>", "<Redo>"} << "x3y"
                                       << "123";
    // A second undo takes back the typed "12" as one step, back to the start-up "0".
    QTest::newRow("then the typing") << QStringList{"12", "<Paste>", "<Undo>", "<Undo>"} << "x3y"
                                     << "0";
    QTest::newRow("typing after a paste is a step of its own")
        << QStringList{"12", "<Paste>", "4", "<Undo>"} << "x3y"
        << "123";
    // "1" then "Rp 2" pasted twice gives "122"; one undo takes back only the second paste.
    QTest::newRow("two pastes, one undo")
        << QStringList{"1", "<Paste>", "<Paste>", "<Undo>"} << "Rp 2"
        << "12";
    QTest::newRow("paste over a selection")
        << QStringList{"555", "<SelectAll>", "<Paste>", "<Undo>"} << "Rp 42"
        << "555";
    // Letters pasted over a whole selection change nothing, as typed letters do.
    QTest::newRow("letters over the whole entry change nothing")
        << QStringList{"555", "<SelectAll>", "<Paste>"} << "abc"
        << "555";
    // The refused paste left no undo step: the one undo takes back the typing of 555.
    QTest::newRow("letters over the whole entry, then undo takes back the typing")
        << QStringList{"555", "<SelectAll>", "<Paste>", "<Undo>"} << "abc"
        << "0";
    // The 50 MB of letters give "42" after the 7, and undo still returns to "7".
    QTest::newRow("a 50 MB paste, undone")
        << QStringList{"7", "<Paste>", "<Undo>"} << QString(50 << 20, QLatin1Char('x')) + "42"
        << "7";
}

void WindowTest::undo()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    QGuiApplication::clipboard()->setText(clipboard);
    QSignalSpy changes(c->cb, &QLineEdit::textChanged);
    TypeTokens(c->cb, keys);
    QCOMPARE(c->cb->text(), expected);
    QVERIFY(AllDigitTexts(changes));
    QGuiApplication::clipboard()->clear();
}

void WindowTest::contextMenuUndoAndPaste()
{
    // The right click leaves "0"; the menu's Undo brings the number back,
    // and its Paste filters like Ctrl+V, as one undo step.
    TypeTokens(c->cb, {"98765"});
    QMenu *menu = OpenEntryMenu(*c);
    QVERIFY(menu);
    // Opening the menu itself empties the entry to a selected "0", before any action is chosen.
    QCOMPARE(c->cb->text(), QStringLiteral("0"));
    QCOMPARE(c->cb->selectedText(), QStringLiteral("0"));
    QAction *undoAction = windowtest::MenuAction(menu, QStringLiteral("edit-undo"));
    QVERIFY(undoAction && undoAction->isEnabled());
    // trigger() runs the action directly without a click on the popup, so the menu is closed by
    // hand after it.
    undoAction->trigger();
    menu->close();
    QCOMPARE(c->cb->text(), QStringLiteral("98765"));

    QGuiApplication::clipboard()->setText(QStringLiteral("x7y"));
    // Opening the menu again clears the restored "98765" to a selected "0", and the paste then
    // replaces that "0" with 7.
    menu = OpenEntryMenu(*c);
    QVERIFY(menu);
    QAction *pasteAction = windowtest::MenuAction(menu, QStringLiteral("edit-paste"));
    QVERIFY(pasteAction && pasteAction->isEnabled());
    pasteAction->trigger();
    menu->close();
    QCOMPARE(c->cb->text(), QStringLiteral("7"));
    TypeTokens(c->cb, {"<Undo>"});
    // Two undo steps follow: the first takes back the paste (back to "0"), the second the menu's
    // clearing (back to "98765").
    QCOMPARE(c->cb->text(), QStringLiteral("0"));
    TypeTokens(c->cb, {"<Undo>"});
    QCOMPARE(c->cb->text(), QStringLiteral("98765"));
    QGuiApplication::clipboard()->clear();
}

// Each row: text composed before the commit (empty: none), the committed string, and the entry's
// text afterwards.
void WindowTest::inputMethodText_data()
{
    QTest::addColumn<QString>("preedit"); // composed first, then committed
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("digits") << ""
                            << "42"
                            << "42";
    QTest::newRow("letter leaves the selection") << ""
                                                 << "x"
                                                 << "0";
    // A commit holding any refused character is refused whole, so "4x2" leaves the "0"; typed keys
    // instead keep the digits among letters.
    QTest::newRow("digits with a letter") << ""
                                          << "4x2"
                                          << "0";
    QTest::newRow("Arabic-Indic digit") << "" << QString::fromUtf8("٤") << "0";
    // A composed letter, then committed, leaves the selected "0" in place.
    QTest::newRow("composed letter") << "x"
                                     << "x"
                                     << "0";
    QTest::newRow("composed digit") << "7"
                                    << "7"
                                    << "7";
}

void WindowTest::inputMethodText()
{
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(QString, expected);

    if (!preedit.isEmpty()) {
        // A preedit event with no attributes, as an input method sends while composing.
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(c->cb, &composing);
    }
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(c->cb, &event);
    QCOMPARE(c->cb->text(), expected);
}

void WindowTest::droppedText()
{
    // The mime data is created here and deleted at the end; the drag events only point to it.
    auto *data = new QMimeData;
    data->setText(QStringLiteral("Rp 5.000,-"));
    // Everything is selected so the drop replaces the "0" instead of landing beside it.
    c->cb->selectAll();
    const QPoint at = c->cb->rect().center();
    // A drag-enter comes first, as a real drag delivers it before the drop.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c->cb, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QSignalSpy changes(c->cb, &QLineEdit::textChanged);
    QApplication::sendEvent(c->cb, &drop);
    QVERIFY(drop.isAccepted());
    // Only checked to contain 5000, so where the drop lands in the text does not matter.
    QVERIFY(c->cb->text().contains(QStringLiteral("5000")));
    QVERIFY(AllDigitTexts(changes));
    QVERIFY(!changes.isEmpty());
    TypeTokens(c->cb, {"<Undo>"});
    // The drop is one undo step: undo goes straight back to "0".
    QCOMPARE(c->cb->text(), QStringLiteral("0"));
    delete data;
}

// Text set by program is filtered like typing: empty shows "0", letters are dropped, and 50 digits
// keep their first 36.
void WindowTest::textSetByProgram_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("mixed") << "12ab3"
                           << "123";
    QTest::newRow("too long") << QString(50, QLatin1Char('8')) << QString(36, QLatin1Char('8'));
}

void WindowTest::textSetByProgram()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QSignalSpy changes(c->cb, &QLineEdit::textChanged);
    c->cb->setText(text);
    QCOMPARE(c->cb->text(), expected);
    QVERIFY(AllDigitTexts(changes));
}

void WindowTest::contextMenuClearsEntry()
{
    // The event a right click or the menu key delivers; the real click and the
    // menu it opens are tested on an X server.
    TypeTokens(c->cb, {"98765"});
    const QPoint at = c->cb->rect().center();
    // A keyboard-reason event, as the menu key delivers it, unlike the mouse-reason one
    // OpenEntryMenu sends.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, c->cb->mapToGlobal(at));
    QApplication::sendEvent(c->cb, &event);
    QCOMPARE(c->cb->text(), QStringLiteral("0"));
    QCOMPARE(c->cb->selectedText(), QStringLiteral("0"));
    // The menu shows through the event loop, so QTRY waits for it; closing it keeps the popup from
    // reaching the next test.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    QApplication::activePopupWidget()->close();
}

// Each row: digits typed, Enter or the Terbilang button, and the caption expected, its lines
// joined by lone "\r".
void WindowTest::terbilang_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("caption");

    const QString result1234567 = "Nominal :\r1.234.567\r\rTerbilang :\r" + Words1234567;
    QTest::newRow("1234567, button") << "1234567" << false << result1234567;
    QTest::newRow("1234567, Enter") << "1234567" << true << result1234567;
    QTest::newRow("0") << "" << false << "Nominal :\r0\r\rTerbilang :\rNol";
    // "000" and an empty entry both give the nominal 0 and the words "Nol".
    QTest::newRow("zeros") << "000" << false << "Nominal :\r0\r\rTerbilang :\rNol";
    // The entry keeps "05", but the nominal drops the leading zero: 5, "Lima ".
    QTest::newRow("leading zero") << "05" << false << "Nominal :\r5\r\rTerbilang :\rLima ";
    QTest::newRow("one thousand") << "1000" << true << "Nominal :\r1.000\r\rTerbilang :\rSeribu ";
    // A 1 and 35 zeros, twelve groups of three, at the 36-digit limit: "Seratus Desiliun ".
    QTest::newRow("36 digits")
        << "100000000000000000000000000000000000" << false
        << "Nominal :\r100.000.000.000.000.000.000.000.000.000.000.000\r\rTerbilang :\r"
           "Seratus Desiliun ";
}

void WindowTest::terbilang()
{
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(QString, caption);

    // An empty typed string sends no key, so the "0" row spells the start-up entry.
    TypeTokens(c->cb, {typed});
    if (byEnter) {
        QTest::keyClick(c->cb, Qt::Key_Return);
    } else {
        QTest::mouseClick(c->cc, Qt::LeftButton);
    }
    QCOMPARE(window->chCaption(), caption);
    // However the caption separates lines, the label shows five lines split by "\n" and no "\r".
    const QStringList lines = c->ch->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), QStringLiteral("Nominal :"));
    QCOMPARE(lines.at(2), QString());
    QCOMPARE(lines.at(3), QStringLiteral("Terbilang :"));
    QVERIFY(!c->ch->text().contains(QLatin1Char('\r')));
}

// Each row: digits typed (empty: Salin right after start-up), the key that closes the message box,
// and the bytes expected on the clipboard.
void WindowTest::salin_data()
{
    QTest::addColumn<QString>("typed"); // empty: "Salin" right after start-up
    QTest::addColumn<Qt::Key>("closeKey");
    QTest::addColumn<QByteArray>("copied");

    // The copy joins lines with "\r\n" both at start-up and after Terbilang, even though the
    // caption after Terbilang uses lone "\r".
    const QByteArray start = "Nominal :\r\n0\r\n\r\nTerbilang :\r\nNol";
    const QByteArray after1234567 =
        "Nominal :\r\n1.234.567\r\n\r\nTerbilang :\r\n" + Words1234567.toUtf8();
    QTest::newRow("caption at start-up, Enter") << "" << Qt::Key_Return << start;
    QTest::newRow("caption at start-up, Esc") << "" << Qt::Key_Escape << start;
    // Key_Enter is the keypad key, while the start-up rows close with Return; both must close the
    // box.
    QTest::newRow("after 1234567, Enter") << "1234567" << Qt::Key_Enter << after1234567;
    QTest::newRow("after 1234567, Esc") << "1234567" << Qt::Key_Escape << after1234567;
}

void WindowTest::salin()
{
    QFETCH(QString, typed);
    QFETCH(Qt::Key, closeKey);
    QFETCH(QByteArray, copied);

    if (!typed.isEmpty()) {
        TypeTokens(c->cb, {typed});
        QTest::mouseClick(c->cc, Qt::LeftButton);
    }
    // Cleared first, so the check below sees only what Salin put there.
    QGuiApplication::clipboard()->clear();
    auto seen = std::make_shared<SeenBox>();
    // The answerer is armed before the click, since the click returns only after the box's exec
    // ends.
    AnswerNextBox(closeKey, seen);
    QTest::mouseClick(c->cg, Qt::LeftButton); // returns once the box is closed

    QVERIFY(seen->shown);
    // The box was closed by the row's key, not by the helper's fallback done(0).
    QVERIFY(seen->closedByKey);
    QCOMPARE(seen->title, QStringLiteral("Sebutangka"));
    QCOMPARE(seen->text, QStringLiteral("Sudah tersalin di papan klip, silahkan digunakan ^_^"));
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QCOMPARE(seen->buttons, QStringList{"OK"});
    // Still on the clipboard after the message has closed.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->data(QStringLiteral("text/plain")), copied);
}

// Each row: the window's new size, compared with the designed 390 by 248.
void WindowTest::anchors_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("designed") << QSize(390, 248);
    QTest::newRow("wider") << QSize(600, 248);
    QTest::newRow("taller") << QSize(390, 400);
    QTest::newRow("both") << QSize(800, 500);
}

void WindowTest::anchors()
{
    QFETCH(QSize, size);

    window->resize(size);
    // QTRY waits until the resize has been applied before measuring.
    QTRY_COMPARE(window->size(), size);
    // Growth from the designed size: the entry widens by dx, the result label by dx and dy, and
    // the buttons and boxes keep their places and sizes.
    const int dx = size.width() - 390;
    const int dy = size.height() - 248;
    QCOMPARE(c->cb->geometry(), QRect(7, 8, 377 + dx, 44));
    QCOMPARE(PlaceIn(*window, c->ch), QRect(8, 88, 377 + dx, 154 + dy));
    QCOMPARE(c->cc->geometry(), QRect(8, 56, 75, 25));
    QCOMPARE(c->cf->geometry(), QRect(106, 56, 75, 25));
    QCOMPARE(c->cd->geometry(), QRect(88, 60, 25, 17));
    QCOMPARE(c->cg->geometry(), QRect(307, 56, 75, 25));
    QCOMPARE(c->ce->geometry(), QRect(187, 60, 110, 17));
}

void WindowTest::accessibleResult()
{
    // What a screen reader reads: the window is a window (not a bare
    // client area), the label "Hasil" carries the result as its text and
    // description, and no control claims to control another one.
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Sebutangka"));

    TypeTokens(c->cb, {"1234567"});
    QTest::mouseClick(c->cc, Qt::LeftButton);
    const QString shown = c->ch->text();
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(c->ch);
    QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Hasil"));
    QCOMPARE(label->text(QAccessible::Description), shown);
    QAccessibleTextInterface *text = label->textInterface();
    QVERIFY(text);
    // The label's text interface counts the same characters as the label's text, so offsets a
    // reader asks for map one to one.
    QCOMPARE(text->characterCount(), shown.size());
    QCOMPARE(text->text(0, text->characterCount()), shown);
    QVERIFY(shown.endsWith(Words1234567));

    // Every control but the label is checked.
    for (QWidget *w : std::initializer_list<QWidget *>{c->cb, c->cc, c->cf, c->cd, c->cg, c->ce}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // A Controlled relation would tell a reader that one control drives another; none may
        // claim one.
        QVERIFY2(iface->relations(QAccessible::Controlled).isEmpty(), w->objectName().toLatin1());
    }
}

namespace {

// The accessible names a widget had each time it was shown.
class ShownNames : public QObject
{
public:
    // Names in the order the Show events came.
    QStringList names;

protected:
    // Returns false, so the Show event still reaches the announcer after it is noted.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            names << QAccessible::queryAccessibleInterface(watched)->text(QAccessible::Name);
        }
        return false;
    }
};

} // namespace

void WindowTest::announcements()
{
    // Orca speaks a notification as it is shown, wherever the focus is: the
    // announcer is shown anew with each result, the same one again included,
    // and with the number a paste left in the entry and the note of what it
    // left out.
    auto *announcer = window->findChild<QWidget *>(QStringLiteral("announcer"));
    // The announcer is a child named "announcer" with the Notification role.
    QVERIFY(announcer);
    QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
    ShownNames shown;
    announcer->installEventFilter(&shown);
    TypeTokens(c->cb, {"1234567"});
    QTest::mouseClick(c->cc, Qt::LeftButton);
    const QString result = c->ch->text();
    // The click on Terbilang may have moved the focus; Enter must go to the entry to spell the
    // same number again.
    c->cb->setFocus();
    QTest::keyClick(c->cb, Qt::Key_Return);
    QGuiApplication::clipboard()->setText(QStringLiteral("Rp 1.500.000,50"));
    TypeTokens(c->cb, {"<Paste>"});
    // Cleared so the paste's text does not reach the next test.
    QGuiApplication::clipboard()->clear();

    // The entry answers from the window's own text interface: the sentence
    // at the end of the text, where Qt's own loops forever.
    QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(c->cb);
    QCOMPARE(entry->role(), QAccessible::EditableText);
    int start = -1;
    int end = -1;
    // Asks for the sentence at the offset just past the last character, the case the sweep in the
    // text-span tests also covers.
    const QString text = entry->textInterface()->textAtOffset(
        static_cast<int>(c->cb->text().size()), QAccessible::SentenceBoundary, &start, &end);

    QVERIFY(result.endsWith(Words1234567));
    // Three announcements: the result by the button, the same result again by Enter, then the
    // pasted number followed by its note.
    QCOMPARE(shown.names,
             QStringList(
                 {result, result, QStringLiteral("1500000. Tidak ikut dimasukkan: desimal ,50.")}));
    QCOMPARE(text, c->cb->text());
    // The sentence at the end is the whole entry, from offset 0.
    QCOMPARE(start, 0);
}

void WindowTest::minimumSizeShowsEveryControl()
{
    // A 1 by 1 request is clamped, so the window settles at its minimum size.
    window->resize(1, 1);
    QTRY_COMPARE(window->size(), window->minimumSize());
    QVERIFY(window->minimumWidth() >= 390);
    // Each caption fits the part of its control that Qt draws it in, and no
    // control reaches past the window or into the next one.
    const QRect inside = window->rect();
    // The controls of the row under the entry, left to right but for the check box between the
    // first two.
    QWidget *row[] = {c->cc, c->cf, c->ce, c->cg};
    for (QWidget *w : row) {
        QVERIFY2(inside.contains(w->geometry()), w->objectName().toLatin1());
        const QString text = w->property("text").toString();
        QRect contents;
        // For a check box the caption's room is the area beside its indicator; for a push button,
        // the area inside its frame.
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = text;
            contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        } else {
            QStyleOptionButton option;
            option.initFrom(w);
            option.text = text;
            contents = w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w);
        }
        // The caption's width in the control's own font must fit that room; the message gives the
        // caption, its width and the room.
        QVERIFY2(w->fontMetrics().horizontalAdvance(text) <= contents.width(),
                 qPrintable(QStringLiteral("%1 needs %2, has %3")
                                .arg(text)
                                .arg(w->fontMetrics().horizontalAdvance(text))
                                .arg(contents.width())));
    }
    // cf, ce and cg in turn, each ending before the next starts.
    QVERIFY(c->cf->geometry().right() < c->ce->geometry().left());
    QVERIFY(c->ce->geometry().right() < c->cg->geometry().left());
    QVERIFY(inside.contains(c->cb->geometry()));
    // The result keeps room for a few lines.
    QVERIFY(PlaceIn(*window, ResultArea(*window)).bottom() <= inside.bottom());
    // The scroll area is at least three lines of the label's font tall.
    QVERIFY(ResultArea(*window)->height() >= 3 * c->ch->fontMetrics().lineSpacing());
}

void WindowTest::wholeResultShown()
{
    // 36 nines need a wider window for their nominal and more lines than the
    // designed label holds: the window grows to show them all, and gives the
    // room back for a short result.
    TypeTokens(c->cb, {QString(36, QLatin1Char('9'))});
    QTest::mouseClick(c->cc, Qt::LeftButton);
    QVERIFY(window->chCaption().endsWith(QStringLiteral("Sembilan Puluh Sembilan ")));
    // The window grows after the result is set, so QTRY waits for the whole result to show.
    QTRY_VERIFY(WholeResultShown(*window, c->ch));
    QVERIFY(window->height() > 248);
    QVERIFY(window->width() > 390);
    const QRect available = window->screen()->availableGeometry();
    // The grown window, frame included, stays within the screen's available area.
    QVERIFY(available.contains(window->frameGeometry()));

    TypeTokens(c->cb, {"<SelectAll>", "1"});
    QTest::mouseClick(c->cc, Qt::LeftButton);
    // A one-digit result gives the room back: the designed size returns.
    QTRY_COMPARE(window->size(), QSize(390, 248));
    QVERIFY(WholeResultShown(*window, c->ch));

    // A window the user made taller keeps its size for both.
    window->resize(390, 500);
    QTRY_COMPARE(window->height(), 500);
    TypeTokens(c->cb, {"<SelectAll>", QString(12, QLatin1Char('9'))});
    QTest::mouseClick(c->cc, Qt::LeftButton);
    QVERIFY(WholeResultShown(*window, c->ch));
    QCOMPARE(window->height(), 500);
    TypeTokens(c->cb, {"<SelectAll>", "1"});
    QTest::mouseClick(c->cc, Qt::LeftButton);
    QCOMPARE(window->height(), 500);
}

void WindowTest::resultTallerThanTheScreenScrolls()
{
    // A font so large that the result cannot fit the screen: the window
    // stops at the screen's available height and the result scrolls.
    QFont huge = c->ch->font();
    // 60 pixels makes the 36 nines' result taller than the offscreen screen.
    huge.setPixelSize(60);
    c->ch->setFont(huge);
    TypeTokens(c->cb, {QString(36, QLatin1Char('9'))});
    QTest::mouseClick(c->cc, Qt::LeftButton);
    const QRect available = window->screen()->availableGeometry();
    QTRY_VERIFY(ResultArea(*window)->verticalScrollBar()->isVisible());
    QVERIFY(available.contains(window->frameGeometry()));
    // The frame reaches the screen's available height, within a pixel.
    QVERIFY(window->frameGeometry().height() >= available.height() - 1);
    const QScrollBar *bar = ResultArea(*window)->verticalScrollBar();
    // The scroll range plus the viewport's height covers the whole label, so every line can be
    // scrolled into view.
    QVERIFY(bar->maximum() + ResultArea(*window)->viewport()->height() >= c->ch->height());
    // The label is at least as tall as its text needs at its width, so no line is cut below.
    QVERIFY(c->ch->height() >= c->ch->heightForWidth(c->ch->width()));
    // The nominal, wider than the screen at this size, wraps at its dots
    // instead of being cut; screen readers get it without the break marks.
    QVERIFY(c->ch->minimumSizeHint().width() <= ResultArea(*window)->viewport()->width());
    // The nominal carries a zero-width space after each dot, so it may wrap there.
    QVERIFY(c->ch->text().contains(QStringLiteral("999.\u200B999")));
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(c->ch);
    // The Value readers get is the caption's displayed text, computed by the same rule the window
    // uses.
    QCOMPARE(label->text(QAccessible::Value), DisplayedText(window->chCaption()));
}

void WindowTest::tabOrderAndFocusByKeyboard()
{
    // Four digits with the caret one left, nothing selected, to show that tabbing back selects
    // all.
    TypeTokens(c->cb, {"1234", "<Left>"}); // caret inside, nothing selected
    // The visual order: the entry, then the row left to right, then the
    // options in the result's corner.
    QWidget *options = window->findChild<QWidget *>(QStringLiteral("ci"));
    // Seven tabs visit the six controls and the options child "ci", then return to the entry.
    const QList<QWidget *> order = {c->cc, c->cd, c->cf, c->ce, c->cg, options, c->cb};
    for (QWidget *expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    // Coming back by Tab selects the whole entry even though nothing was selected before.
    QCOMPARE(c->cb->selectedText(), QStringLiteral("1234"));

    // Backtab from the entry wraps to the options.
    QTest::keyClick(c->cb, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), options);
    // Deselecting again proves the Tab into the entry selects anew rather than keeping an old
    // selection.
    c->cb->deselect();
    QTest::keyClick(options, Qt::Key_Tab);
    QCOMPARE(c->cb->selectedText(), QStringLiteral("1234"));
    // The result takes the focus only for a selection with the mouse.
    QCOMPARE(c->ch->focusPolicy(), Qt::ClickFocus);
}

// Moving the focus to Terbilang and back by program selects the whole entry, as Tab does.
void WindowTest::focusByProgramSelectsAll()
{
    TypeTokens(c->cb, {"4321"});
    c->cc->setFocus();
    c->cb->deselect();
    c->cb->setFocus();
    QCOMPARE(c->cb->selectedText(), QStringLiteral("4321"));
}

// Each row: the entry's text, the selection set in it, and how many selections the accessibility
// interface reports.
void WindowTest::entrySelectionToReaders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start"); // the selection in the entry
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("told"); // selections a screen reader is told of
    // The lone "0" the entry shows when empty is selected, but reported as no selection.
    QTest::newRow("the empty entry's 0: no selection of the user's") << "0" << 0 << 1 << 0;
    QTest::newRow("a number selected") << "1234567" << 0 << 7 << 1;
    // A "0" inside a number is the user's own selection and is reported.
    QTest::newRow("a 0 selected within a number") << "120" << 2 << 1 << 1;
    QTest::newRow("a caret, nothing selected") << "12" << 1 << 0 << 0;
}

void WindowTest::entrySelectionToReaders()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, told);
    c->cb->setText(text);
    c->cb->setSelection(start, length);
    QAccessibleTextInterface *entry = QAccessible::queryAccessibleInterface(c->cb)->textInterface();
    QVERIFY(entry);
    QCOMPARE(entry->selectionCount(), told);
    int from = -1, to = -1;
    // Called even when the count is 0; the row then expects 0..0 rather than the "0" the widget
    // has selected.
    entry->selection(0, &from, &to);
    QCOMPARE(std::make_pair(from, to),
             told ? std::make_pair(start, start + length) : std::make_pair(0, 0));
}

// Each row: option actions triggered, keys typed, the entry's text, then the nominal and words
// Enter must give.
void WindowTest::options_data()
{
    QTest::addColumn<QStringList>("options"); // the menu's actions triggered
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("nominal");
    QTest::addColumn<QString>("words");
    const QStringList none;
    const QStringList rupiah = {"rupiah"};
    // By default the comma is refused, so "1500000000,5" enters as 15000000005.
    QTest::newRow("default: digits only, Milyar")
        << none << QStringList{"1500000000,5"} << "15000000005"
        << "15.000.000.005"
        << "Lima Belas Milyar Lima ";
    QTest::newRow("Ejaan baku") << QStringList{"standardSpelling"} << QStringList{"1500000000"}
                                << "1500000000"
                                << "1.500.000.000"
                                << "Satu Miliar Lima Ratus Juta";
    QTest::newRow("rupiah with sen") << rupiah << QStringList{"1500000,50"} << "1500000,50"
                                     << "Rp1.500.000,50"
                                     << "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen";
    // One sen digit counts as tenths: ",5" is 50 sen, shown as ",50".
    QTest::newRow("rupiah: one sen digit is tenths") << rupiah << QStringList{"7,5"} << "7,5"
                                                     << "Rp7,50"
                                                     << "Tujuh Rupiah Lima Puluh Sen";
    // At most two sen digits: the third is refused.
    QTest::newRow("rupiah: a third sen digit refused") << rupiah << QStringList{"1,505"} << "1,50"
                                                       << "Rp1,50"
                                                       << "Satu Rupiah Lima Puluh Sen";
    QTest::newRow("rupiah: a second comma refused") << rupiah << QStringList{"12,,3"} << "12,3"
                                                    << "Rp12,30"
                                                    << "Dua Belas Rupiah Tiga Puluh Sen";
    // A trailing comma with no sen yet stays in the entry, but the nominal and words have no sen.
    QTest::newRow("rupiah: comma still without sen") << rupiah << QStringList{"1500,"} << "1500,"
                                                     << "Rp1.500"
                                                     << "Seribu Lima Ratus Rupiah";
    // A comma typed over the whole entry gets a leading zero: "0,75", spelled with sen alone.
    QTest::newRow("rupiah: leading comma gets its zero")
        << rupiah << QStringList{"<SelectAll>", ",75"} << "0,75"
        << "Rp0,75"
        << "Tujuh Puluh Lima Sen";
    QTest::newRow("rupiah and Miliar in capitals")
        << QStringList{"rupiah", "standardSpelling", "letterCase-upper"}
        << QStringList{"2000000000,01"} << "2000000000,01"
        << "Rp2.000.000.000,01"
        << "DUA MILIAR RUPIAH SATU SEN";
    QTest::newRow("huruf kecil") << QStringList{"letterCase-lower"} << QStringList{"21"} << "21"
                                 << "21"
                                 << "dua puluh satu";
    // Only the first letter capital; the row above makes every letter lower case.
    QTest::newRow("kapital di awal saja")
        << QStringList{"letterCase-sentence"} << QStringList{"21"} << "21"
        << "21"
        << "Dua puluh satu";
}

// Each option, switched on in the menu, changes what the entry takes and
// what "Terbilang" shows; Enter in the entry shows it.
void WindowTest::options()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, keys);
    QFETCH(QString, entry);
    QFETCH(QString, nominal);
    QFETCH(QString, words);
    // init forgot the options, so each trigger turns one on; isChecked confirms the action is
    // checkable and now checked.
    for (const QString &name : options) {
        QAction *action = windowtest::OptionAction(*window, name);
        QVERIFY2(action, qPrintable(name));
        action->trigger();
        QVERIFY(action->isChecked());
    }
    TypeTokens(c->cb, keys);
    QCOMPARE(c->cb->text(), entry);
    QTest::keyClick(c->cb, Qt::Key_Return);
    // Compared through the same builder as the window, so only the nominal and words are given in
    // the row.
    QCOMPARE(window->chCaption(), BuildResultText(nominal, words));
}

// Each row: whether rupiah is on, the pasted text, the entry's text, and the note shown (empty:
// none).
void WindowTest::pastedAmountWithSen_data()
{
    QTest::addColumn<bool>("rupiah");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("note");
    QTest::newRow("rupiah keeps the sen") << true << "Rp 1.500.000,50"
                                          << "1500000,50"
                                          << "";
    // The entry's own "3,10" gives way to the whole pasted amount.
    QTest::newRow("rupiah: a sen over the entry's own") << true << "Rp 2.000,25"
                                                        << "2000,25"
                                                        << "";
    QTest::newRow("rupiah: decimals beyond the sen noted")
        << true << "1,505"
        << "1,50"
        << "Tidak ikut dimasukkan: desimal 5 setelah sen.";
    QTest::newRow("rupiah: a number among words") << true << "harga 12.500,75 per kg"
                                                  << "12500,75"
                                                  << "";
    // A bare "5" pasted after "3,10" would be a third sen digit, so it is refused and named.
    QTest::newRow("rupiah: digits beyond the sen refused, noted") << true << "5"
                                                                  << "3,10"
                                                                  << "Tidak ikut dimasukkan: 5.";
    QTest::newRow("digits only: decimals noted") << false << "Rp 1.500.000,50"
                                                 << "1500000"
                                                 << "Tidak ikut dimasukkan: desimal ,50.";
}

// A pasted amount keeps its sen when rupiah is on; the entry's own "0" or
// amount gives way to it.
void WindowTest::pastedAmountWithSen()
{
    QFETCH(bool, rupiah);
    QFETCH(QString, pasted);
    QFETCH(QString, entry);
    QFETCH(QString, note);
    // With rupiah on the entry first holds "3,10" with the caret at its end, so each paste meets
    // an amount of its own.
    if (rupiah) {
        windowtest::OptionAction(*window, QStringLiteral("rupiah"))->trigger();
        TypeTokens(c->cb, {"3,10", "<End>"});
    }
    // Pastes the given text directly, without the clipboard.
    window->pasteIntoEntry(pasted);
    QCOMPARE(c->cb->text(), entry);
    const QLabel *shown = window->findChild<QLabel *>(QStringLiteral("cbNote"));
    // A hidden note counts as no note, so rows need no visibility column.
    QCOMPARE(shown->isVisible() ? shown->text() : QString(), note);
}

// The options chosen in one window are those of the next, kept in the
// settings under the application's names; unticking rupiah drops the sen.
void WindowTest::optionsKeptBetweenWindows()
{
    for (const char *name : {"rupiah", "standardSpelling", "letterCase-lower"}) {
        windowtest::OptionAction(*window, QLatin1String(name))->trigger();
    }
    // The window is destroyed before the file is looked for, so the options are on disk by then.
    c.reset();
    window.reset();
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Sebutangka/sebutangka.conf");
    QVERIFY2(QFile::exists(file), qPrintable(file));

    // Made directly, not through OpenWindow, whose ForgetOptions would clear the settings under
    // test.
    window = std::make_unique<Tca>();
    c = std::make_unique<Controls>(*window);
    const terbilang::SpellOptions kept = window->options();
    QVERIFY(kept.rupiah);
    QVERIFY(kept.standardSpelling);
    QCOMPARE(kept.letterCase, terbilang::LetterCase::Lower);
    QVERIFY(windowtest::OptionAction(*window, QStringLiteral("rupiah"))->isChecked());
    QVERIFY(windowtest::OptionAction(*window, QStringLiteral("letterCase-lower"))->isChecked());
    QVERIFY(!windowtest::OptionAction(*window, QStringLiteral("letterCase-title"))->isChecked());

    TypeTokens(c->cb, {"1000000000,5"});
    // Unticking rupiah drops the entry's ",5".
    windowtest::OptionAction(*window, QStringLiteral("rupiah"))->trigger();
    QCOMPARE(c->cb->text(), QStringLiteral("1000000000"));
    TypeTokens(c->cb, {","});
    // With rupiah off a comma is refused again.
    QCOMPARE(c->cb->text(), QStringLiteral("1000000000"));
    c->cc->click();
    // The kept standard spelling and lower case give "satu miliar".
    QCOMPARE(window->chCaption(), BuildResultText("1.000.000.000", "satu miliar"));
    // A third window, made and destroyed within this line, sees rupiah off: unticking is kept too.
    QVERIFY(!std::make_unique<Tca>()->options().rupiah);
}

// The result's text can be selected with the mouse, and copied.
void WindowTest::resultSelectableWithTheMouse()
{
    QVERIFY(c->ch->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Half a line down, within the label's first line.
    const int y = c->ch->fontMetrics().height() / 2;
    // A press, move and release across the label's width select that first line.
    QTest::mousePress(c->ch, Qt::LeftButton, {}, QPoint(1, y));
    QTest::mouseMove(c->ch, QPoint(c->ch->width() - 2, y));
    QTest::mouseRelease(c->ch, Qt::LeftButton, {}, QPoint(c->ch->width() - 2, y));
    // QTRY waits until the selection is made, then expects exactly "Nominal :".
    QTRY_COMPARE(c->ch->selectedText(), QStringLiteral("Nominal :"));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
