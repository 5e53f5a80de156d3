#include "core/amount.h"

#include "core/terbilang.h"
#include "core/text.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace terbilang {

static_assert(sizeof AmountDigits::whole == MaxDigits);

const std::array<std::string_view, 5> AmountVocabulary = {
    "Koma",   // before the decimals
    "Minus",  // before a negative amount
    "Rupiah", // after the whole part in rupiah
    "Sen",    // after the sen in rupiah
    "Miliar", // 10^9 in the standard spelling
};

namespace {

// The minus signs: "-" and U+2212 MINUS SIGN.
constexpr std::string_view MinusSigns[] = {"-", "\xE2\x88\x92"};

// What may close ",-": the hyphen-minus, an en dash and an em dash.
constexpr std::string_view Dashes[] = {"-", "\xE2\x80\x93", "\xE2\x80\x94"};

// What each hint adds to a message, after "; ".
constexpr std::string_view HintText(AmountHint hint)
{
    switch (hint) {
    case AmountHint::None:
        return "";
    case AmountHint::DotsForThousands:
        return "dalam bahasa Indonesia ribuan dipisah titik dan desimal dengan koma, "
               "misalnya 1.234.567,89";
    case AmountHint::MinusWithDash:
        return "minus ditulis dengan '-', misalnya -1.000";
    }
    return "";
}

// What an ordinal starts with ("Kedua", "Ke-2"), and the ordinal of one that
// Ordinal::Pertama says.
constexpr std::string_view OrdinalPrefix = "Ke";
constexpr std::string_view FirstOrdinal = "Pertama";

// The spelling of 10^9 the dictionary has, and the one the window uses.
constexpr std::string_view StandardBillion = "Miliar";
constexpr std::string_view CommonBillion = "Milyar";

// What each expectation says in a message, after "diharapkan ".
constexpr std::string_view ExpectationText(AmountExpectation expected)
{
    switch (expected) {
    case AmountExpectation::Nothing:
        return "";
    case AmountExpectation::Number:
        return "angka";
    case AmountExpectation::DigitOrGrouping:
        return "angka, pemisah ribuan, koma atau akhir";
    case AmountExpectation::DigitCommaOrEnd:
        return "angka, koma atau akhir";
    case AmountExpectation::GroupDigit:
        return "angka kelompok ribuan (tiga angka setelah pemisah)";
    case AmountExpectation::SeparatorCommaOrEnd:
        return "pemisah ribuan yang sama, koma atau akhir";
    case AmountExpectation::DecimalOrDash:
        return "angka desimal atau '-'";
    case AmountExpectation::DecimalOrEnd:
        return "angka desimal atau akhir";
    case AmountExpectation::End:
        return "akhir";
    case AmountExpectation::WholeFromOne:
        return "bilangan bulat mulai dari 1";
    case AmountExpectation::NumberWord:
        return "kata bilangan";
    case AmountExpectation::DigitWord:
        return "kata angka Nol sampai Sembilan";
    case AmountExpectation::SenWord:
        return "kata Sen";
    }
    return "";
}

// A left-to-right reader of one amount text that stops at the first fault.
// It moves over bytes; positions in messages count characters.
class AmountReader
{
public:
    // Reads into `digits`, setting every field that tells the amount.
    AmountReader(std::string_view text, const SpellOptions &options, AmountDigits &digits)
        : text_(text), options_(options), digits_(digits)
    {
        digits_.negative = digits_.rupiahSign = digits_.dashEnding = false;
        digits_.wholeSize = digits_.decimalsSize = 0;
    }

    // Reads the text once; false at the first fault, which problem() holds.
    bool read()
    {
        skipBlanks();
        if (at_ == text_.size()) {
            return failHere(AmountProblem::Empty, AmountExpectation::Nothing);
        }
        const bool signFirst = takeMinus();
        takeCurrencySign();
        if (!signFirst) {
            takeMinus();
        }
        if (digits_.negative && ordinal()) {
            at_ = minusAt_;
            return failHere(AmountProblem::NotAnOrdinal, AmountExpectation::WholeFromOne);
        }
        if (!readWhole() || !readDecimals()) {
            return false;
        }
        const std::size_t end = at_;
        skipBlanks();
        if (at_ < text_.size()) {
            return failHere(AmountProblem::Unexpected, at_ == end ? next_ : AmountExpectation::End);
        }
        if (digits_.wholeSize == 0) {
            if (ordinal()) {
                at_ = numberAt_; // there is no zeroth
                return failHere(AmountProblem::NotAnOrdinal, AmountExpectation::WholeFromOne);
            }
            digits_.whole[digits_.wholeSize++] = '0';
        }
        if (options_.strict && commaMayGroupThousands()) {
            at_ = commaAt_;
            return failHere(AmountProblem::CommaMayGroupThousands, AmountExpectation::Nothing);
        }
        return true;
    }

    // The first fault found by read(), moved out.
    AmountParse problem() && { return std::move(result_); }

private:
    bool ordinal() const { return options_.ordinal != Ordinal::None; }
    bool more() const { return at_ < text_.size(); }
    bool digitHere() const { return more() && IsDigit(text_[at_]); }
    bool startsHere(std::string_view piece) const
    {
        return text_.substr(at_, piece.size()) == piece;
    }

    // The size of the space at `at` (SpaceSize()); 0 for none.
    std::size_t spaceAt(std::size_t at) const { return SpaceSize(text_.substr(at)); }

    // A space followed by a digit: a separator of Indonesian groups.
    bool spaceBeforeDigit() const
    {
        const std::size_t space = spaceAt(at_);
        return space > 0 && at_ + space < text_.size() && IsDigit(text_[at_ + space]);
    }

    // Blanks around the amount: spaces, tabs and line breaks, as a cell or a
    // pasted line may end with one.
    void skipBlanks()
    {
        while (more()) {
            const char here = text_[at_];
            const bool control = here == '\t' || here == '\n' || here == '\r';
            const std::size_t space = control ? 1 : spaceAt(at_);
            if (space == 0) {
                return;
            }
            at_ += space;
        }
    }

    bool takeMinus()
    {
        for (const std::string_view minus : MinusSigns) {
            if (startsHere(minus)) {
                minusAt_ = at_;
                at_ += minus.size();
                digits_.negative = true;
                return true;
            }
        }
        return false;
    }

    // "Rp", "Rp." or "IDR", in any letter case, and at most one space.
    void takeCurrencySign()
    {
        const auto isSign = [this](std::string_view sign) {
            if (text_.size() - at_ < sign.size()) {
                return false;
            }
            for (std::size_t i = 0; i < sign.size(); ++i) {
                if (ToLower(text_[at_ + i]) != sign[i]) {
                    return false;
                }
            }
            return true;
        };
        if (isSign("rp")) {
            at_ += 2;
            if (more() && text_[at_] == '.') {
                ++at_;
            }
        } else if (isSign("idr")) {
            at_ += 3;
        } else {
            return;
        }
        digits_.rupiahSign = true;
        at_ += spaceAt(at_);
    }

    // Records the problem at the current place; always returns false.
    bool failHere(AmountProblem problem, AmountExpectation expected)
    {
        if (problem == AmountProblem::Unexpected && !more()) {
            problem = AmountProblem::EndsTooEarly;
        }
        result_.problem = problem;
        result_.position = CharacterCount(text_.substr(0, at_)) + 1;
        const std::string_view rest = text_.substr(at_);
        result_.found = std::string(rest.substr(0, CharacterSize(rest)));
        result_.expected = expected;
        result_.hint = HintFor(expected);
        return false;
    }

    // Whether the text at the fault looks written in another convention.
    AmountHint HintFor(AmountExpectation expected) const
    {
        const char here = more() ? text_[at_] : '\0';
        if (expected == AmountExpectation::Number && here == '(') {
            return AmountHint::MinusWithDash; // "(1.000)"
        }
        if (expected == AmountExpectation::DecimalOrEnd && (here == ',' || here == '.')) {
            return AmountHint::DotsForThousands; // "1,234,567", "1,234.5"
        }
        if (expected == AmountExpectation::DigitCommaOrEnd && here == '.') {
            return AmountHint::DotsForThousands; // "1500000.50", as bank exports write
        }
        // "1.5", "1.25": a decimal point, not a group of three.
        std::size_t groupStart = at_;
        while (groupStart > 0 && IsDigit(text_[groupStart - 1])) {
            --groupStart;
        }
        if (expected == AmountExpectation::GroupDigit && groupStart > 0 && groupStart < at_ &&
            text_[groupStart - 1] == '.' && (here == '\0' || here == ',' || IsBlank(here))) {
            return AmountHint::DotsForThousands;
        }
        return AmountHint::None;
    }

    // Takes the whole-part digits up to `end`, all digits; false past the
    // digit limit, at the first digit too many.
    bool takeWholeDigits(std::size_t end)
    {
        while (digits_.wholeSize == 0 && at_ < end && text_[at_] == '0') {
            ++at_; // a leading zero says nothing
        }
        const std::size_t room = MaxDigits - digits_.wholeSize;
        if (end - at_ > room) {
            at_ += room;
            return failHere(AmountProblem::TooManyDigits, AmountExpectation::Nothing);
        }
        text_.copy(digits_.whole + digits_.wholeSize, end - at_, at_);
        digits_.wholeSize += end - at_;
        at_ = end;
        return true;
    }

    bool readWhole()
    {
        if (!digitHere()) {
            return failHere(AmountProblem::Unexpected, AmountExpectation::Number);
        }
        numberAt_ = at_;
        const std::size_t start = at_;
        const std::size_t end = at_ + DigitRunSize(text_.substr(at_));
        if (!takeWholeDigits(end)) {
            return false;
        }
        if (at_ - start > 3) {
            // Too long for a first group: bare digits, which end here.
            next_ = AmountExpectation::DigitCommaOrEnd;
            return !(more() && text_[at_] == '.') ||
                   failHere(AmountProblem::Unexpected, AmountExpectation::DigitCommaOrEnd);
        }
        next_ = AmountExpectation::DigitOrGrouping;
        // A "." or a space followed by a digit starts Indonesian grouping;
        // every later group is three digits after the same kind of
        // separator (any space for spaces). A space followed by anything
        // else ends the number.
        const bool dots = more() && text_[at_] == '.';
        if (!dots && !spaceBeforeDigit()) {
            return true;
        }
        next_ = AmountExpectation::SeparatorCommaOrEnd;
        for (;;) {
            if (dots && more() && text_[at_] == '.') {
                ++at_;
            } else if (!dots && spaceBeforeDigit()) {
                at_ += spaceAt(at_);
            } else {
                break;
            }
            for (int i = 0; i < 3; ++i) {
                if (!digitHere()) {
                    return failHere(AmountProblem::Unexpected, AmountExpectation::GroupDigit);
                }
                if (!takeWholeDigits(at_ + 1)) {
                    return false;
                }
            }
        }
        // A fourth digit in a group, or the other separator.
        const bool otherSeparator = dots ? spaceBeforeDigit() : more() && text_[at_] == '.';
        if (digitHere() || otherSeparator) {
            return failHere(AmountProblem::Unexpected, AmountExpectation::SeparatorCommaOrEnd);
        }
        return true;
    }

    // Whether the amount read is written as English writes a thousand or
    // more: one to three digits, not zero-led and without groups, then the
    // comma and exactly three decimals ("1,000", "-12,500").
    bool commaMayGroupThousands() const
    {
        const std::size_t wholeDigits = commaAt_ - numberAt_;
        return digits_.decimalsSize == 3 && !digits_.dashEnding && commaAt_ > numberAt_ &&
               wholeDigits <= 3 && text_[numberAt_] != '0' &&
               DigitRunSize(text_.substr(numberAt_)) == wholeDigits;
    }

    bool readDecimals()
    {
        if (!more() || text_[at_] != ',') {
            return true;
        }
        commaAt_ = at_;
        ++at_;
        for (const std::string_view dash : Dashes) {
            if (startsHere(dash)) {
                at_ += dash.size();
                digits_.dashEnding = true;
                next_ = AmountExpectation::End;
                return true;
            }
        }
        if (!digitHere()) {
            return failHere(AmountProblem::Unexpected, AmountExpectation::DecimalOrDash);
        }
        if (ordinal()) {
            --at_; // the comma: an ordinal has no decimals
            return failHere(AmountProblem::NotAnOrdinal, AmountExpectation::WholeFromOne);
        }
        std::size_t &size = digits_.decimalsSize;
        const std::size_t decimalsAt = at_;
        while (digitHere()) {
            if (options_.rupiah && size == MaxSenDigits) {
                return failOnSen(decimalsAt);
            }
            if (size == MaxDecimals) {
                return failHere(AmountProblem::TooManyDecimals, AmountExpectation::Nothing);
            }
            digits_.decimals[size++] = text_[at_++];
        }
        next_ = AmountExpectation::DecimalOrEnd;
        return true;
    }

    // A third digit of sen at the current place. Three digits after the comma
    // and then another separator are a group of thousands in English
    // ("1,500,000.50"): the separator is the fault, with the hint, as it is
    // without rupiah.
    bool failOnSen(std::size_t decimalsAt)
    {
        const std::size_t after = decimalsAt + DigitRunSize(text_.substr(decimalsAt));
        if (after - decimalsAt == 3 && after < text_.size() &&
            (text_[after] == ',' || text_[after] == '.')) {
            at_ = after;
            return failHere(AmountProblem::Unexpected, AmountExpectation::DecimalOrEnd);
        }
        return failHere(AmountProblem::TooManySen, AmountExpectation::End);
    }

    std::string_view text_;
    const SpellOptions &options_;
    std::size_t at_ = 0;
    std::size_t minusAt_ = 0;  // where the minus sign starts, if any
    std::size_t numberAt_ = 0; // where the whole part's digits start
    std::size_t commaAt_ = 0;  // where the decimal comma is, if any
    AmountDigits &digits_;
    AmountParse result_; // the problem, when there is one
    // What could follow the part read so far, for a fault right after it.
    AmountExpectation next_ = AmountExpectation::End;
};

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

// The parts of an amount that are said and written: a view of an Amount or
// of AmountDigits.
struct AmountView
{
    bool negative = false;
    std::string_view whole;    // significant digits, "0" for zero
    std::string_view decimals; // as written, may be empty
    // Whether the digits were read by ParseAmount() or ReadAmount(), so they
    // are digits within the limits; an Amount made by hand may hold anything.
    bool read = false;
};

AmountView ViewOf(const Amount &amount)
{
    return {amount.negative, amount.whole, amount.decimals, false};
}

AmountView ViewOf(const AmountDigits &amount)
{
    return {amount.negative, std::string_view(amount.whole, amount.wholeSize),
            std::string_view(amount.decimals, amount.decimalsSize), true};
}

// The words text of a digit text, in `buffer`, without its trailing space and
// in the options' spelling of 10^9. `buffer` has room for WordsBufferSize
// bytes. Digits that were `read` are not checked
// again.
std::string_view NumberWords(char *buffer, std::string_view digits, bool read,
                             const SpellOptions &options)
{
    std::size_t size = read ? WriteDigitWords(buffer, digits) : WriteWords(buffer, digits);
    while (size > 0 && buffer[size - 1] == ' ') { // the words text's trailing space
        --size;
    }
    const std::string_view words(buffer, size);
    if (options.standardSpelling) {
        for (std::size_t at = 0; (at = words.find(CommonBillion, at)) != std::string_view::npos;
             at += StandardBillion.size()) {
            StandardBillion.copy(buffer + at, StandardBillion.size());
        }
    }
    return words;
}

void AppendNumberWords(TextSink &out, std::string_view digits, bool read,
                       const SpellOptions &options)
{
    // Written in place when the output has room, after the space before them.
    char local[WordsBufferSize];
    const std::size_t space = out.size() > 0 ? 1 : 0;
    char *room = out.room(space + WordsBufferSize);
    out.appendWords(NumberWords(room ? room + space : local, digits, read, options));
}

void AppendNominal(TextSink &out, std::string_view digits)
{
    if (digits.size() > MaxDigits) { // only in an Amount made by hand
        std::string nominal;
        terbilang::AppendNominal(nominal, digits);
        out.append(nominal);
        return;
    }
    char buffer[NominalBufferSize];
    out.append(std::string_view(buffer, WriteNominal(buffer, digits)));
}

// The value of the sen, two digits: one decimal digit is tenths ("5" -> "50").
std::array<char, MaxSenDigits> SenDigits(std::string_view decimals)
{
    std::array<char, MaxSenDigits> sen;
    sen.fill('0');
    decimals.substr(0, MaxSenDigits).copy(sen.data(), MaxSenDigits);
    return sen;
}

std::string_view ViewOf(const std::array<char, MaxSenDigits> &sen)
{
    return std::string_view(sen.data(), sen.size());
}

bool AllZeros(std::string_view digits)
{
    return digits.find_first_not_of('0') == std::string_view::npos;
}

bool ShowsMinus(const AmountView &amount, const SpellOptions &options)
{
    return amount.negative &&
           !(AllZeros(amount.whole) &&
             AllZeros(options.rupiah ? ViewOf(SenDigits(amount.decimals)) : amount.decimals));
}

// Whether the amount is said as an ordinal: the option, and a whole number
// from 1.
bool SaysOrdinal(const AmountView &amount, const SpellOptions &options)
{
    return options.ordinal != Ordinal::None && !amount.negative && amount.decimals.empty() &&
           !AllZeros(amount.whole);
}

// Appends the ordinal of significant digits: "Kedua Puluh Satu", "Pertama",
// "Ke-21".
void AppendOrdinalWords(TextSink &out, const AmountView &amount, const SpellOptions &options)
{
    std::string_view whole = amount.whole;
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (options.ordinal == Ordinal::Short) {
        out.append(OrdinalPrefix);
        out.append("-");
        AppendNominal(out, whole);
        return;
    }
    if (options.ordinal == Ordinal::Pertama && whole == "1") {
        out.append(FirstOrdinal);
        return;
    }
    char buffer[WordsBufferSize];
    const std::string_view words = NumberWords(buffer, whole, amount.read, options);
    buffer[0] = ToLower(buffer[0]); // "Ke" + "dua puluh ..."
    out.append(OrdinalPrefix);
    out.append(words);
}

// Appends the words of the amount as a number, with its minus, its decimals
// or its rupiah and sen.
void AppendCardinalWords(TextSink &words, const AmountView &amount, const SpellOptions &options)
{
    if (ShowsMinus(amount, options)) {
        words.appendWords(AmountVocabulary[1]);
    }
    if (options.rupiah) {
        const auto sen = SenDigits(amount.decimals);
        const bool hasSen = !AllZeros(ViewOf(sen));
        if (!AllZeros(amount.whole) || !hasSen) {
            AppendNumberWords(words, amount.whole, amount.read, options);
            words.appendWords(AmountVocabulary[2]);
        }
        if (hasSen) {
            AppendNumberWords(words, ViewOf(sen), amount.read, options);
            words.appendWords(AmountVocabulary[3]);
        }
    } else {
        AppendNumberWords(words, amount.whole, amount.read, options);
        if (!amount.decimals.empty()) {
            words.appendWords(AmountVocabulary[0]);
            for (const char digit : amount.decimals) {
                AppendNumberWords(words, std::string_view(&digit, 1), amount.read, options);
            }
        }
    }
}

std::size_t WriteWordsOf(const AmountView &amount, const SpellOptions &options, char *out,
                         std::size_t capacity)
{
    TextSink words(out, capacity, options.letterCase);
    if (SaysOrdinal(amount, options)) {
        AppendOrdinalWords(words, amount, options);
    } else {
        AppendCardinalWords(words, amount, options);
    }
    return words.size();
}

std::size_t WriteNominalOf(const AmountView &amount, const SpellOptions &options, char *out,
                           std::size_t capacity)
{
    TextSink nominal(out, capacity);
    if (ShowsMinus(amount, options)) {
        nominal.append("-");
    }
    const bool rupiah = options.rupiah && !SaysOrdinal(amount, options);
    if (rupiah) {
        nominal.append("Rp");
    }
    AppendNominal(nominal, amount.whole);
    if (rupiah) {
        const auto sen = SenDigits(amount.decimals);
        if (!AllZeros(ViewOf(sen))) {
            nominal.append(",");
            nominal.append(ViewOf(sen));
        }
    } else if (!amount.decimals.empty()) {
        nominal.append(",");
        nominal.append(amount.decimals);
    }
    return nominal.size();
}

// The text a Write function gives, as a std::string: written into room for
// `expected` bytes, and once more if it turns out longer.
template <typename Write> std::string TextWritten(std::size_t expected, Write write)
{
    std::string text(expected, '\0');
    const std::size_t size = write(text.data(), text.size());
    if (size > text.size()) {
        text.resize(size);
        write(text.data(), size);
    }
    text.resize(size);
    return text;
}

} // namespace

bool ReadAmount(std::string_view text, const SpellOptions &options, AmountDigits &digits)
{
    return AmountReader(text, options, digits).read();
}

AmountParse ParseAmount(std::string_view text, const SpellOptions &options)
{
    AmountDigits digits;
    AmountReader reader(text, options, digits);
    if (!reader.read()) {
        return std::move(reader).problem();
    }
    AmountParse parse;
    parse.amount = Amount{digits.negative, std::string(digits.whole, digits.wholeSize),
                          std::string(digits.decimals, digits.decimalsSize), digits.rupiahSign,
                          digits.dashEnding};
    return parse;
}

bool ShowsMinus(const Amount &amount, const SpellOptions &options)
{
    return ShowsMinus(ViewOf(amount), options);
}

std::size_t WriteAmountWords(const AmountDigits &amount, const SpellOptions &options, char *out,
                             std::size_t capacity)
{
    return WriteWordsOf(ViewOf(amount), options, out, capacity);
}

std::size_t WriteAmountNominal(const AmountDigits &amount, const SpellOptions &options, char *out,
                               std::size_t capacity)
{
    return WriteNominalOf(ViewOf(amount), options, out, capacity);
}

std::string DescribeAmountProblem(const AmountParse &parse)
{
    const std::string at = "pada posisi " + std::to_string(parse.position);
    const std::string_view found = parse.found;
    std::string expected = ", diharapkan " + std::string(ExpectationText(parse.expected));
    if (parse.hint != AmountHint::None) {
        expected.append("; ").append(HintText(parse.hint));
    }
    switch (parse.problem) {
    case AmountProblem::None:
        return {};
    case AmountProblem::Empty:
        return "kosong";
    case AmountProblem::Unexpected:
        return UnexpectedCharacterText(parse.position, found) + expected;
    case AmountProblem::EndsTooEarly:
        return "terputus " + at + expected;
    case AmountProblem::TooManyDigits:
        return TooManyDigitsText();
    case AmountProblem::TooManyDecimals:
        return "lebih dari " + std::to_string(MaxDecimals) + " angka desimal";
    case AmountProblem::TooManySen:
        return "lebih dari " + std::to_string(MaxSenDigits) + " angka sen " + at + " " +
               NameCharacter(found);
    case AmountProblem::NotAnOrdinal:
        return "bukan bilangan urutan " + at + " " + NameCharacter(found) + expected;
    case AmountProblem::UnknownWord:
        return "kata tidak dikenal " + at + " ('" + parse.found + "')";
    case AmountProblem::MisplacedWord:
        return "kata salah tempat " + at + " ('" + parse.found + "')";
    case AmountProblem::CommaMayGroupThousands:
        return "koma " + at + " diikuti tepat tiga angka, mungkin pemisah ribuan cara Inggris; " +
               std::string(HintText(AmountHint::DotsForThousands));
    }
    return {};
}

std::string SpellAmount(const Amount &amount, const SpellOptions &options)
{
    // The longest group with its scale word takes 52 characters, a decimal
    // digit's word 9; room for "Minus", "Koma", "Rupiah" and "Sen" besides.
    const std::size_t expected =
        52 * (amount.whole.size() / 3 + 1) + 9 * amount.decimals.size() + 32;
    return TextWritten(expected, [&](char *out, std::size_t capacity) {
        return WriteWordsOf(ViewOf(amount), options, out, capacity);
    });
}

std::vector<std::string> SpokenWords(const Amount &amount, const SpellOptions &options)
{
    SpellOptions withoutOrdinal = options;
    withoutOrdinal.ordinal = Ordinal::None; // no recordings of ordinal words
    const std::string words = SpellAmount(amount, withoutOrdinal);
    std::vector<std::string> spoken;
    for (const std::string_view word : SplitWords(words)) {
        spoken.emplace_back(word);
    }
    return spoken;
}

std::string FormatAmountNominal(const Amount &amount, const SpellOptions &options)
{
    // The digits, a dot for every three, "-", "Rp" and the comma.
    const std::size_t expected = amount.whole.size() * 4 / 3 + amount.decimals.size() + 8;
    return TextWritten(expected, [&](char *out, std::size_t capacity) {
        return WriteNominalOf(ViewOf(amount), options, out, capacity);
    });
}

namespace detail {

std::string DecimalText(bool negative, WidestUnsigned magnitude)
{
    char digits[48];
    char *start = digits + sizeof digits;
    // Wide division only for the digits beyond what 64 bits hold.
    while (magnitude > WidestUnsigned(~0ULL)) {
        *--start = static_cast<char>('0' + static_cast<unsigned>(magnitude % 10));
        magnitude /= 10;
    }
    auto narrow = static_cast<unsigned long long>(magnitude);
    do {
        *--start = static_cast<char>('0' + narrow % 10);
        narrow /= 10;
    } while (narrow != 0);
    if (negative) {
        *--start = '-';
    }
    return std::string(start, digits + sizeof digits);
}

const Amount &AmountOrThrow(const AmountParse &parse)
{
    if (!parse.ok()) {
        throw std::invalid_argument(DescribeAmountProblem(parse));
    }
    return *parse.amount;
}

} // namespace detail

} // namespace terbilang
