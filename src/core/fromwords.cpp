#include "core/fromwords.h"

#include "core/terbilang.h"
#include "core/text.h"

#include <array>

namespace terbilang {

namespace {

// What a word of a number does in it.
enum class Kind {
    End,     // no more words
    Unknown, // no word of a number
    Digit,   // "Nol" to "Sembilan": value 0..9
    Sepuluh, // 10
    Sebelas, // 11
    Belas,   // after a digit 2..9: 12..19
    Puluh,   // after a digit 2..9: tens
    Ratus,   // after a digit 1..9: hundreds
    Seratus, // 100
    Seribu,  // one thousand, a group with its scale
    Scale,   // "Ribu" .. "Desiliun": value 1..11, the group's position
    Koma,
    Minus,
    Rupiah,
    Sen,
};

struct Word
{
    Kind kind = Kind::End;
    unsigned value = 0;
    std::size_t start = 0; // byte offset in the text
    std::string_view text;
};

// The longest word of a number: "Kuadriliun", "Kuintiliun", "Sekstiliun".
constexpr std::size_t LongestWord = 10;

// The most of an unknown word a message quotes.
constexpr std::size_t QuotedBytes = 40;

// What `text` means as a word of a number, in any letter case.
Word Classify(std::string_view text)
{
    if (text.size() > LongestWord) {
        return {Kind::Unknown, 0, 0, {}};
    }
    struct Entry
    {
        std::string_view word;
        Kind kind;
        unsigned value;
    };
    static const auto Table = [] {
        std::array<Entry, 36> table{};
        std::size_t n = 0;
        table[n++] = {ZeroWord, Kind::Digit, 0};
        for (unsigned v = 1; v <= 9; ++v) {
            table[n++] = {OnesWords[v], Kind::Digit, v};
        }
        table[n++] = {OnesWords[10], Kind::Sepuluh, 10};
        table[n++] = {OnesWords[11], Kind::Sebelas, 11};
        table[n++] = {TeensWord, Kind::Belas, 0};
        table[n++] = {TensWord, Kind::Puluh, 0};
        table[n++] = {HundredsWord, Kind::Ratus, 0};
        table[n++] = {OneHundredWord, Kind::Seratus, 100};
        table[n++] = {OneThousandWord, Kind::Seribu, 1};
        for (unsigned k = 1; k < ScaleWords.size(); ++k) {
            table[n++] = {ScaleWords[k], Kind::Scale, k};
        }
        table[n++] = {StandardBillionWord, Kind::Scale, 3}; // beside "Milyar"
        table[n++] = {CommaWord, Kind::Koma, 0};
        table[n++] = {MinusWord, Kind::Minus, 0};
        table[n++] = {RupiahWord, Kind::Rupiah, 0};
        table[n++] = {SenWord, Kind::Sen, 0};
        return table;
    }();
    for (const Entry &entry : Table) {
        if (EqualIgnoringCase(text, entry.word)) {
            return {entry.kind, entry.value, 0, {}};
        }
    }
    return {Kind::Unknown, 0, 0, {}};
}

// A left-to-right reader of an amount's words that stops at the first fault.
class WordsReader
{
public:
    explicit WordsReader(std::string_view text) : text_(text) {}

    AmountParse read() && // once, on a reader made for it: the result is moved out
    {
        word_ = WordAt(0);
        if (word_.kind == Kind::End) {
            return fail(AmountProblem::Empty, AmountExpectation::Nothing);
        }
        if (word_.kind == Kind::Minus) {
            amount_.negative = true;
            take();
        }
        if (!readNumber(amount_.whole) || !readEnding()) {
            return std::move(result_);
        }
        if (word_.kind != Kind::End) {
            misplaced();
            return std::move(result_);
        }
        result_.amount = std::move(amount_);
        return std::move(result_);
    }

private:
    // The word at byte `at` or after the blanks there.
    Word WordAt(std::size_t at) const
    {
        for (std::size_t blank; at < text_.size(); at += blank) {
            blank = text_[at] == '\t' || text_[at] == '\n' || text_[at] == '\r'
                        ? 1
                        : SpaceSize(text_.substr(at));
            if (blank == 0) {
                break;
            }
        }
        std::size_t end = at;
        while (end < text_.size() && !IsBlank(text_[end]) && text_[end] != '\n' &&
               text_[end] != '\r' && SpaceSize(text_.substr(end)) == 0) {
            ++end;
        }
        if (end == at) {
            return {Kind::End, 0, at, {}};
        }
        Word word = Classify(text_.substr(at, end - at));
        word.start = at;
        word.text = text_.substr(at, end - at);
        return word;
    }

    Word peek() const { return WordAt(word_.start + word_.text.size()); }
    void take() { word_ = peek(); }

    bool startsGroup() const
    {
        switch (word_.kind) {
        case Kind::Digit:
            return word_.value > 0;
        case Kind::Sepuluh:
        case Kind::Sebelas:
        case Kind::Seratus:
        case Kind::Seribu:
            return true;
        default:
            return false;
        }
    }

    // Reads "Nol" or groups with falling scales into significant digits.
    bool readNumber(std::string &digits)
    {
        if (word_.kind == Kind::Digit && word_.value == 0) {
            digits = "0";
            take();
            return true;
        }
        if (!startsGroup()) {
            return word_.kind == Kind::End ? ended(AmountExpectation::NumberWord) : misplaced();
        }
        std::array<unsigned, ScaleWords.size()> groups{};
        std::size_t above = groups.size(); // every scale so far is below this
        while (above > 0 && startsGroup()) {
            unsigned value = 0;
            std::size_t scale = 0;
            if (word_.kind == Kind::Seribu) {
                value = 1;
                scale = 1;
            } else if (!readGroup(value)) {
                return false;
            } else if (word_.kind == Kind::Scale) {
                scale = word_.value;
            }
            if (scale >= above) {
                return misplaced();
            }
            if (scale > 0) {
                take();
            }
            groups[scale] = value;
            above = scale;
        }
        digits.clear();
        for (std::size_t k = groups.size(); k-- > 0;) {
            if (digits.empty() && groups[k] == 0) {
                continue;
            }
            const unsigned v = groups[k];
            const char group[3] = {static_cast<char>('0' + v / 100),
                                   static_cast<char>('0' + v / 10 % 10),
                                   static_cast<char>('0' + v % 10)};
            digits.append(group, 3);
        }
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        return true;
    }

    // Reads the words of a group value 1..999.
    bool readGroup(unsigned &value)
    {
        if (word_.kind == Kind::Seratus) {
            value = 100;
            take();
        } else if (word_.kind == Kind::Digit && peek().kind == Kind::Ratus) {
            value = word_.value * 100; // "Dua Ratus", also "Satu Ratus"
            take();
            take();
        }
        if (word_.kind == Kind::Sepuluh || word_.kind == Kind::Sebelas) {
            value += word_.value;
            take();
        } else if (word_.kind == Kind::Digit && word_.value > 0) {
            const unsigned digit = word_.value;
            const Kind next = peek().kind;
            if (next == Kind::Belas || next == Kind::Puluh) {
                take();
                if (digit == 1) {
                    return misplaced(); // "Sebelas", "Sepuluh"
                }
                take();
                value += next == Kind::Belas ? 10 + digit : 10 * digit;
                if (next == Kind::Puluh && word_.kind == Kind::Digit && word_.value > 0) {
                    value += word_.value;
                    take();
                }
            } else {
                value += digit;
                take();
            }
        }
        return value > 0 || misplaced();
    }

    // Reads what may follow the number: decimals, or rupiah and sen.
    bool readEnding()
    {
        switch (word_.kind) {
        case Kind::Koma:
            take();
            return readDecimalWords();
        case Kind::Rupiah:
            amount_.rupiahSign = true;
            take();
            if (word_.kind == Kind::End) {
                return true;
            }
            if (!readNumber(amount_.decimals)) {
                return false;
            }
            return readSen(amount_.decimals);
        case Kind::Sen:
            // Only sen: the number read was the sen.
            amount_.decimals = std::move(amount_.whole);
            amount_.whole = "0";
            return readSen(amount_.decimals);
        default:
            return true;
        }
    }

    // Checks the "Sen" after a number of sen, which become two decimals.
    bool readSen(std::string &sen)
    {
        if (word_.kind != Kind::Sen) {
            return word_.kind == Kind::End ? ended(AmountExpectation::SenWord) : misplaced();
        }
        if (sen.size() > MaxSenDigits) {
            return misplaced(); // sen are 0 to 99
        }
        sen.insert(0, MaxSenDigits - sen.size(), '0');
        amount_.rupiahSign = true;
        take();
        return true;
    }

    bool readDecimalWords()
    {
        if (word_.kind != Kind::Digit) {
            return word_.kind == Kind::End ? ended(AmountExpectation::DigitWord) : misplaced();
        }
        while (word_.kind == Kind::Digit) {
            if (amount_.decimals.size() == MaxDecimals) {
                fail(AmountProblem::TooManyDecimals, AmountExpectation::Nothing);
                return false;
            }
            amount_.decimals.push_back(static_cast<char>('0' + word_.value));
            take();
        }
        return true;
    }

    // The current word cannot stand here, or is no word of a number.
    bool misplaced()
    {
        fail(word_.kind == Kind::Unknown ? AmountProblem::UnknownWord
                                         : AmountProblem::MisplacedWord,
             AmountExpectation::Nothing);
        return false;
    }

    bool ended(AmountExpectation expected)
    {
        fail(AmountProblem::EndsTooEarly, expected);
        return false;
    }

    const AmountParse &fail(AmountProblem problem, AmountExpectation expected)
    {
        result_.problem = problem;
        result_.position = CharacterCount(text_.substr(0, word_.start)) + 1;
        std::string_view quoted = word_.text.substr(0, QuotedBytes);
        // Cut before a character, not inside one.
        while (!quoted.empty() && quoted.size() < word_.text.size() &&
               (static_cast<unsigned char>(word_.text[quoted.size()]) & 0xC0) == 0x80) {
            quoted.remove_suffix(1);
        }
        result_.found = std::string(quoted);
        if (quoted.size() < word_.text.size()) {
            result_.found += "\xE2\x80\xA6"; // "…"
        }
        result_.expected = expected;
        return result_;
    }

    std::string_view text_;
    Word word_;
    Amount amount_;
    AmountParse result_;
};

std::string_view WithoutTrailingZeros(std::string_view digits)
{
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
    }
    return digits;
}

} // namespace

AmountParse ParseWords(std::string_view words)
{
    return WordsReader(words).read();
}

bool SameValue(const Amount &a, const Amount &b)
{
    const std::string_view wholeA = WithoutLeadingZeros(a.whole);
    const std::string_view decimalsA = WithoutTrailingZeros(a.decimals);
    const bool zero = wholeA.empty() && decimalsA.empty();
    return wholeA == WithoutLeadingZeros(b.whole) &&
           decimalsA == WithoutTrailingZeros(b.decimals) && (zero || a.negative == b.negative);
}

} // namespace terbilang
