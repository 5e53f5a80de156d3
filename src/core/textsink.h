// The one output of the core's words and nominals: a writer that counts the
// whole text the way snprintf does, stores what fits in the caller's memory
// and applies the letter case as it stores. Inside the core only.
#pragma once

#include "core/amount.h"
#include "core/text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace terbilang::detail {

// Text written the way snprintf writes: the whole text is counted, the bytes
// that fit in the `capacity` at `out` are stored, and the letter case is
// applied as they are. The one output of the words and the nominal, whether
// into a std::string or into a caller's buffer.
class TextSink
{
public:
    TextSink(char *out, std::size_t capacity, LetterCase letterCase = LetterCase::Title)
        : out_(out), capacity_(capacity), letterCase_(letterCase)
    {}

    // The size of the whole text so far, stored or not.
    std::size_t size() const { return size_; }

    // Where the next `bytes` bytes would be stored, when they all fit; null
    // when not. A piece written there is appended without a copy.
    char *room(std::size_t bytes) const
    {
        return size_ <= capacity_ && capacity_ - size_ >= bytes ? out_ + size_ : nullptr;
    }

    void append(std::string_view piece)
    {
        if (size_ < capacity_ && !piece.empty()) {
            const std::size_t stored = std::min(piece.size(), capacity_ - size_);
            if (letterCase_ != LetterCase::Title) {
                storeInCase(piece, stored);
            } else if (out_ + size_ != piece.data()) { // not written in place at room()
                std::memcpy(out_ + size_, piece.data(), stored);
            }
        }
        size_ += piece.size();
    }

    // Appends a word or words, after one space unless they are the first.
    void appendWords(std::string_view words)
    {
        if (words.empty()) {
            return;
        }
        if (size_ > 0) {
            append(" ");
        }
        append(words);
    }

private:
    // Stores the first `stored` bytes of `piece` in the letter case; one copy
    // of these loops, however many places append.
    [[gnu::noinline]] void storeInCase(std::string_view piece, std::size_t stored)
    {
        char *dest = out_ + size_;
        const char first = piece.front(); // before an in-place piece is changed
        const auto end = piece.begin() + stored;
        if (letterCase_ == LetterCase::Upper) {
            std::transform(piece.begin(), end, dest, ToUpper);
            return;
        }
        std::transform(piece.begin(), end, dest, ToLower);
        if (letterCase_ == LetterCase::Sentence && size_ == 0) {
            *dest = first; // only the very first letter capitalised
        }
    }

    char *out_;
    std::size_t capacity_;
    LetterCase letterCase_;
    std::size_t size_ = 0;
};

} // namespace terbilang::detail
