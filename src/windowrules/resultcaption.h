// The texts of the result: the caption "Terbilang" builds, the one at
// start-up, the same caption with the line breaks a window shows and the
// clipboard takes, and where a nominal too wide for the screen may break.
#pragma once

#include "windowrules/unicodetext.h"

#include <vector>

namespace windowrules {

/// The caption of the result before the first "Terbilang".
Text InitialResultText();

/// The result text shown by "Terbilang": the nominal and the words, each under
/// its heading, lines separated by single CR characters (no LF).
/// BuildResultText(u"1.234", u"Seribu Dua Ratus Tiga Puluh Empat ") ==
/// u"Nominal :\r1.234\r\rTerbilang :\rSeribu Dua Ratus Tiga Puluh Empat ".
Text BuildResultText(TextView nominal, TextView words);

/// A caption with every line break (CR, LF or CR LF) written as CR LF: the
/// plain text "Salin" puts on the clipboard (and a Windows edit control shows).
/// ClipboardText(u"a\rb\nc\r\nd") == u"a\r\nb\r\nc\r\nd".
Text ClipboardText(TextView caption);

/// A caption with every line break (CR, LF or CR LF) written as LF, the form a
/// Qt label shows on separate lines.
/// DisplayedText(u"Nominal :\r0") == u"Nominal :\n0".
Text DisplayedText(TextView caption);

/// The zero-width space a shown result may break a long nominal at.
inline constexpr char16_t BreakMark = u'\u200B';

/// The shown text without its break marks: the text a screen reader reads
/// and compares. ShownWithoutBreaks(u"1.\u200B000") == u"1.000".
Text ShownWithoutBreaks(TextView shown);

/// The shown text with a break mark after every "." between two digits,
/// where the window may then wrap a nominal too wide for the screen.
/// BreakableAtDots(u"1.000 a.b") == u"1.\u200B000 a.b".
Text BreakableAtDots(TextView shown);

/// The pieces of `shown` a word-wrapping window cannot break: its words,
/// split at spaces, line breaks and break marks (a nominal "1.234.567" is one
/// piece). The window measures the widest to size the result.
/// UnbreakablePieces(u"a bc\n1.\u200B000") == {u"a", u"bc", u"1.", u"000"}.
std::vector<TextView> UnbreakablePieces(TextView shown);

} // namespace windowrules
