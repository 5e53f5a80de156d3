// Reading pasted text for the digit entry: one Indonesian amount gives its
// whole part, any other text its ASCII digits; what is left out is noted.
#include "windowrules/pastereading.h"

#include "core/amount.h"
#include "core/terbilang.h"

#include <algorithm>
#include <optional>
#include <string>

namespace windowrules {

namespace {

// The longest pasted text read as one amount; anything longer is filtered
// for its digits without being parsed.
constexpr std::size_t MaxAmountText = 256;

// How the note under a paste starts, and what it says for each thing left out.
constexpr TextView NoteLead = u"Tidak ikut dimasukkan: ";
constexpr TextView NoteMinus = u"tanda minus";
constexpr TextView NoteDecimals = u"desimal ,";
constexpr TextView NoteDecimalsAfterSen = u" setelah sen"; // after "desimal <digits>"
constexpr TextView NoteWordOpen = u"kata \u201C";
constexpr TextView NoteWordClose = u"\u201D";
constexpr TextView NoteBeyondLimit = u" angka di luar batas ";
constexpr TextView NoteLimitEnd = u" angka";
// For text that is not one amount: the number taken, the numbers left out
// beyond the first few (named up to a length), and text without a number.
constexpr TextView NoteTakenOpen = u"Diambil ";
constexpr TextView NoteTakenClose = u" saja.";
constexpr TextView NoteMoreOpen = u" dan ";
constexpr TextView NoteMoreClose = u" angka lain";
constexpr TextView NoteOtherOpen = u"angka ";
constexpr TextView NoteOtherClose = u" (bukan angka 0-9)";
constexpr TextView NoteNoDigits = u"teks tanpa angka";
constexpr TextView ListSeparator = u", ";
constexpr std::size_t MaxNamedOthers = 3;
constexpr std::size_t MaxNamedLength = 20;

Text Joined(const std::vector<Text> &parts, TextView separator)
{
    Text out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

Text Concat(std::initializer_list<TextView> parts)
{
    Text out;
    for (const TextView part : parts) {
        out += part;
    }
    return out;
}

// The digits of a paste that did not fit the entry are left out like the
// rest: said in the note, never silently.
void NoteDigitsBeyondRoom(PastedDigits &pasted, std::ptrdiff_t allDigits)
{
    if (const std::ptrdiff_t beyond = allDigits - static_cast<std::ptrdiff_t>(pasted.digits.size());
        beyond > 0) {
        pasted.notes.push_back(DigitsBeyondLimit(beyond));
    }
}

bool AllZeros(TextView digits)
{
    return std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c == u'0'; });
}

// The decimals of the number taken: up to `senDigits` enter after a comma
// (unless its whole part lost digits to the entry's limit), and the others,
// unless all zero, are noted as left out.
void TakeDecimals(PastedDigits &pasted, TextView decimals, std::ptrdiff_t senDigits,
                  bool wholeComplete)
{
    const TextView kept =
        wholeComplete
            ? decimals.substr(0, static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, senDigits)))
            : TextView();
    const TextView rest = decimals.substr(kept.size());
    if (!kept.empty()) {
        pasted.digits += u',';
        pasted.digits += kept;
    }
    if (!AllZeros(rest)) {
        pasted.notes.push_back(kept.empty() ? Concat({NoteDecimals, rest})
                                            : Concat({u"desimal ", rest, NoteDecimalsAfterSen}));
    }
}

// A pasted text read as one Indonesian amount ("Rp 1.500.000,50", "-500",
// "1,5 juta"): its whole part, with the minus sign, a non-zero decimal part
// and a trailing word noted as left out; nothing when it is not one amount.
std::optional<PastedDigits> ReadAmount(TextView trimmed, std::ptrdiff_t room,
                                       std::ptrdiff_t senDigits)
{
    // One word after the number ("juta", "rupiah") is set aside.
    TextView number = trimmed;
    TextView word;
    std::size_t lastBlank = trimmed.size();
    while (lastBlank > 0 && !IsSpace(trimmed[lastBlank - 1])) {
        --lastBlank;
    }
    if (lastBlank > 1) {
        const TextView tail = trimmed.substr(lastBlank);
        if (std::all_of(tail.begin(), tail.end(), IsLetter)) {
            word = tail;
            number = Trimmed(trimmed.substr(0, lastBlank - 1));
        }
    }
    const terbilang::AmountParse parse = terbilang::ParseAmount(Utf8(number));
    if (!parse.ok()) {
        return std::nullopt;
    }
    const terbilang::Amount &amount = *parse.amount;
    PastedDigits pasted{Utf16(amount.whole).substr(0, static_cast<std::size_t>(room)), {}, {}};
    NoteDigitsBeyondRoom(pasted, static_cast<std::ptrdiff_t>(amount.whole.size()));
    const bool wholeComplete = pasted.notes.empty();
    // The sign of zero ("-0", "-0,00") loses nothing.
    if (terbilang::ShowsMinus(amount, {})) {
        pasted.notes.emplace_back(NoteMinus);
    }
    TakeDecimals(pasted, Utf16(amount.decimals), senDigits, wholeComplete);
    if (!word.empty()) {
        pasted.notes.push_back(Concat({NoteWordOpen, word, NoteWordClose}));
    }
    return pasted;
}

// The end of the number that starts at `at` in `text`: a run of digits of one
// script, then groups of three after "." or a space ("1.500.000", "1 500"),
// then decimals after a comma ("1,5"). Only ASCII digits group.
std::size_t NumberEnd(TextView text, std::size_t at)
{
    const std::size_t size = text.size();
    const auto digitsFrom = [&text, size](std::size_t i, bool ascii) {
        while (i < size && IsAsciiDigit(text[i]) == ascii && IsAnyDigit(text[i])) {
            ++i;
        }
        return i;
    };
    const bool ascii = IsAsciiDigit(text[at]);
    std::size_t end = digitsFrom(at, ascii);
    if (!ascii) {
        return end;
    }
    while (end + 4 <= size && (text[end] == u'.' || text[end] == u' ') &&
           digitsFrom(end + 1, true) == end + 4) {
        end += 4;
    }
    if (end + 1 < size && text[end] == u',' && IsAsciiDigit(text[end + 1])) {
        end = digitsFrom(end + 1, true);
    }
    return end;
}

// Text that is not one amount: its first number of ASCII digits enters (its
// whole part), and every other number, of any script, is noted as left out,
// the first few by name, with the number taken. One pass over the text.
// ReadFirstNumber(u"1.000\n2.000", 36) == {u"1000", {u"2.000"}, u"1.000"}.
PastedDigits ReadFirstNumber(TextView text, std::ptrdiff_t room, std::ptrdiff_t senDigits)
{
    PastedDigits pasted;
    std::vector<Text> others;
    std::size_t moreOthers = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (!IsAnyDigit(text[at])) {
            ++at;
            continue;
        }
        const std::size_t end = NumberEnd(text, at);
        const TextView number = text.substr(at, end - at);
        if (pasted.taken.empty() && IsAsciiDigit(number[0])) {
            const std::size_t comma = number.find(u',');
            const TextView whole = number.substr(0, comma);
            pasted.taken = Text(whole);
            pasted.digits = EntryDigits(whole, room);
            NoteDigitsBeyondRoom(pasted, AsciiDigitCount(whole));
            TakeDecimals(pasted, comma == TextView::npos ? TextView() : number.substr(comma + 1),
                         senDigits, pasted.notes.empty());
        } else if (others.size() < MaxNamedOthers) {
            others.push_back(number.size() > MaxNamedLength
                                 ? Text(number.substr(0, MaxNamedLength)) + u'\u2026'
                                 : Text(number));
        } else {
            ++moreOthers;
        }
        at = end;
    }
    if (pasted.taken.empty()) {
        // No number to take: the entry stays as it is.
        pasted.notes.push_back(
            others.empty()
                ? Text(NoteNoDigits)
                : Concat({NoteOtherOpen, Joined(others, ListSeparator), NoteOtherClose}));
        return pasted;
    }
    if (others.empty()) {
        // The only number of the text: what it brings needs no naming.
        pasted.taken.clear();
    } else {
        Text list = Joined(others, ListSeparator);
        if (moreOthers > 0) {
            list += Concat({NoteMoreOpen, Utf16(std::to_string(moreOthers)), NoteMoreClose});
        }
        pasted.notes.push_back(std::move(list));
    }
    return pasted;
}

} // namespace

Text DigitsBeyondLimit(std::ptrdiff_t count)
{
    return Concat({Utf16(terbilang::FormatNominal(std::to_string(count))), NoteBeyondLimit,
                   Utf16(std::to_string(terbilang::MaxDigits)), NoteLimitEnd});
}

std::ptrdiff_t AsciiDigitCount(TextView text)
{
    return std::count_if(text.begin(), text.end(), IsAsciiDigit);
}

bool AllAsciiDigits(TextView text)
{
    return std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

Text EntryDigits(TextView text, std::ptrdiff_t maxDigits)
{
    Text digits;
    if (maxDigits <= 0) {
        return digits;
    }
    const auto most = static_cast<std::size_t>(maxDigits);
    digits.reserve(std::min(text.size(), most));
    // A plain loop over the code units: a 50 MB paste of letters is scanned
    // in one pass of cheap comparisons.
    for (const char16_t c : text) {
        if (IsAsciiDigit(c)) {
            digits += c;
            if (digits.size() == most) {
                break;
            }
        }
    }
    return digits;
}

PastedDigits ReadPaste(TextView text, std::ptrdiff_t room, std::ptrdiff_t senDigits)
{
    const TextView trimmed = Trimmed(text);
    if (trimmed.empty()) {
        return {};
    }
    if (AllAsciiDigits(trimmed)) {
        PastedDigits pasted{EntryDigits(trimmed, room), {}, {}};
        NoteDigitsBeyondRoom(pasted, static_cast<std::ptrdiff_t>(trimmed.size()));
        return pasted;
    }
    if (trimmed.size() <= MaxAmountText) {
        if (std::optional<PastedDigits> amount = ReadAmount(trimmed, room, senDigits)) {
            return *amount;
        }
    }
    return ReadFirstNumber(trimmed, room, senDigits);
}

Text PasteNote(const PastedDigits &pasted)
{
    std::vector<Text> parts;
    if (!pasted.taken.empty()) {
        parts.push_back(Concat({NoteTakenOpen, pasted.taken, NoteTakenClose}));
    }
    if (!pasted.notes.empty()) {
        parts.push_back(Concat({NoteLead, Joined(pasted.notes, ListSeparator), u"."}));
    }
    return Joined(parts, u" ");
}

} // namespace windowrules
