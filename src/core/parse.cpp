// Reading an amount text: ParseAmount() and ReadAmount(), one reader that
// stops at the first fault and reports it with the catalogue of problems.h;
// and the check of a bare digit text the tests and fuzz targets use.
#include "core/amount.h"
#include "core/text.h"

#include <algorithm>
#include <utility>

namespace terbilang {

static_assert(sizeof AmountDigits::whole == MaxDigits);

namespace {

// The minus signs: "-" and U+2212 MINUS SIGN.
constexpr std::string_view MinusSigns[] = {"-", "\xE2\x88\x92"};

// What may close ",-": the hyphen-minus, an en dash and an em dash.
constexpr std::string_view Dashes[] = {"-", "\xE2\x80\x93", "\xE2\x80\x94"};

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

namespace detail {

ProblemReport CheckDigitText(std::string_view text)
{
    ProblemReport report;
    if (text.empty()) {
        report.problem = AmountProblem::Empty;
        return report;
    }
    const auto bad = std::find_if_not(text.begin(), text.end(), IsDigit);
    if (bad != text.end()) {
        const auto at = static_cast<std::size_t>(bad - text.begin());
        const std::string_view rest = text.substr(at);
        report.problem = AmountProblem::Unexpected;
        report.position = CharacterCount(text.substr(0, at)) + 1;
        report.found = std::string(rest.substr(0, CharacterSize(rest)));
    } else if (text.size() > MaxDigits) {
        report.problem = AmountProblem::TooManyDigits;
    }
    return report;
}

} // namespace detail

} // namespace terbilang
