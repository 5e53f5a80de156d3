// Reading pasted or dropped text for the digit entry: which digits it puts
// in, and what it leaves out, said in a note to the user. Qt Core only; the
// window calls ReadPaste() and shows PasteNote().
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

/// The digits of `text` that an entry of at most `maxDigits` can take: its
/// ASCII digits "0"-"9" in their order, the first `maxDigits` of them.
/// EntryDigits("Rp 1.000,-", 36) == "1000"; EntryDigits("١٢٣", 36) == "".
QString EntryDigits(QStringView text, qsizetype maxDigits);

/// What a pasted or dropped text puts into the entry.
struct PastedDigits
{
    QString digits;    // the digits to insert, within the room left
    QStringList notes; // what was left out, said to the user
    QString taken;     // text that is not one amount: the number taken, as written
};

/// What a pasted text puts into the entry, at most `room` digits (those
/// beyond noted). A bare digit text gives its digits. A text that reads as
/// one Indonesian amount ("Rp 1.500.000,50", "-500", "1,5 juta") gives its
/// whole part, with the minus sign, a non-zero decimal part and a trailing
/// word noted as left out. Any other text gives the whole part of its first
/// number of ASCII digits ("taken"), and the other numbers, of any script,
/// are noted as left out; a text without such a number gives no digits.
/// ReadPaste("1,5 juta", 36) == {"1", {"desimal ,5", "kata “juta”"}, ""};
/// ReadPaste("1.000\n2.000", 36) == {"1000", {"2.000"}, "1.000"}.
PastedDigits ReadPaste(const QString &text, qsizetype room);

/// The note shown above the result for a paste: the number taken from text
/// that is not one amount, and what was left out; empty when neither.
/// PasteNote({"500", {"tanda minus"}, ""}) == "Tidak ikut dimasukkan: tanda minus.".
QString PasteNote(const PastedDigits &pasted);

/// What a note says of `count` digits beyond the entry's 36, the count
/// grouped: DigitsBeyondLimit(1691227) == "1.691.227 angka di luar batas 36 angka".
QString DigitsBeyondLimit(qsizetype count);

/// The number of ASCII digits "0"-"9" in `text`; one pass over it.
qsizetype AsciiDigitCount(QStringView text);

/// Whether `text` is made of the ASCII digits "0"-"9" only (an empty text is).
bool AllAsciiDigits(QStringView text);
