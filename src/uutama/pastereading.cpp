// Reading pasted text for the digit entry: one Indonesian amount gives its
// whole part, any other text its ASCII digits; what is left out is noted.
#include "uutama/pastereading.h"

#include "core/amount.h"
#include "core/terbilang.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <string>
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
// For text that is not one amount: the number taken, the numbers left out
// beyond the first few (named up to a length), and text without a number.
const QString NoteTaken = QStringLiteral("Diambil %1 saja.");
const QString NoteMoreNumbers = QStringLiteral(" dan %1 angka lain");
const QString NoteOtherDigits = QStringLiteral("angka %1 (bukan angka 0-9)");
const QString NoteNoDigits = QStringLiteral("teks tanpa angka");
constexpr qsizetype MaxNamedOthers = 3;
constexpr qsizetype MaxNamedLength = 20;

bool IsAsciiDigit(char16_t c)
{
    return static_cast<unsigned>(c - u'0') <= 9U;
}

// The digits of a paste that did not fit the entry are left out like the
// rest: said in the note, never silently.
void NoteDigitsBeyondRoom(PastedDigits &pasted, qsizetype allDigits)
{
    if (const qsizetype beyond = allDigits - pasted.digits.size(); beyond > 0) {
        pasted.notes << DigitsBeyondLimit(beyond);
    }
}

// A pasted text read as one Indonesian amount ("Rp 1.500.000,50", "-500",
// "1,5 juta"): its whole part, with the minus sign, a non-zero decimal part
// and a trailing word noted as left out; nothing when it is not one amount.
std::optional<PastedDigits> ReadAmount(const QString &trimmed, qsizetype room)
{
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
        return std::nullopt;
    }
    const terbilang::Amount &amount = *parse.amount;
    PastedDigits pasted{QString::fromStdString(amount.whole).left(room), {}, {}};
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

// The end of the number that starts at `at` in `text`: a run of digits of one
// script, then groups of three after "." or a space ("1.500.000", "1 500"),
// then decimals after a comma ("1,5"). Only ASCII digits group.
qsizetype NumberEnd(QStringView text, qsizetype at)
{
    const qsizetype size = text.size();
    const auto digitsFrom = [&text, size](qsizetype i, bool ascii) {
        while (i < size && IsAsciiDigit(text[i].unicode()) == ascii && text[i].isDigit()) {
            ++i;
        }
        return i;
    };
    const bool ascii = IsAsciiDigit(text[at].unicode());
    qsizetype end = digitsFrom(at, ascii);
    if (!ascii) {
        return end;
    }
    while (end + 4 <= size && (text[end] == u'.' || text[end] == u' ') &&
           digitsFrom(end + 1, true) == end + 4) {
        end += 4;
    }
    if (end + 1 < size && text[end] == u',' && IsAsciiDigit(text[end + 1].unicode())) {
        end = digitsFrom(end + 1, true);
    }
    return end;
}

// Text that is not one amount: its first number of ASCII digits enters (its
// whole part), and every other number, of any script, is noted as left out,
// the first few by name, with the number taken. One pass over the text.
// ReadFirstNumber("1.000\n2.000", 36) == {"1000", {"2.000"}, "1.000"}.
PastedDigits ReadFirstNumber(QStringView text, qsizetype room)
{
    PastedDigits pasted;
    QStringList others;
    qsizetype moreOthers = 0;
    for (qsizetype at = 0; at < text.size();) {
        if (!text[at].isDigit()) {
            ++at;
            continue;
        }
        const qsizetype end = NumberEnd(text, at);
        const QStringView number = text.mid(at, end - at);
        if (pasted.taken.isEmpty() && IsAsciiDigit(number[0].unicode())) {
            const qsizetype comma = number.indexOf(u',');
            const QStringView whole = comma < 0 ? number : number.left(comma);
            pasted.taken = whole.toString();
            pasted.digits = EntryDigits(whole, room);
            NoteDigitsBeyondRoom(pasted, AsciiDigitCount(whole));
            const QStringView decimals = comma < 0 ? QStringView() : number.mid(comma + 1);
            if (!decimals.isEmpty() &&
                !std::all_of(decimals.begin(), decimals.end(), [](QChar c) { return c == u'0'; })) {
                pasted.notes << NoteDecimals.arg(decimals.toString());
            }
        } else if (others.size() < MaxNamedOthers) {
            others << (number.size() > MaxNamedLength
                           ? number.left(MaxNamedLength).toString() + u'\u2026'
                           : number.toString());
        } else {
            ++moreOthers;
        }
        at = end;
    }
    if (pasted.taken.isEmpty()) {
        // No number to take: the entry stays as it is.
        if (!others.isEmpty()) {
            pasted.notes << NoteOtherDigits.arg(others.join(QStringLiteral(", ")));
        } else {
            pasted.notes << NoteNoDigits;
        }
        return pasted;
    }
    if (others.isEmpty()) {
        // The only number of the text: what it brings needs no naming.
        pasted.taken.clear();
    } else {
        QString list = others.join(QStringLiteral(", "));
        if (moreOthers > 0) {
            list += NoteMoreNumbers.arg(moreOthers);
        }
        pasted.notes << list;
    }
    return pasted;
}

} // namespace

QString DigitsBeyondLimit(qsizetype count)
{
    const std::string digits = std::to_string(count);
    return NoteBeyondLimit.arg(QString::fromStdString(terbilang::FormatNominal(digits)))
        .arg(terbilang::MaxDigits);
}

qsizetype AsciiDigitCount(QStringView text)
{
    qsizetype count = 0;
    const char16_t *const end = text.utf16() + text.size();
    for (const char16_t *at = text.utf16(); at != end; ++at) {
        count += IsAsciiDigit(*at) ? 1 : 0;
    }
    return count;
}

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
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    if (AllAsciiDigits(trimmed)) {
        PastedDigits pasted{EntryDigits(trimmed, room), {}, {}};
        NoteDigitsBeyondRoom(pasted, trimmed.size());
        return pasted;
    }
    if (trimmed.size() <= MaxAmountText) {
        if (std::optional<PastedDigits> amount = ReadAmount(trimmed.toString(), room)) {
            return *amount;
        }
    }
    return ReadFirstNumber(trimmed, room);
}

QString PasteNote(const PastedDigits &pasted)
{
    QStringList parts;
    if (!pasted.taken.isEmpty()) {
        parts << NoteTaken.arg(pasted.taken);
    }
    if (!pasted.notes.isEmpty()) {
        parts << NoteLead + pasted.notes.join(QStringLiteral(", ")) + u'.';
    }
    return parts.join(u' ');
}
