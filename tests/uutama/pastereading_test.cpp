// Reading pasted text for the entry, without a window: which digits enter,
// within the room left, and what the note says was left out.
#include "uutama/pastereading.h"

#include <QTest>

class PasteReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void readPaste_data();
    void readPaste();
    void pasteNote();
};

void PasteReadingTest::readPaste_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QStringList>("notes");

    const QString beyond4 = QStringLiteral("4 angka di luar batas 36 angka");
    QTest::newRow("digits") << "1234567" << 36 << "1234567" << QStringList();
    QTest::newRow("spreadsheet cell") << "  1 234 567\n" << 36 << "1234567" << QStringList();
    QTest::newRow("rupiah with sen")
        << "Rp 1.500.000,50" << 36 << "1500000" << QStringList{"desimal ,50"};
    QTest::newRow("zero decimals, quietly") << "1.500.000,00" << 36 << "1500000" << QStringList();
    QTest::newRow("dash ending, quietly") << "Rp 1.500,-" << 36 << "1500" << QStringList();
    QTest::newRow("minus") << "-500" << 36 << "500" << QStringList{"tanda minus"};
    QTest::newRow("minus zero, quietly") << "-0,00" << 36 << "0" << QStringList();
    QTest::newRow("minus half a rupiah")
        << "-0,50" << 36 << "0" << QStringList{"tanda minus", "desimal ,50"};
    QTest::newRow("decimals and a word")
        << "1,5 juta" << 36 << "1"
        << QStringList{"desimal ,5", QString::fromUtf8("kata \u201Cjuta\u201D")};
    QTest::newRow("not grouped in threes") << "12.34.5" << 36 << "12345" << QStringList();
    QTest::newRow("letters and digits") << "x3-4y" << 36 << "34" << QStringList();
    QTest::newRow("only the room left")
        << "7.8.9" << 2 << "78" << QStringList{"1 angka di luar batas 36 angka"};
    QTest::newRow("no room") << "99" << 0 << "" << QStringList{"2 angka di luar batas 36 angka"};
    QTest::newRow("40 digits") << QString(40, u'7') << 36 << QString(36, u'7')
                               << QStringList{beyond4};
    QTest::newRow("grouped amount beyond the room")
        << "Rp 123.456.789.012.345.678.901.234.567.890.123.456.789,-" << 36
        << "123456789012345678901234567890123456" << QStringList{"3 angka di luar batas 36 angka"};
    QTest::newRow("a long text is not read as an amount")
        << QString(300, u' ') + "-5" << 36 << "5" << QStringList();
}

void PasteReadingTest::readPaste()
{
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(QString, digits);
    QFETCH(QStringList, notes);

    const PastedDigits pasted = ReadPaste(text, room);
    QCOMPARE(pasted.digits, digits);
    QCOMPARE(pasted.notes, notes);
}

void PasteReadingTest::pasteNote()
{
    QCOMPARE(PasteNote({}), QString());
    QCOMPARE(PasteNote({QStringLiteral("tanda minus"), QStringLiteral("desimal ,5")}),
             QStringLiteral("Tidak ikut dimasukkan: tanda minus, desimal ,5."));
}

QTEST_GUILESS_MAIN(PasteReadingTest)
#include "pastereading_test.moc"
