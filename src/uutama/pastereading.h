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
};

/// A pasted text read as one Indonesian amount ("Rp 1.500.000,50", "-500",
/// "1,5 juta"): its whole part, with the minus sign, a non-zero decimal part
/// and a trailing word noted as left out. Any other text: its ASCII digits.
/// At most `room` digits, the ones beyond it noted; the scan stops there, so
/// a huge paste costs one pass over its start at most.
/// ReadPaste("1,5 juta", 36) == {"1", {"desimal ,5", "kata “juta”"}}.
PastedDigits ReadPaste(const QString &text, qsizetype room);

/// The note shown above the result for what a paste left out, or an empty
/// text when it left nothing out.
/// PasteNote({"tanda minus"}) == "Tidak ikut dimasukkan: tanda minus.".
QString PasteNote(const QStringList &notes);

/// Whether `text` is made of the ASCII digits "0"-"9" only (an empty text is).
bool AllAsciiDigits(QStringView text);
