// Reading pasted or dropped text for the digit entry: which digits it puts
// in, and what it leaves out, said in a note to the user. The window calls
// ReadPaste() and shows PasteNote().
#pragma once

#include "windowrules/unicodetext.h"

#include <cstddef>
#include <vector>

namespace windowrules {

/// The digits of `text` that an entry of at most `maxDigits` can take: its
/// ASCII digits "0"-"9" in their order, the first `maxDigits` of them.
/// EntryDigits(u"Rp 1.000,-", 36) == u"1000"; EntryDigits(u"١٢٣", 36) == u"".
Text EntryDigits(TextView text, std::ptrdiff_t maxDigits);

/// What a pasted or dropped text puts into the entry.
struct PastedDigits
{
    Text digits;             // the digits to insert, within the room left
    std::vector<Text> notes; // what was left out, said to the user
    Text taken;              // text that is not one amount: the number taken, as written
};

/// What a pasted text puts into the entry, at most `room` digits (those
/// beyond noted). A bare digit text gives its digits. A text that reads as
/// one Indonesian amount ("Rp 1.500.000,50", "-500", "1,5 juta") gives its
/// whole part, with the minus sign, a non-zero decimal part and a trailing
/// word noted as left out. Any other text gives the whole part of its first
/// number of ASCII digits ("taken"), and the other numbers, of any script,
/// are noted as left out; a text without such a number gives no digits.
/// ReadPaste(u"1,5 juta", 36) == {u"1", {u"desimal ,5", u"kata “juta”"}, u""};
/// ReadPaste(u"1.000\n2.000", 36) == {u"1000", {u"2.000"}, u"1.000"}.
/// With `senDigits` (an entry in rupiah takes 2), up to that many decimals
/// of the number taken enter after a comma, and only the others are noted:
/// ReadPaste(u"Rp 1.500.000,50", 36, 2) == {u"1500000,50", {}, u""}.
/// One pass over the text: a 50 MB paste is read in well under a second.
PastedDigits ReadPaste(TextView text, std::ptrdiff_t room, std::ptrdiff_t senDigits = 0);

/// The note shown above the result for a paste: the number taken from text
/// that is not one amount, and what was left out; empty when neither.
/// PasteNote({u"500", {u"tanda minus"}, u""}) == u"Tidak ikut dimasukkan: tanda minus.".
Text PasteNote(const PastedDigits &pasted);

/// What a note says of `count` digits beyond the entry's 36, the count
/// grouped: DigitsBeyondLimit(1691227) == u"1.691.227 angka di luar batas 36 angka".
Text DigitsBeyondLimit(std::ptrdiff_t count);

/// The number of ASCII digits "0"-"9" in `text`; one pass over it.
std::ptrdiff_t AsciiDigitCount(TextView text);

/// Whether `text` is made of the ASCII digits "0"-"9" only (an empty text is).
bool AllAsciiDigits(TextView text);

} // namespace windowrules
