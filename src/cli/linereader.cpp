// Standard input cut into lines: LineReader.
#include "cli/linereader.h"

#include "core/text.h"

#include <algorithm>
#include <utility>

namespace cli {

namespace {

// The UTF-8 byte order mark that spreadsheet exports put before their first
// line; skipped at the very start of input only.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

LineReader::LineReader(Sink sink) : sink_(std::move(sink))
{
    kept_.reserve(Line::KeptBytes);
}

void LineReader::feed(std::string_view data)
{
    // Matches the byte order mark across chunks of any size; what turns out
    // not to be one is input.
    while (markBytesSeen_ < ByteOrderMark.size() && !data.empty()) {
        if (data.front() != ByteOrderMark[markBytesSeen_]) {
            const std::size_t seen = markBytesSeen_;
            markBytesSeen_ = ByteOrderMark.size() + 1; // settled: no mark
            feedLines(ByteOrderMark.substr(0, seen));
            break;
        }
        ++markBytesSeen_;
        data.remove_prefix(1);
    }
    if (markBytesSeen_ >= ByteOrderMark.size()) {
        feedLines(data);
    }
}

void LineReader::finish()
{
    if (markBytesSeen_ < ByteOrderMark.size()) {
        const std::size_t seen = markBytesSeen_;
        markBytesSeen_ = ByteOrderMark.size() + 1;
        feedLines(ByteOrderMark.substr(0, seen)); // a short input like "\xEF"
    }
    if (pendingBytes_ > 0) {
        endKeptLine();
    }
}

void LineReader::feedLines(std::string_view data)
{
    while (!data.empty()) {
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (data.front() == '\n') {
                data.remove_prefix(1); // the LF of a CR LF
                continue;
            }
        }
        const auto end = data.find_first_of("\r\n");
        const std::string_view piece = data.substr(0, end);
        if (pendingBytes_ == 0 && end != std::string_view::npos &&
            piece.size() <= Line::KeptBytes) {
            Line line; // the whole line is in the chunk
            line.text = piece;
            line.number = ++lineNumber_;
            sink_(line);
        } else {
            keep(piece);
            if (end != std::string_view::npos) {
                endKeptLine();
            }
        }
        if (end == std::string_view::npos) {
            return;
        }
        afterCarriageReturn_ = data[end] == '\r';
        data.remove_prefix(end + 1);
    }
}

// Keeps a piece of a line that is not whole in one chunk: its leading blanks
// are counted, not kept; the content is kept up to KeptBytes.
void LineReader::keep(std::string_view piece)
{
    pendingBytes_ += piece.size();
    if (kept_.empty()) {
        const std::size_t blanks = std::min(piece.find_first_not_of(" \t"), piece.size());
        keptLine_.leadingBlanks += blanks;
        piece.remove_prefix(blanks);
    }
    while (!piece.empty()) {
        const std::size_t room = Line::KeptBytes - kept_.size();
        if (room == 0 && !dropLeadingZeros()) {
            noteBeyondKept(piece);
            return;
        }
        const std::size_t taken = std::min(room, piece.size());
        kept_.append(piece.substr(0, taken));
        piece.remove_prefix(taken);
    }
}

// Drops the leading zeros of a full kept line down to KeptLeadingZeros,
// remembering how many went where. False when there are none to drop.
bool LineReader::dropLeadingZeros()
{
    const std::size_t first = kept_.find_first_of("0123456789");
    if (first == std::string::npos || first > 8 || kept_[first] != '0') {
        return false; // only a sign and "Rp. " can stand before the number
    }
    const std::size_t end = std::min(kept_.find_first_not_of('0', first), kept_.size());
    if (end - first <= Line::KeptLeadingZeros) {
        return false;
    }
    const std::size_t at = first + Line::KeptLeadingZeros;
    keptLine_.droppedAt = at;
    keptLine_.droppedZeros += end - at;
    kept_.erase(at, end - at);
    return true;
}

// Remembers the first non-blank character past the kept part of the line:
// its position, and up to the longest UTF-8 character's bytes from there on,
// also from later pieces; endKeptLine() cuts them to the character.
void LineReader::noteBeyondKept(std::string_view piece)
{
    constexpr std::size_t LongestCharacter = 4;
    std::string &character = keptLine_.beyondCharacter;
    if (keptLine_.beyondPosition == 0) {
        const std::size_t content = piece.find_first_not_of(" \t");
        if (content == std::string_view::npos) {
            return;
        }
        keptLine_.beyondPosition = pendingBytes_ - piece.size() + content + 1;
        piece.remove_prefix(content);
    }
    if (character.size() < LongestCharacter) {
        character.append(piece.substr(0, LongestCharacter - character.size()));
    }
}

void LineReader::endKeptLine()
{
    std::string &character = keptLine_.beyondCharacter;
    character.resize(terbilang::CharacterSize(character));
    keptLine_.text = kept_;
    keptLine_.number = ++lineNumber_;
    sink_(keptLine_);
    kept_.clear();
    pendingBytes_ = 0;
    keptLine_ = Line();
}

} // namespace cli
