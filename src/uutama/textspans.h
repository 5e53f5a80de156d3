// The pieces of a text a screen reader asks for: the character, word,
// sentence, paragraph or line at, before or after an offset. The window's
// accessible text interfaces answer with these instead of Qt 6.4's own,
// which loops forever when asked for the sentence at the end of a text.
#pragma once

#include <QAccessible>
#include <QList>
#include <QStringView>

namespace uutama {

/// A piece of a text: its first offset and the offset just past its end.
struct TextSpan
{
    int start = 0;
    int end = 0;
    bool operator==(const TextSpan &other) const
    {
        return start == other.start && end == other.end;
    }
};

/// Which piece relative to the offset: the one holding it, the one before
/// it, or the one after it.
enum class SpanSide { At, Before, After };

/// The piece of `unit` on `side` of `offset` in `text`; {-1, -1} where there
/// is none (an offset outside the text, nothing before the first piece or
/// after the last). `lineStarts` are the offsets where the shown lines begin,
/// ascending from 0. A word runs from its first letter to the next word's,
/// a sentence ends after ".", "!" or "?" followed by a blank or at a line
/// break, a paragraph at a line break. At the end of the text the last piece
/// is the one "at" it, except for a character.
/// TextSpanAround(u"Satu Dua", WordBoundary, SpanSide::At, 8, {0}) == {5, 8}.
TextSpan TextSpanAround(QStringView text, QAccessible::TextBoundaryType unit, SpanSide side,
                        int offset, const QList<int> &lineStarts);

} // namespace uutama
