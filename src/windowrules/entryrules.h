// What the digit entry takes: typed characters (digits only, a comma for
// sen), every change of its text filtered to 1 to 36 digits before anything
// else sees it, a paste read into digits and a note, the right click's
// clear, and the note on digits beyond the 36th. A view asks these at each
// keystroke, change and paste, and does what they return.
#pragma once

#include "core/amount.h"
#include "windowrules/pastereading.h"
#include "windowrules/unicodetext.h"

#include <cstddef>

namespace windowrules {

/// The entry's text when it is emptied (also after a right click): "0",
/// selected, so the next digit replaces it.
inline constexpr char16_t EmptyEntryText[] = u"0";

/// Whether typed or committed text passes into the entry: digits "0"-"9",
/// and a comma where the entry takes sen. An empty text passes.
/// TypedTextPasses(u"12", false) == true; TypedTextPasses(u"a", false) == false;
/// TypedTextPasses(u"٣", false) == false.
bool TypedTextPasses(TextView text, bool commaAllowed);

/// Whether a key that brings `text` is refused by the entry: printable text
/// other than what TypedTextPasses() lets in. Keys with Ctrl (or Ctrl+Shift)
/// are shortcuts and pass (`shortcut`), and so do keys that bring no text or
/// a control character (Backspace, Enter, Tab, Esc), the editing keys.
/// A Windows view asks it for each WM_CHAR; a Qt view for each key press.
bool TypedKeyRefused(TextView text, bool shortcut, bool commaAllowed);

/// Keeps an entry a text of 1 to MaxDigits ASCII digits (and, for an amount
/// in rupiah, its sen: setSenDigits()), before any view's signal sees it.
/// Each change is taken as the piece inserted between the unchanged start
/// and end of the previous text: that piece keeps only its digits, then only
/// as many as there is room for, so pasting "Rp 1.000,-" inserts "1000" and a
/// full entry refuses a further digit without losing one of its own. An
/// emptied entry holds "0". One pass over the change, so a megabyte pasted
/// takes milliseconds.
class EntryFilter
{
public:
    /// What a change of the entry's text becomes.
    struct Outcome
    {
        bool accepted = true;       // false: the change is refused whole (the text stays as before)
        Text text;                  // the entry's text after the change (when accepted)
        std::ptrdiff_t caret = 0;   // the caret after it, in code units
        std::ptrdiff_t refused = 0; // digits beyond the room left, left out (a note and a beep)
        bool refilled = false;      // the change emptied the entry and "0" was put in
    };

    /// The change that left the entry holding `input` with the caret at
    /// `caret` (just after what was inserted), filtered. From an entry of
    /// "12", filter(u"1a52", 3) gives "152" with the caret at 2.
    Outcome filter(TextView input, std::ptrdiff_t caret);

    /// The text the entry holds, as last accepted ("" before the first change).
    const Text &accepted() const { return accepted_; }

    /// How many digits may follow one comma: 0 (digits only, the default) or
    /// the sen of an amount in rupiah. With sen, a change that would leave
    /// anything but 1 to 36 digits, then optionally a comma and at most
    /// `senDigits` digits, is refused whole; an emptied entry still holds "0"
    /// and a leading comma gets its "0" ("0,5").
    void setSenDigits(int senDigits) { senDigits_ = senDigits; }
    int senDigits() const { return senDigits_; }

private:
    // filter() with sen: the whole text checked as an amount.
    Outcome filterAmount(TextView input, std::ptrdiff_t caret);

    Text accepted_;     // the text the entry holds
    int senDigits_ = 0; // digits allowed after a comma
};

/// The note shown when `count` digits were refused for want of room (the 37th
/// digit typed, or a paste beyond the 36): "Tidak ikut dimasukkan: 1 angka di
/// luar batas 36 angka.".
Text RefusedDigitsNote(std::ptrdiff_t count);

/// The entry's text without its sen, for options without rupiah:
/// WithoutSen(u"1500,50") == u"1500".
Text WithoutSen(TextView entry);

/// What a paste does to the entry: which part of it to replace and the digits
/// to put there, as one undo step.
struct PastePlan
{
    bool replaceWhole = false; // an amount with sen takes the entry's place: select all first
    PastedDigits pasted;       // the digits to insert (none: the entry stays) and the notes
};

/// The plan for pasting `text` into an entry holding `entry` whose
/// selection starts at `selectionStart` and is `selectionLength` long (0: the
/// caret), under `options`: at most as many digits as there is room for
/// beside the digits that stay. A text that reads as one Indonesian amount
/// gives its whole part, and the notes say what was left out (a minus sign,
/// non-zero decimals, a word); other text gives its first number.
/// PlanPaste(u"0", 0, 1, u"Rp 5.000,-", {}).pasted.digits == u"5000".
PastePlan PlanPaste(TextView entry, std::ptrdiff_t selectionStart, std::ptrdiff_t selectionLength,
                    TextView text, const terbilang::SpellOptions &options);

/// What the window shows and says after a paste it carried out.
struct PasteOutcome
{
    Text note; // above the result until the entry next changes; empty: none
    Text said; // what screen readers say: the entry's number, then the note
};

/// After the view put the plan's digits in: `refusedWhole` when the entry
/// refused them whole (sen beyond the two, the view beeps), so they are noted
/// as left out; `entryAfter` is the entry's text now.
/// PasteAnnouncement({u"500", {u"tanda minus"}, u""}, false, u"500") ==
/// {u"Tidak ikut dimasukkan: tanda minus.", u"500. Tidak ikut dimasukkan: tanda minus."}.
PasteOutcome PasteAnnouncement(PastedDigits pasted, bool refusedWhole, TextView entryAfter);

} // namespace windowrules
