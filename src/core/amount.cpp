#include "core/amount.h"

#include "core/terbilang.h"
#include "core/text.h"

#include <algorithm>
#include <stdexcept>

namespace terbilang {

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
    AmountReader(std::string_view text, const SpellOptions &options)
        : text_(text), options_(options)
    {}

    AmountParse read() && // once, on a reader made for it: the result is moved out
    {
        skipBlanks();
        if (at_ == text_.size()) {
            return fail(AmountProblem::Empty, AmountExpectation::Nothing);
        }
        const bool signFirst = takeMinus();
        takeCurrencySign();
        if (!signFirst) {
            takeMinus();
        }
        if (amount_.negative && ordinal()) {
            at_ = minusAt_;
            return fail(AmountProblem::NotAnOrdinal, AmountExpectation::WholeFromOne);
        }
        if (!readWhole() || !readDecimals()) {
            return std::move(result_);
        }
        const std::size_t end = at_;
        skipBlanks();
        if (at_ < text_.size()) {
            return fail(AmountProblem::Unexpected, at_ == end ? next_ : AmountExpectation::End);
        }
        if (amount_.whole.empty()) {
            if (ordinal()) {
                at_ = numberAt_; // there is no zeroth
                return fail(AmountProblem::NotAnOrdinal, AmountExpectation::WholeFromOne);
            }
            amount_.whole = "0";
        }
        result_.amount = std::move(amount_);
        return std::move(result_);
    }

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

    void skipBlanks()
    {
        while (more()) {
            const std::size_t space = text_[at_] == '\t' ? 1 : spaceAt(at_);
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
                amount_.negative = true;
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
        amount_.rupiahSign = true;
        at_ += spaceAt(at_);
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
        result_.position = CharacterCount(text_.substr(0, at_)) + 1;
        const std::string_view rest = text_.substr(at_);
        result_.found = std::string(rest.substr(0, CharacterSize(rest)));
        result_.expected = expected;
        result_.hint = HintFor(expected);
        return result_;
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

    // Takes one whole-part digit; false past the digit limit.
    bool takeWholeDigit()
    {
        std::string &whole = amount_.whole;
        if (whole.empty() && text_[at_] == '0') {
            ++at_; // a leading zero says nothing
            return true;
        }
        if (whole.size() == MaxDigits) {
            return failHere(AmountProblem::TooManyDigits, AmountExpectation::Nothing);
        }
        whole.push_back(text_[at_++]);
        return true;
    }

    bool readWhole()
    {
        amount_.whole.clear();
        if (!digitHere()) {
            return failHere(AmountProblem::Unexpected, AmountExpectation::Number);
        }
        numberAt_ = at_;
        const std::size_t start = at_;
        while (digitHere()) {
            if (!takeWholeDigit()) {
                return false;
            }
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
                if (!takeWholeDigit()) {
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

    bool readDecimals()
    {
        if (!more() || text_[at_] != ',') {
            return true;
        }
        ++at_;
        for (const std::string_view dash : Dashes) {
            if (startsHere(dash)) {
                at_ += dash.size();
                amount_.dashEnding = true;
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
        std::string &decimals = amount_.decimals;
        while (digitHere()) {
            if (options_.rupiah && decimals.size() == MaxSenDigits) {
                return failHere(AmountProblem::TooManySen, AmountExpectation::End);
            }
            if (decimals.size() == MaxDecimals) {
                return failHere(AmountProblem::TooManyDecimals, AmountExpectation::Nothing);
            }
            decimals.push_back(text_[at_++]);
        }
        next_ = AmountExpectation::DecimalOrEnd;
        return true;
    }

    std::string_view text_;
    const SpellOptions &options_;
    std::size_t at_ = 0;
    std::size_t minusAt_ = 0;  // where the minus sign starts, if any
    std::size_t numberAt_ = 0; // where the whole part's digits start
    Amount amount_;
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
        std::transform(words.begin(), words.end(), words.begin(), ToLower);
        return;
    case LetterCase::Upper:
        std::transform(words.begin(), words.end(), words.begin(), ToUpper);
        return;
    case LetterCase::Sentence:
        if (!words.empty()) {
            std::transform(words.begin() + 1, words.end(), words.begin() + 1, ToLower);
        }
        return;
    }
}

} // namespace

AmountParse ParseAmount(std::string_view text, const SpellOptions &options)
{
    return AmountReader(text, options).read();
}

bool ShowsMinus(const Amount &amount, const SpellOptions &options)
{
    return amount.negative &&
           !(AllZeros(amount.whole) &&
             AllZeros(options.rupiah ? SenDigits(amount.decimals) : amount.decimals));
}

namespace {

// Whether the amount is said as an ordinal: the option, and a whole number
// from 1.
bool SaysOrdinal(const Amount &amount, const SpellOptions &options)
{
    return options.ordinal != Ordinal::None && !amount.negative && amount.decimals.empty() &&
           !AllZeros(amount.whole);
}

// Appends the ordinal of significant digits: "Kedua Puluh Satu", "Pertama",
// "Ke-21".
void AppendOrdinalWords(std::string &out, std::string_view whole, Ordinal ordinal)
{
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (ordinal == Ordinal::Short) {
        out.append(OrdinalPrefix).push_back('-');
        AppendNominal(out, whole);
        return;
    }
    if (ordinal == Ordinal::Pertama && whole == "1") {
        out.append(FirstOrdinal);
        return;
    }
    const std::size_t start = out.size();
    AppendNumberWords(out, whole);
    out[start] = ToLower(out[start]); // "Ke" + "dua puluh ..."
    out.insert(start, OrdinalPrefix);
}

// Appends the words of the amount as a number, with its minus, its decimals
// or its rupiah and sen.
void AppendCardinalWords(std::string &words, const Amount &amount, const SpellOptions &options)
{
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
}

} // namespace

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
    }
    return {};
}

std::string SpellAmount(const Amount &amount, const SpellOptions &options)
{
    std::string words;
    // The longest group with its scale word takes 52 characters, a decimal
    // digit's word 9; room for "Minus", "Koma", "Rupiah" and "Sen" besides.
    words.reserve(52 * (amount.whole.size() / 3 + 1) + 9 * amount.decimals.size() + 32);
    if (SaysOrdinal(amount, options)) {
        AppendOrdinalWords(words, amount.whole, options.ordinal);
    } else {
        AppendCardinalWords(words, amount, options);
    }
    if (options.standardSpelling) {
        ApplyStandardSpelling(words);
    }
    ApplyLetterCase(words, options.letterCase);
    return words;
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
    std::string nominal;
    if (ShowsMinus(amount, options)) {
        nominal.push_back('-');
    }
    const bool rupiah = options.rupiah && !SaysOrdinal(amount, options);
    if (rupiah) {
        nominal.append("Rp");
    }
    AppendNominal(nominal, amount.whole);
    if (rupiah) {
        const std::string sen = SenDigits(amount.decimals);
        if (!AllZeros(sen)) {
            nominal.append(",").append(sen);
        }
    } else if (!amount.decimals.empty()) {
        nominal.append(",").append(amount.decimals);
    }
    return nominal;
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
