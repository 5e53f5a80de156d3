// Reading pasted text for the entry, without a window: which digits enter,
// within the room left, and what the note says was left out.
#include "uutama/pastereading.h"

#include <QTest>

// Checks ReadPaste and PasteNote together through one table of rows, with no widgets involved.
class PasteReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void readPaste_data();
    void readPaste();
};

// Each row gives the pasted text, the room left in the entry (how many more digits it can take),
// the digits expected to enter, and the note expected; an empty note means no note is shown.
void PasteReadingTest::readPaste_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("note"); // what the window says above the result

    // This is the prefix of every note that names what was left out; where several numbers are
    // found, "Diambil <first number> saja. " comes before it.
    const QString out = QStringLiteral("Tidak ikut dimasukkan: ");
    // A bare number, or one amount as Indonesians write it.
    QTest::newRow("digits") << "1234567" << 36 << "1234567"
                            << "";
    // The blanks inside "1 234 567" and the newline around it are dropped without a note.
    QTest::newRow("spreadsheet cell") << "  1 234 567\n"
                                      << 36 << "1234567"
                                      << "";
    QTest::newRow("rupiah with sen")
        << "Rp 1.500.000,50" << 36 << "1500000" << out + "desimal ,50.";
    // Zero sen (",00") and a closing ",-" are dropped quietly, while nonzero sen are named.
    QTest::newRow("zero decimals, quietly") << "1.500.000,00" << 36 << "1500000"
                                            << "";
    QTest::newRow("dash ending, quietly") << "Rp 1.500,-" << 36 << "1500"
                                          << "";
    QTest::newRow("minus") << "-500" << 36 << "500" << out + "tanda minus.";
    QTest::newRow("minus zero, quietly") << "-0,00" << 36 << "0"
                                         << "";
    // Unlike "-0,00", the minus here is named alongside the nonzero ",50".
    QTest::newRow("minus half a rupiah")
        << "-0,50" << 36 << "0" << out + "tanda minus, desimal ,50.";
    QTest::newRow("decimals and a word")
        << "1,5 juta" << 36 << "1" << out + QString::fromUtf8("desimal ,5, kata \u201Cjuta\u201D.");
    // Even after 300 leading blanks, the amount is still found.
    QTest::newRow("an amount after long blanks")
        << QString(300, u' ') + "-5" << 36 << "5" << out + "tanda minus.";
    // Text that is not one amount: its first number, and a word on the rest.
    QTest::newRow("two amounts on two lines") << "1.000\n2.000" << 36 << "1000"
                                              << "Diambil 1.000 saja. " + out + "2.000.";
    QTest::newRow("a telephone number") << "+62 812-3456-7890" << 36 << "62812"
                                        << "Diambil 62 812 saja. " + out + "3456, 7890.";
    QTest::newRow("an exponent") << "1e6" << 36 << "1"
                                 << "Diambil 1 saja. " + out + "6.";
    // Arabic-Indic digits are never taken, so the first number in 0-9 digits is taken instead and
    // the other script is named as left out.
    QTest::newRow("Arabic-Indic digits first")
        << QString::fromUtf8("١٢٣ 456") << 36 << "456"
        << "Diambil 456 saja. " + out + QString::fromUtf8("١٢٣.");
    QTest::newRow("two amounts in a sentence") << "Rp 1.000 dan 2.000,50" << 36 << "1000"
                                               << "Diambil 1.000 saja. " + out + "2.000,50.";
    QTest::newRow("the only number in a sentence")
        << "Total: 1.500,75 (lunas)" << 36 << "1500" << out + "desimal ,75.";
    QTest::newRow("not grouped in threes") << "12.34.5" << 36 << "12"
                                           << "Diambil 12 saja. " + out + "34, 5.";
    // Of six numbers, the first is taken, the next three are named, and the last two are only
    // counted: "2 angka lain".
    QTest::newRow("many numbers, the first few named")
        << "1 2 3 4 5 6" << 36 << "1"
        << "Diambil 1 saja. " + out + "2, 3, 4 dan 2 angka lain.";
    // A 30-digit number left out is named by its first 20 digits followed by an ellipsis.
    QTest::newRow("a long number named short")
        << "7 x " + QString(30, u'8') << 36 << "7"
        << "Diambil 7 saja. " + out + QString(20, u'8') + QString::fromUtf8("\u2026.");
    // No digits to take: nothing enters.
    QTest::newRow("letters only") << "abc def" << 36 << "" << out + "teks tanpa angka.";
    QTest::newRow("digits of another script only")
        << QString::fromUtf8("١٢٣") << 36 << ""
        << out + QString::fromUtf8("angka ١٢٣ (bukan angka 0-9).");
    QTest::newRow("blank") << " \n"
                           << 36 << ""
                           << "";
    // The room left in the entry.
    QTest::newRow("only the room left")
        << "789" << 2 << "78" << out + "1 angka di luar batas 36 angka.";
    // With a room of 0, nothing enters and both digits are counted as beyond the limit.
    QTest::newRow("no room") << "99" << 0 << "" << out + "2 angka di luar batas 36 angka.";
    QTest::newRow("40 digits") << QString(40, u'7') << 36 << QString(36, u'7')
                               << out + "4 angka di luar batas 36 angka.";
    // The grouped amount holds 39 digits; the first 36 enter and the 3 that remain are counted.
    QTest::newRow("grouped amount beyond the room")
        << "Rp 123.456.789.012.345.678.901.234.567.890.123.456.789,-" << 36
        << "123456789012345678901234567890123456" << out + "3 angka di luar batas 36 angka.";
    // Here 1,691,263 fives minus the 36 that fit leaves 1,691,227, printed with dot grouping.
    QTest::newRow("a million digits beyond, the count grouped")
        << QString(1691263, u'5') << 36 << QString(36, u'5')
        << out + "1.691.227 angka di luar batas 36 angka.";
    // After a megabyte of letters, the trailing "42" is still read, with no note.
    QTest::newRow("a megabyte of letters, digits at the end")
        << QString(1 << 20, u'x') + "42" << 36 << "42"
        << "";
}

void PasteReadingTest::readPaste()
{
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(QString, digits);
    QFETCH(QString, note);

    // The note is built from this same reading, so both assertions check one ReadPaste result.
    const PastedDigits pasted = ReadPaste(text, room);
    QCOMPARE(pasted.digits, digits);
    QCOMPARE(PasteNote(pasted), note);
}

// The tests need no widgets, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(PasteReadingTest)
#include "pastereading_test.moc"
