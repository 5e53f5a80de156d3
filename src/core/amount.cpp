#include "core/amount.h"

#include "core/terbilang.h"

#include <algorithm>

namespace terbilang {

const std::array<std::string_view, 5> AmountVocabulary = {
    "Koma",   // before the decimals
    "Minus",  // before a negative amount
    "Rupiah", // after the whole part in rupiah
    "Sen",    // after the sen in rupiah
    "Miliar", // 10^9 in the standard spelling
};

namespace {

// U+2212 MINUS SIGN in UTF-8.
constexpr std::string_view MinusSign = "\xE2\x88\x92";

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
    }
    return "";
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A left-to-right reader of one amount text that stops at the first fault.
class AmountReader
{
public:
    explicit AmountReader(std::string_view text) : text_(text) {}

    AmountParse read()
    {
        skipBlanks();
        if (at_ == text_.size()) {
            return fail(AmountProblem::Empty, AmountExpectation::Nothing);
        }
        const bool signFirst = takeMinus();
        takeRupiahSign();
        if (!signFirst) {
            takeMinus();
        }
        if (!readWhole() || !readDecimals()) {
            return result_;
        }
        const std::size_t end = at_;
        skipBlanks();
        if (at_ < text_.size()) {
            return fail(AmountProblem::Unexpected, at_ == end ? next_ : AmountExpectation::End);
        }
        if (result_.amount.whole.empty()) {
            result_.amount.whole = "0";
        }
        return std::move(result_);
    }

private:
    bool more() const { return at_ < text_.size(); }
    bool digitHere() const { return more() && IsDigit(text_[at_]); }
    bool nextIsDigit() const { return at_ + 1 < text_.size() && IsDigit(text_[at_ + 1]); }

    void skipBlanks()
    {
        while (more() && IsBlank(text_[at_])) {
            ++at_;
        }
    }

    bool takeMinus()
    {
        if (more() && text_[at_] == '-') {
            ++at_;
        } else if (text_.substr(at_, MinusSign.size()) == MinusSign) {
            at_ += MinusSign.size();
        } else {
            return false;
        }
        result_.amount.negative = true;
        return true;
    }

    void takeRupiahSign()
    {
        if (at_ + 1 >= text_.size() || Lower(text_[at_]) != 'r' || Lower(text_[at_ + 1]) != 'p') {
            return;
        }
        at_ += 2;
        result_.amount.rupiahSign = true;
        if (more() && text_[at_] == '.') {
            ++at_;
        }
        if (more() && text_[at_] == ' ') {
            ++at_;
        }
    }

    // Records the problem at the current place; always returns false.
    bool failHere(AmountProblem problem, AmountExpectation expected)
    {
        fail(problem, expected);
        return false;
    }

    const AmountParse &fail(AmountProblem problem, AmountExpectation expected)
    {
        if (problem == AmountProblem::Unexpected && !more()) {
            problem = AmountProblem::EndsTooEarly;
        }
        result_.problem = problem;
        result_.position = at_ + 1;
        result_.found = more() ? text_[at_] : '\0';
        result_.expected = expected;
        return result_;
    }

    // Takes the whole-part digits from here on, at most `limit` of them, in
    // one piece; false past the digit limit (at the first digit too many).
    bool takeWholeDigits(std::size_t limit)
    {
        std::size_t end = at_;
        while (end < text_.size() && end - at_ < limit && IsDigit(text_[end])) {
            ++end;
        }
        std::string &whole = result_.amount.whole;
        if (whole.empty()) { // leading zeros say nothing
            while (at_ < end && text_[at_] == '0') {
                ++at_;
            }
        }
        if (whole.size() + (end - at_) > MaxDigits) {
            at_ += MaxDigits - whole.size();
            return failHere(AmountProblem::TooManyDigits, AmountExpectation::Nothing);
        }
        whole.append(text_.substr(at_, end - at_));
        at_ = end;
        return true;
    }

    bool readWhole()
    {
        result_.amount.whole.clear();
        if (!digitHere()) {
            return failHere(AmountProblem::Unexpected, AmountExpectation::Number);
        }
        const std::size_t start = at_;
        if (!takeWholeDigits(std::string_view::npos)) {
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
        // every later group is three digits after the same separator. A space
        // followed by anything else ends the number.
        if (!more() || !(text_[at_] == '.' || (text_[at_] == ' ' && nextIsDigit()))) {
            return true;
        }
        const char separator = text_[at_];
        next_ = AmountExpectation::SeparatorCommaOrEnd;
        while (more() && text_[at_] == separator && (separator == '.' || nextIsDigit())) {
            ++at_;
            const std::size_t group = at_;
            if (!takeWholeDigits(3)) {
                return false;
            }
            if (at_ - group < 3) {
                return failHere(AmountProblem::Unexpected, AmountExpectation::GroupDigit);
            }
        }
        // A fourth digit in a group, or the other separator.
        const bool otherSeparator =
            more() && (text_[at_] == '.' || (text_[at_] == ' ' && nextIsDigit()));
        if (digitHere() || otherSeparator) {
            return failHere(AmountProblem::Unexpected, AmountExpectation::SeparatorCommaOrEnd);
        }
        return true;
    }

    bool readDecimals()
    {
        if (!more() || text_[at_] != ',') {
            return true;
        }
        ++at_;
        if (more() && text_[at_] == '-') {
            ++at_;
            result_.amount.dashEnding = true;
            next_ = AmountExpectation::End;
            return true;
        }
        if (!digitHere()) {
            return failHere(AmountProblem::Unexpected, AmountExpectation::DecimalOrDash);
        }
        result_.amount.decimalsPosition = at_ + 1;
        std::string &decimals = result_.amount.decimals;
        while (digitHere()) {
            if (decimals.size() == MaxDecimals) {
                return failHere(AmountProblem::TooManyDecimals, AmountExpectation::Nothing);
            }
            decimals.push_back(text_[at_++]);
        }
        next_ = AmountExpectation::DecimalOrEnd;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    AmountParse result_;
    // What could follow the part read so far, for a fault right after it.
    AmountExpectation next_ = AmountExpectation::End;
};

// Appends `words` (a words text or a single word) single-spaced, without the
// trailing space of a words text.
void AppendWordsOf(std::string &out, std::string_view words)
{
    while (!words.empty() && words.back() == ' ') {
        words.remove_suffix(1);
    }
    if (words.empty()) {
        return;
    }
    if (!out.empty()) {
        out.push_back(' ');
    }
    out.append(words);
}

void AppendNumberWords(std::string &out, std::string_view digits)
{
    const std::size_t start = out.size();
    if (start > 0) {
        out.push_back(' ');
    }
    AppendWords(out, digits);
    while (out.size() > start && out.back() == ' ') { // the words text's trailing space
        out.pop_back();
    }
}

// The value of the sen, two digits: one decimal digit is tenths ("5" -> "50").
std::string SenDigits(std::string_view decimals)
{
    std::string sen(decimals.substr(0, MaxSenDigits));
    sen.resize(MaxSenDigits, '0');
    return sen;
}

bool AllZeros(std::string_view digits)
{
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// Whether the amount is said and written with its minus: not when every digit
// that is said is zero ("-0", and in rupiah "-0,001").
bool ShowsMinus(const Amount &amount, const SpellOptions &options)
{
    return amount.negative &&
           !(AllZeros(amount.whole) &&
             AllZeros(options.rupiah ? SenDigits(amount.decimals) : amount.decimals));
}

void ApplyStandardSpelling(std::string &words)
{
    for (std::size_t at = 0; (at = words.find(CommonBillion, at)) != std::string::npos;) {
        words.replace(at, CommonBillion.size(), StandardBillion);
        at += StandardBillion.size();
    }
}

void ApplyLetterCase(std::string &words, LetterCase letterCase)
{
    switch (letterCase) {
    case LetterCase::Title:
        return;
    case LetterCase::Lower:
        std::transform(words.begin(), words.end(), words.begin(), Lower);
        return;
    case LetterCase::Upper:
        std::transform(words.begin(), words.end(), words.begin(), Upper);
        return;
    case LetterCase::Sentence:
        if (!words.empty()) {
            std::transform(words.begin() + 1, words.end(), words.begin() + 1, Lower);
        }
        return;
    }
}

} // namespace

AmountParse ParseAmount(std::string_view text)
{
    return AmountReader(text).read();
}

AmountParse CheckRupiahAmount(const AmountParse &parsed)
{
    if (!parsed.ok() || parsed.amount.decimals.size() <= MaxSenDigits) {
        return parsed;
    }
    AmountParse checked = parsed;
    checked.problem = AmountProblem::TooManySen;
    checked.position = parsed.amount.decimalsPosition + MaxSenDigits;
    checked.found = parsed.amount.decimals[MaxSenDigits];
    checked.expected = AmountExpectation::End;
    return checked;
}

std::string DescribeAmountProblem(const AmountParse &parse)
{
    const std::string at = "pada posisi " + std::to_string(parse.position);
    std::string found;
    const auto byte = static_cast<unsigned char>(parse.found);
    if (byte >= 0x20 && byte < 0x7f) {
        found = std::string("('") + parse.found + "')";
    } else {
        static constexpr char Hex[] = "0123456789ABCDEF";
        found = std::string("(byte 0x") + Hex[byte >> 4] + Hex[byte & 0xf] + ")";
    }
    const std::string expected = ", diharapkan " + std::string(ExpectationText(parse.expected));
    switch (parse.problem) {
    case AmountProblem::None:
        return {};
    case AmountProblem::Empty:
        return "kosong";
    case AmountProblem::Unexpected:
        if (IsDigit(parse.found)) {
            return "angka berlebih " + at + " " + found + expected;
        }
        return "bukan angka " + at + " " + found + expected;
    case AmountProblem::EndsTooEarly:
        return "terputus " + at + expected;
    case AmountProblem::TooManyDigits:
        return "lebih dari " + std::to_string(MaxDigits) + " angka";
    case AmountProblem::TooManyDecimals:
        return "lebih dari " + std::to_string(MaxDecimals) + " angka desimal";
    case AmountProblem::TooManySen:
        return "lebih dari " + std::to_string(MaxSenDigits) + " angka sen " + at + " " + found;
    }
    return {};
}

std::string SpellAmount(const Amount &amount, const SpellOptions &options)
{
    std::string words;
    // The longest group with its scale word takes 52 characters, a decimal
    // digit's word 9; room for "Minus", "Koma", "Rupiah" and "Sen" besides.
    words.reserve(52 * (amount.whole.size() / 3 + 1) + 9 * amount.decimals.size() + 32);
    if (ShowsMinus(amount, options)) {
        AppendWordsOf(words, AmountVocabulary[1]);
    }
    if (options.rupiah) {
        const std::string sen = SenDigits(amount.decimals);
        const bool hasSen = !AllZeros(sen);
        if (!AllZeros(amount.whole) || !hasSen) {
            AppendNumberWords(words, amount.whole);
            AppendWordsOf(words, AmountVocabulary[2]);
        }
        if (hasSen) {
            AppendNumberWords(words, sen);
            AppendWordsOf(words, AmountVocabulary[3]);
        }
    } else {
        AppendNumberWords(words, amount.whole);
        if (!amount.decimals.empty()) {
            AppendWordsOf(words, AmountVocabulary[0]);
            for (const char digit : amount.decimals) {
                AppendNumberWords(words, std::string_view(&digit, 1));
            }
        }
    }
    if (options.standardSpelling) {
        ApplyStandardSpelling(words);
    }
    ApplyLetterCase(words, options.letterCase);
    return words;
}

std::string FormatAmountNominal(const Amount &amount, const SpellOptions &options)
{
    std::string nominal;
    if (ShowsMinus(amount, options)) {
        nominal.push_back('-');
    }
    if (options.rupiah) {
        nominal.append("Rp");
    }
    AppendNominal(nominal, amount.whole);
    if (options.rupiah) {
        const std::string sen = SenDigits(amount.decimals);
        if (!AllZeros(sen)) {
            nominal.append(",").append(sen);
        }
    } else if (!amount.decimals.empty()) {
        nominal.append(",").append(amount.decimals);
    }
    return nominal;
}

} // namespace terbilang
