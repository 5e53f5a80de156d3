// The texts of the result label: built from the nominal and the words, and
// written with the line breaks of the label or of the clipboard.
#include "uutama/resultcaption.h"

namespace {

// The caption with each line break (CR LF, CR or LF) replaced by `lineBreak`.
QString WithLineBreaks(const QString &caption, QLatin1String lineBreak)
{
    QString out;
    out.reserve(caption.size() * 2);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            out += lineBreak;
        } else if (c == QLatin1Char('\n')) {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString InitialResultText()
{
    return QStringLiteral("Nominal :\r\n0\r\n\r\nTerbilang :\r\nNol");
}

QString BuildResultText(const QString &nominal, const QString &words)
{
    return QStringLiteral("Nominal :\r") + nominal + QStringLiteral("\r\rTerbilang :\r") + words;
}

QString ClipboardText(const QString &caption)
{
    return WithLineBreaks(caption, QLatin1String("\r\n"));
}

QString DisplayedText(const QString &caption)
{
    return WithLineBreaks(caption, QLatin1String("\n"));
}

QString ShownWithoutBreaks(const QString &shown)
{
    QString out = shown;
    return out.remove(QChar(0x200B));
}
