// The pieces of text the window's accessible interfaces give screen readers:
// each unit at, before and after an offset, the ends of the text included,
// where Qt 6.4's own answer loops forever (the sentence at the end).
#include "uutama/textspans.h"

using namespace uutama;

#include <QTest>

// Registering both enums as metatypes lets QTest data columns and QFETCH carry them; without it,
// addColumn for these two types does not compile.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)
Q_DECLARE_METATYPE(SpanSide)

class TextSpansTest : public QObject
{
    Q_OBJECT

private slots:
    // Data-driven pair: pieces_data builds named rows of text, line starts, unit, side, offset and
    // expected piece, and QTest runs pieces once per row.
    void pieces_data();
    void pieces();
    // Sweeps every unit, side and offset over a few texts and checks only that each span is well
    // formed and on the right side of the offset.
    void everyRequestEnds();
};

namespace {

// The result as the label shows it, and the entry holding 1234567.
const QString Result = QStringLiteral("Nominal :\n1.234.567\n\nTerbilang :\nSatu Juta Dua ");
// Seven digits on one line, so its only line start is 0 and its end offset is 7.
const QString Entry = QStringLiteral("1234567");

} // namespace

void TextSpansTest::pieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("lineStarts");
    QTest::addColumn<QAccessible::TextBoundaryType>("unit");
    QTest::addColumn<SpanSide>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("piece");

    using A = QAccessible;
    // The result is 47 characters: "Nominal :\n" 10, "1.234.567\n" 10, "\n" 1, "Terbilang :\n" 12,
    // "Satu Juta Dua " 14.
    const int end = static_cast<int>(Result.size());
    // Line starts from those lengths: 0, 10, 20 (the nominal's line ends at 20), 21 (the blank
    // line is one character), 33 (after the 12 of "Terbilang :\n").
    const QList<int> resultLines{0, 10, 20, 21, 33};
    const QList<int> oneLine{0};
    // clang-format off
    QTest::newRow("entry, its line at the end") << Entry << oneLine << A::LineBoundary << SpanSide::At << 7 << Entry;
    // Offset 6 sits inside the single line, offset 7 (the row above) just past its last character;
    // both must give the whole entry.
    QTest::newRow("entry, its line before the end") << Entry << oneLine << A::LineBoundary << SpanSide::At << 6 << Entry;
    QTest::newRow("entry, sentence at the end") << Entry << oneLine << A::SentenceBoundary << SpanSide::At << 7 << Entry;
    QTest::newRow("entry, word at the end") << Entry << oneLine << A::WordBoundary << SpanSide::At << 7 << Entry;
    // At offset 7 no character follows, so the piece is empty, while the row below asks Before and
    // gets the last digit "7".
    QTest::newRow("entry, character at the end") << Entry << oneLine << A::CharBoundary << SpanSide::At << 7 << QString();
    QTest::newRow("entry, character before the end") << Entry << oneLine << A::CharBoundary << SpanSide::Before << 7 << QStringLiteral("7");
    QTest::newRow("entry, no line after") << Entry << oneLine << A::LineBoundary << SpanSide::After << 3 << QString();
    QTest::newRow("entry, whole text") << Entry << oneLine << A::NoBoundary << SpanSide::At << 3 << Entry;
    // Empty text: any unit must give a zero-length span, not a piece or a loop.
    QTest::newRow("empty text") << QString() << oneLine << A::SentenceBoundary << SpanSide::At << 0 << QString();
    // Offsets outside 0..7 on either side give no piece; pieces() then only checks that the span
    // has no length.
    QTest::newRow("offset past the end") << Entry << oneLine << A::WordBoundary << SpanSide::At << 8 << QString();
    QTest::newRow("negative offset") << Entry << oneLine << A::WordBoundary << SpanSide::At << -1 << QString();
    QTest::newRow("result, first line") << Result << resultLines << A::LineBoundary << SpanSide::At << 0 << QStringLiteral("Nominal :\n");
    // Offset 14 falls in 10..20, so the line is "1.234.567\n".
    QTest::newRow("result, the nominal's line") << Result << resultLines << A::LineBoundary << SpanSide::At << 14 << QStringLiteral("1.234.567\n");
    // Offset 20 is the start of the one-character blank line at 20..21.
    QTest::newRow("result, the blank line") << Result << resultLines << A::LineBoundary << SpanSide::At << 20 << QStringLiteral("\n");
    // end is 47, past the last character; the last line starts at 33 and runs to 47.
    QTest::newRow("result, last line at the end") << Result << resultLines << A::LineBoundary << SpanSide::At << end << QStringLiteral("Satu Juta Dua ");
    // Offset 40 lies in the last line (33..47); the line before it is 21..33.
    QTest::newRow("result, line before the last") << Result << resultLines << A::LineBoundary << SpanSide::Before << 40 << QStringLiteral("Terbilang :\n");
    // Offset 3 lies in the first line (0..10); the line after it is 10..20.
    QTest::newRow("result, line after the first") << Result << resultLines << A::LineBoundary << SpanSide::After << 3 << QStringLiteral("1.234.567\n");
    QTest::newRow("result, sentence at the end") << Result << resultLines << A::SentenceBoundary << SpanSide::At << end << QStringLiteral("Satu Juta Dua ");
    // Offset 12 is inside "1.234.567"; its dots end no sentence, so the sentence runs from 10
    // through both line breaks to 21.
    QTest::newRow("result, a nominal's dots end no sentence") << Result << resultLines << A::SentenceBoundary << SpanSide::At << 12 << QStringLiteral("1.234.567\n\n");
    // After offset 12 the next sentence is 21..33, ending at the line break after "Terbilang :".
    QTest::newRow("result, sentence after a line break") << Result << resultLines << A::SentenceBoundary << SpanSide::After << 12 << QStringLiteral("Terbilang :\n");
    // In "Satu. Dua" the sentence "Dua" is 6..9, after the full stop at 4 and the blank at 5;
    // offset 7 is inside it.
    QTest::newRow("sentence after a full stop and blank") << QStringLiteral("Satu. Dua") << oneLine << A::SentenceBoundary << SpanSide::At << 7 << QStringLiteral("Dua");
    // Before offset 9 (the end) the earlier sentence is 0..6, its trailing blank included.
    QTest::newRow("sentence before the last") << QStringLiteral("Satu. Dua") << oneLine << A::SentenceBoundary << SpanSide::Before << 9 << QStringLiteral("Satu. ");
    // The last line's words: "Satu " 33..38, "Juta " 38..43, "Dua " 43..47; offset 35 is inside
    // the first, and each word keeps its trailing blank.
    QTest::newRow("result, word with its blanks") << Result << resultLines << A::WordBoundary << SpanSide::At << 35 << QStringLiteral("Satu ");
    QTest::newRow("result, word at the end") << Result << resultLines << A::WordBoundary << SpanSide::At << end << QStringLiteral("Dua ");
    // Offset 40 is in "Juta " (38..43), so the word before it is "Satu " at 33..38.
    QTest::newRow("result, word before") << Result << resultLines << A::WordBoundary << SpanSide::Before << 40 << QStringLiteral("Satu ");
    // Offset 2 is inside "Nominal", the first word, so nothing lies before it.
    QTest::newRow("result, no word before the first") << Result << resultLines << A::WordBoundary << SpanSide::Before << 2 << QString();
    QTest::newRow("result, paragraph at the end") << Result << resultLines << A::ParagraphBoundary << SpanSide::At << end << QStringLiteral("Satu Juta Dua ");
    // Offset 20 is the blank line; the expected paragraph is 10..21, the nominal with both line
    // breaks.
    QTest::newRow("result, paragraph holding a blank line") << Result << resultLines << A::ParagraphBoundary << SpanSide::At << 20 << QStringLiteral("1.234.567\n\n");
    // clang-format on
}

void TextSpansTest::pieces()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, lineStarts);
    QFETCH(QAccessible::TextBoundaryType, unit);
    QFETCH(SpanSide, side);
    QFETCH(int, offset);
    QFETCH(QString, piece);

    // The span is a pair of offsets into text; the expected piece is compared as the substring it
    // selects.
    const TextSpan span = TextSpanAround(text, unit, side, offset, lineStarts);
    // An empty expected piece accepts any zero-length span, wherever it sits, so rows for missing
    // pieces need not say where the span points.
    if (piece.isEmpty()) {
        // Nothing there: no piece, or one of no length at the offset.
        QVERIFY2(span.start == span.end, qPrintable(QString::number(span.start)));
        return;
    }
    // mid takes a length, so the span's end minus its start; for "1.234.567\n" the span must be
    // 10..20.
    QCOMPARE(text.mid(span.start, span.end - span.start), piece);
}

void TextSpansTest::everyRequestEnds()
{
    // Every unit, side and offset of the texts a screen reader meets gives a
    // piece inside the text that holds the offset, or lies next to it.
    const QList<QAccessible::TextBoundaryType> units{
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    // Besides the result and the entry: one digit, a text of only blanks, punctuation and line
    // breaks, and a lone line break, where a unit may find no boundary at all.
    const QStringList texts{Result, Entry, QStringLiteral("0"), QStringLiteral("  . \n\n?! "),
                            QStringLiteral("\n")};
    for (const QString &text : texts) {
        const int size = static_cast<int>(text.size());
        for (const QAccessible::TextBoundaryType unit : units) {
            for (const SpanSide side : {SpanSide::Before, SpanSide::At, SpanSide::After}) {
                // Offsets run to size inclusive, since the end of the text is itself an offset
                // readers ask about.
                for (int offset = 0; offset <= size; ++offset) {
                    // Every text gets the single line start 0, so the result is treated here as
                    // one line.
                    const TextSpan span = TextSpanAround(text, unit, side, offset, {0});
                    // A start of -1 means no piece at all; only spans that exist are checked.
                    if (span.start == -1) {
                        continue;
                    }
                    // Whatever the unit, the span lies within 0..size and never runs backwards.
                    QVERIFY(span.start >= 0 && span.start <= span.end && span.end <= size);
                    if (side == SpanSide::Before) {
                        // A piece before the offset ends at or before it; at offset 0 the bound is
                        // 1, so the end may reach one character past the offset there.
                        QVERIFY(span.end <= std::max(offset, 1));
                    } else if (side == SpanSide::After) {
                        // A piece after the offset starts at or after it.
                        QVERIFY(span.start >= offset);
                    }
                }
            }
        }
    }
}

// Builds main without an application object; these checks touch only strings and spans, no
// widgets.
QTEST_APPLESS_MAIN(TextSpansTest)
#include "textspans_test.moc"
