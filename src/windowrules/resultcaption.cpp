// The texts of the result: built from the nominal and the words, and written
// with the line breaks of the window or of the clipboard.
#include "windowrules/resultcaption.h"

namespace windowrules {

namespace {

// The caption with each line break (CR LF, CR or LF) replaced by `lineBreak`.
Text WithLineBreaks(TextView caption, TextView lineBreak)
{
    Text out;
    out.reserve(caption.size() * 2);
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char16_t c = caption[i];
        if (c == u'\r') {
            if (i + 1 < caption.size() && caption[i + 1] == u'\n') {
                ++i;
            }
            out += lineBreak;
        } else if (c == u'\n') {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

bool IsBreak(char16_t c)
{
    return c == u' ' || c == u'\n' || c == BreakMark;
}

} // namespace

Text InitialResultText()
{
    return u"Nominal :\r\n0\r\n\r\nTerbilang :\r\nNol";
}

Text BuildResultText(TextView nominal, TextView words)
{
    Text out = u"Nominal :\r";
    out += nominal;
    out += u"\r\rTerbilang :\r";
    out += words;
    return out;
}

Text ClipboardText(TextView caption)
{
    return WithLineBreaks(caption, u"\r\n");
}

Text DisplayedText(TextView caption)
{
    return WithLineBreaks(caption, u"\n");
}

Text ShownWithoutBreaks(TextView shown)
{
    Text out;
    out.reserve(shown.size());
    for (const char16_t c : shown) {
        if (c != BreakMark) {
            out += c;
        }
    }
    return out;
}

Text BreakableAtDots(TextView shown)
{
    Text out;
    out.reserve(shown.size() + shown.size() / 3);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        out += shown[i];
        if (shown[i] == u'.' && i > 0 && IsAsciiDigit(shown[i - 1]) && i + 1 < shown.size() &&
            IsAsciiDigit(shown[i + 1])) {
            out += BreakMark;
        }
    }
    return out;
}

std::vector<TextView> UnbreakablePieces(TextView shown)
{
    std::vector<TextView> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= shown.size(); ++i) {
        if (i == shown.size() || IsBreak(shown[i])) {
            if (i > start) {
                pieces.push_back(shown.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return pieces;
}

} // namespace windowrules
