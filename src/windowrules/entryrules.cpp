// What the digit entry takes: typed text, each change filtered, pastes
// planned and announced.
#include "windowrules/entryrules.h"

#include "core/terbilang.h"
#include "windowrules/amountoptions.h"

#include <algorithm>

namespace windowrules {

namespace {

// The longest digit text the entry holds.
constexpr auto MaxDigits = static_cast<std::ptrdiff_t>(terbilang::MaxDigits);

// What the view is told of the text as the filter left it.
EntryFilter::Outcome Accepted(Text text, std::ptrdiff_t caret)
{
    EntryFilter::Outcome outcome;
    outcome.text = std::move(text);
    outcome.caret = caret;
    return outcome;
}

} // namespace

bool TypedTextPasses(TextView text, bool commaAllowed)
{
    return std::all_of(text.begin(), text.end(), [commaAllowed](char16_t c) {
        return IsAsciiDigit(c) || (commaAllowed && c == u',');
    });
}

bool TypedKeyRefused(TextView text, bool shortcut, bool commaAllowed)
{
    // Shortcuts (copy, paste, select all) and control characters (Backspace,
    // Enter, Tab, Esc: editing keys) pass; any other text passes only when
    // the entry takes it.
    if (shortcut || text.empty() || text[0] < 0x20 || (text[0] >= 0x7F && text[0] <= 0x9F)) {
        return false;
    }
    return !TypedTextPasses(text, commaAllowed);
}

EntryFilter::Outcome EntryFilter::filter(TextView input, std::ptrdiff_t caret)
{
    if (input == accepted_) {
        return Accepted(accepted_, caret);
    }
    if (senDigits_ > 0) {
        return filterAmount(input, caret);
    }
    // The caret stands at the end of what was inserted, so what follows it
    // is the unchanged end of the text; the unchanged start is what both
    // texts share before that.
    const auto before = static_cast<std::ptrdiff_t>(accepted_.size());
    const auto after = static_cast<std::ptrdiff_t>(input.size());
    const TextView old = accepted_;
    std::ptrdiff_t tail = after - caret;
    if (tail < 0 || tail > before ||
        input.substr(static_cast<std::size_t>(after - tail)) !=
            old.substr(static_cast<std::size_t>(before - tail))) {
        tail = 0; // a caret elsewhere: take the longest unchanged end
        while (tail < before && tail < after && input[after - 1 - tail] == old[before - 1 - tail]) {
            ++tail;
        }
    }
    std::ptrdiff_t head = 0;
    while (head < before - tail && head < after - tail && input[head] == old[head]) {
        ++head;
    }
    const std::ptrdiff_t kept = head + tail; // digits left of the previous text
    const TextView piece =
        input.substr(static_cast<std::size_t>(head), static_cast<std::size_t>(after - head - tail));
    const Text inserted = EntryDigits(piece, MaxDigits - kept);
    Outcome outcome;
    outcome.refused = AsciiDigitCount(piece) - static_cast<std::ptrdiff_t>(inserted.size());
    Text result = Text(old.substr(0, static_cast<std::size_t>(head))) + inserted +
                  Text(old.substr(static_cast<std::size_t>(before - tail)));
    if (result.empty()) {
        result = EmptyEntryText;
        outcome.refilled = true;
    }
    outcome.caret = result == input ? caret
                                    : std::min(head + static_cast<std::ptrdiff_t>(inserted.size()),
                                               static_cast<std::ptrdiff_t>(result.size()));
    accepted_ = result;
    outcome.text = std::move(result);
    return outcome;
}

EntryFilter::Outcome EntryFilter::filterAmount(TextView input, std::ptrdiff_t caret)
{
    Outcome outcome;
    Text text(input);
    if (text.empty()) {
        text = EmptyEntryText;
        caret = 1;
        outcome.refilled = true;
    } else if (text[0] == u',') {
        text.insert(text.begin(), u'0');
        ++caret;
    }
    const std::size_t comma = text.find(u',');
    const TextView whole = TextView(text).substr(0, comma);
    const TextView sen = comma == Text::npos ? TextView() : TextView(text).substr(comma + 1);
    if (!AllAsciiDigits(whole) || !AllAsciiDigits(sen) ||
        sen.size() > static_cast<std::size_t>(senDigits_)) {
        return Outcome{false, accepted_, caret, 0, false};
    }
    if (static_cast<std::ptrdiff_t>(whole.size()) > MaxDigits) {
        return Outcome{false, accepted_, caret,
                       static_cast<std::ptrdiff_t>(whole.size()) - MaxDigits, false};
    }
    accepted_ = text;
    outcome.text = std::move(text);
    outcome.caret = caret;
    return outcome;
}

Text RefusedDigitsNote(std::ptrdiff_t count)
{
    return PasteNote({{}, {DigitsBeyondLimit(count)}, {}});
}

Text WithoutSen(TextView entry)
{
    return Text(entry.substr(0, entry.find(u',')));
}

PastePlan PlanPaste(TextView entry, std::ptrdiff_t selectionStart, std::ptrdiff_t selectionLength,
                    TextView text, const terbilang::SpellOptions &options)
{
    const std::ptrdiff_t senDigits = SenDigits(options);
    // The digits of the whole part that stay beside the paste.
    Text rest(entry);
    if (selectionLength > 0) {
        rest.erase(static_cast<std::size_t>(selectionStart),
                   static_cast<std::size_t>(selectionLength));
    }
    const std::size_t comma = rest.find(u',');
    const auto kept = static_cast<std::ptrdiff_t>(comma == Text::npos ? rest.size() : comma);
    PastePlan plan;
    plan.pasted = ReadPaste(text, std::max<std::ptrdiff_t>(0, MaxDigits - kept), senDigits);
    // An amount with sen is a whole amount: it takes the entry's place.
    if (plan.pasted.digits.find(u',') != Text::npos) {
        plan.replaceWhole = true;
        plan.pasted = ReadPaste(text, MaxDigits, senDigits);
    }
    return plan;
}

PasteOutcome PasteAnnouncement(PastedDigits pasted, bool refusedWhole, TextView entryAfter)
{
    if (refusedWhole && !pasted.digits.empty()) {
        // Digits the entry refused whole: said, never silently lost.
        pasted.notes.insert(pasted.notes.begin(), pasted.digits);
        pasted.digits.clear();
    }
    // The number that landed is said with the note, in one announcement.
    PasteOutcome outcome;
    outcome.note = PasteNote(pasted);
    outcome.said = Text(entryAfter);
    if (!outcome.note.empty()) {
        outcome.said += u". ";
        outcome.said += outcome.note;
    }
    return outcome;
}

} // namespace windowrules
