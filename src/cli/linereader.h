// Standard input cut into lines, chunk by chunk: CR, LF and CR LF each end a
// line, wherever the chunks are cut; a UTF-8 byte order mark at the very
// start is skipped; a line of any length costs bounded memory. Pure: the
// caller reads and feeds the chunks.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace cli {

// One line as the reader hands it on. A line that fits is handed on whole.
// Of a longer one the reader keeps what an amount can be: its leading blanks
// are counted, not kept; a long run of leading zeros is shortened; the rest
// is kept up to KeptBytes, and past that only the first byte that is not a
// blank is remembered.
struct Line
{
    // Longest part of a line's content that is kept. No amount is this long
    // once its leading zeros are dropped.
    static constexpr std::size_t KeptBytes = 4096;

    // Leading zeros of a long line are dropped down to this many, which keeps
    // a run of zeros a run of more than three digits (never a first group).
    static constexpr std::size_t KeptLeadingZeros = 4;

    std::string_view text;          // the line, or the part of it that was kept
    unsigned long long number = 0;  // 1-based
    std::size_t leadingBlanks = 0;  // blanks before `text`, not kept
    std::size_t droppedAt = 0;      // where in `text` leading zeros were dropped ...
    std::size_t droppedZeros = 0;   // ... and how many
    std::size_t beyondPosition = 0; // the first non-blank character past `text`:
    std::string beyondCharacter;    // its 1-based byte in the line (0: none), and it

    /// Whether the line went on past what was kept with more than blanks.
    bool truncated() const { return beyondPosition != 0; }

    /// A 1-based position in `text` as a position in the line, both in
    /// characters (the blanks and zeros not kept are one byte each); 0 stays 0.
    std::size_t linePosition(std::size_t textPosition) const
    {
        if (textPosition == 0) {
            return 0;
        }
        return leadingBlanks + textPosition + (textPosition > droppedAt ? droppedZeros : 0);
    }
};

class LineReader
{
public:
    using Sink = std::function<void(const Line &)>;

    /// Hands every line to `sink`, in order, as soon as its end is fed.
    explicit LineReader(Sink sink);

    /// Takes the next chunk of input, of any size (also empty).
    void feed(std::string_view chunk);

    /// Ends the input: a last line without its line end is still a line, and
    /// so is a start of a byte order mark that the input ended in.
    void finish();

private:
    void feedLines(std::string_view data);
    void keep(std::string_view piece);
    bool dropLeadingZeros();
    void noteBeyondKept(std::string_view piece);
    void endKeptLine();

    Sink sink_;
    std::size_t markBytesSeen_ = 0;
    bool afterCarriageReturn_ = false;
    unsigned long long lineNumber_ = 0;
    std::string kept_;
    std::size_t pendingBytes_ = 0; // bytes of the line so far, kept or not
    Line keptLine_;                // the counts of the line being kept
};

} // namespace cli
