// The texts of the result label `ch`: the caption "Terbilang" builds, the one
// at start-up, and the same caption with the line breaks the label shows and
// the clipboard takes.
#pragma once

#include <QString>

/// The caption of the result label before the first "Terbilang".
QString InitialResultText();

/// The result text shown by "Terbilang": the nominal and the words, each under
/// its heading, lines separated by single CR characters (no LF).
/// BuildResultText("1.234", "Seribu Dua Ratus Tiga Puluh Empat ") ==
/// "Nominal :\r1.234\r\rTerbilang :\rSeribu Dua Ratus Tiga Puluh Empat ".
QString BuildResultText(const QString &nominal, const QString &words);

/// A caption with every line break (CR, LF or CR LF) written as CR LF: the
/// plain text "Salin" puts on the clipboard.
/// ClipboardText("a\rb\nc\r\nd") == "a\r\nb\r\nc\r\nd".
QString ClipboardText(const QString &caption);

/// A caption with every line break (CR, LF or CR LF) written as LF, the form a
/// QLabel shows on separate lines.
/// DisplayedText("Nominal :\r0") == "Nominal :\n0".
QString DisplayedText(const QString &caption);

/// The shown text without the zero-width spaces the label may break a long
/// nominal at: the text a screen reader reads and compares.
/// ShownWithoutBreaks("1.\u200B000") == "1.000".
QString ShownWithoutBreaks(const QString &shown);
