// Reading pasted text for the digit entry: one Indonesian amount gives its
// whole part, any other text its ASCII digits; what is left out is noted.
#include "uutama/pastereading.h"

#include "core/amount.h"
#include "core/terbilang.h"

#include <QRegularExpression>
#include <algorithm>
#include <string_view>

namespace {

// The longest pasted text read as one amount; anything longer is filtered
// for its digits without being parsed.
constexpr qsizetype MaxAmountText = 256;

// How the note under a paste starts, and what it says for each thing left out.
const QString NoteLead = QStringLiteral("Tidak ikut dimasukkan: ");
const QString NoteMinus = QStringLiteral("tanda minus");
const QString NoteDecimals = QStringLiteral("desimal ,%1");
const QString NoteWord = QStringLiteral("kata \u201C%1\u201D");
const QString NoteBeyondLimit = QStringLiteral("%1 angka di luar batas %2 angka");

bool IsAsciiDigit(char16_t c)
{
    return static_cast<unsigned>(c - u'0') <= 9U;
}

// The number of ASCII digits in `text`; a plain loop over the UTF-16 code
// units, like EntryDigits().
qsizetype AsciiDigitCount(QStringView text)
{
    qsizetype count = 0;
    const char16_t *const end = text.utf16() + text.size();
    for (const char16_t *at = text.utf16(); at != end; ++at) {
        count += IsAsciiDigit(*at) ? 1 : 0;
    }
    return count;
}

// The digits of a paste that did not fit the entry are left out like the
// rest: said in the note, never silently.
void NoteDigitsBeyondRoom(PastedDigits &pasted, qsizetype allDigits)
{
    if (const qsizetype beyond = allDigits - pasted.digits.size(); beyond > 0) {
        pasted.notes << NoteBeyondLimit.arg(beyond).arg(terbilang::MaxDigits);
    }
}

} // namespace

bool AllAsciiDigits(QStringView text)
{
    return std::all_of(text.utf16(), text.utf16() + text.size(), IsAsciiDigit);
}

QString EntryDigits(QStringView text, qsizetype maxDigits)
{
    QString digits;
    if (maxDigits <= 0) {
        return digits;
    }
    digits.reserve(std::min(text.size(), maxDigits));
    // A plain loop over the UTF-16 code units: a 50 MB paste of letters is
    // scanned in one pass of cheap comparisons.
    const char16_t *at = text.utf16();
    const char16_t *const end = at + text.size();
    for (; at != end; ++at) {
        if (IsAsciiDigit(*at)) {
            digits += QChar(*at);
            if (digits.size() == maxDigits) {
                break;
            }
        }
    }
    return digits;
}

PastedDigits ReadPaste(const QString &text, qsizetype room)
{
    const QString trimmed = text.size() <= MaxAmountText ? text.trimmed() : QString();
    const auto digitsOnly = [&text, room] {
        PastedDigits pasted{EntryDigits(text, room), {}};
        NoteDigitsBeyondRoom(pasted, AsciiDigitCount(text));
        return pasted;
    };
    if (trimmed.isEmpty() || AllAsciiDigits(trimmed)) {
        return digitsOnly();
    }
    // One word after the number ("juta", "rupiah") is set aside.
    QString number = trimmed;
    QString word;
    const qsizetype lastBlank = trimmed.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
    if (lastBlank > 0) {
        const QString tail = trimmed.mid(lastBlank + 1);
        if (std::all_of(tail.cbegin(), tail.cend(), [](QChar c) { return c.isLetter(); })) {
            word = tail;
            number = trimmed.left(lastBlank).trimmed();
        }
    }
    const QByteArray utf8 = number.toUtf8();
    const terbilang::AmountParse parse = terbilang::ParseAmount(
        std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!parse.ok()) {
        return digitsOnly();
    }
    const terbilang::Amount &amount = *parse.amount;
    PastedDigits pasted{QString::fromStdString(amount.whole).left(room), {}};
    NoteDigitsBeyondRoom(pasted, static_cast<qsizetype>(amount.whole.size()));
    const QString decimals = QString::fromStdString(amount.decimals);
    const bool decimalsZero =
        std::all_of(decimals.cbegin(), decimals.cend(), [](QChar c) { return c == u'0'; });
    // The sign of zero ("-0", "-0,00") loses nothing.
    if (terbilang::ShowsMinus(amount, {})) {
        pasted.notes << NoteMinus;
    }
    if (!decimalsZero) {
        pasted.notes << NoteDecimals.arg(decimals);
    }
    if (!word.isEmpty()) {
        pasted.notes << NoteWord.arg(word);
    }
    return pasted;
}

QString PasteNote(const QStringList &notes)
{
    if (notes.isEmpty()) {
        return QString();
    }
    return NoteLead + notes.join(QStringLiteral(", ")) + u'.';
}
