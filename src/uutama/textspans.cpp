// Finding characters, words, sentences, paragraphs and lines of a text in one
// pass of plain comparisons, with no state that could fail to advance.
#include "uutama/textspans.h"

#include <algorithm>

namespace uutama {

namespace {

bool IsBlank(QChar c)
{
    return c.isSpace();
}

bool IsSentenceEnd(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

// Whether a piece of `unit` starts at `at` (0 < at < size).
bool StartsPiece(QStringView text, QAccessible::TextBoundaryType unit, qsizetype at)
{
    const QChar previous = text.at(at - 1);
    const QChar here = text.at(at);
    switch (unit) {
    case QAccessible::CharBoundary:
        return true;
    case QAccessible::WordBoundary:
        return IsBlank(previous) && !IsBlank(here);
    case QAccessible::SentenceBoundary: {
        if (IsBlank(here)) {
            return false;
        }
        // Back over the blanks before `at`: a line break among them, or a
        // sentence's end before them, ends the sentence.
        qsizetype before = at - 1;
        bool lineBreak = false;
        while (before >= 0 && IsBlank(text.at(before))) {
            lineBreak = lineBreak || text.at(before) == u'\n';
            --before;
        }
        return before < at - 1 && before >= 0 && (lineBreak || IsSentenceEnd(text.at(before)));
    }
    case QAccessible::ParagraphBoundary:
        return previous == u'\n' && here != u'\n';
    default:
        return false;
    }
}

// The pieces of `text` as the offsets where they start, ascending, from 0.
QList<int> PieceStarts(QStringView text, QAccessible::TextBoundaryType unit,
                       const QList<int> &lineStarts)
{
    if (unit == QAccessible::LineBoundary) {
        QList<int> starts{0};
        for (const int start : lineStarts) {
            if (start > starts.back() && start < text.size()) {
                starts.append(start);
            }
        }
        return starts;
    }
    QList<int> starts{0};
    if (unit == QAccessible::NoBoundary) {
        return starts;
    }
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (StartsPiece(text, unit, at)) {
            starts.append(static_cast<int>(at));
        }
    }
    return starts;
}

} // namespace

TextSpan TextSpanAround(QStringView text, QAccessible::TextBoundaryType unit, SpanSide side,
                        int offset, const QList<int> &lineStarts)
{
    const TextSpan none{-1, -1};
    const int size = static_cast<int>(text.size());
    if (offset < 0 || offset > size || size == 0) {
        return none;
    }
    const QList<int> starts = PieceStarts(text, unit, lineStarts);
    const auto end = [&starts, size](qsizetype index) {
        return index + 1 < starts.size() ? starts.at(index + 1) : size;
    };
    // The piece holding `offset`; the end of the text belongs to the last.
    qsizetype index = std::upper_bound(starts.cbegin(), starts.cend(), std::min(offset, size - 1)) -
                      starts.cbegin() - 1;
    if (side == SpanSide::At && unit == QAccessible::CharBoundary && offset == size) {
        return TextSpan{size, size};
    }
    if (side == SpanSide::Before) {
        if (unit == QAccessible::CharBoundary && offset == size) {
            return TextSpan{size - 1, size};
        }
        --index;
    } else if (side == SpanSide::After) {
        ++index;
    }
    if (index < 0 || index >= starts.size()) {
        return none;
    }
    return TextSpan{starts.at(index), end(index)};
}

} // namespace uutama
