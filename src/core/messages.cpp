// The Indonesian messages of the catalogue in problems.h: every text the core
// says about a refused input is written here, by DescribeAmountProblem().
#include "core/amount.h"
#include "core/problems.h"
#include "core/terbilang.h"
#include "core/text.h"

namespace terbilang {

namespace {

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

// ", diharapkan ..." and the hint, when the report has an expectation.
std::string ExpectedText(const ProblemReport &report)
{
    if (report.expected == AmountExpectation::Nothing) {
        return {};
    }
    std::string text = ", diharapkan " + std::string(ExpectationText(report.expected));
    if (report.hint != AmountHint::None) {
        text.append("; ").append(HintText(report.hint));
    }
    return text;
}

// A character refused where a number was read, with its 1-based position:
// "bukan angka pada posisi 3 ('x')", or for a digit too many "angka berlebih
// pada posisi 6 ('5')".
std::string UnexpectedCharacterText(std::size_t position, std::string_view found)
{
    const bool digit = CharacterSize(found) == 1 && IsDigit(found.front());
    return std::string(digit ? "angka berlebih" : "bukan angka") + " pada posisi " +
           std::to_string(position) + " " + NameCharacter(found);
}

} // namespace

std::string DescribeAmountProblem(const ProblemReport &report)
{
    const std::string at = "pada posisi " + std::to_string(report.position);
    const std::string_view found = report.found;
    switch (report.problem) {
    case AmountProblem::None:
        return {};
    case AmountProblem::Empty:
        return "kosong";
    case AmountProblem::Unexpected:
        return UnexpectedCharacterText(report.position, found) + ExpectedText(report);
    case AmountProblem::EndsTooEarly:
        return "terputus " + at + ExpectedText(report);
    case AmountProblem::TooManyDigits:
        return "lebih dari " + std::to_string(MaxDigits) + " angka";
    case AmountProblem::TooManyDecimals:
        return "lebih dari " + std::to_string(MaxDecimals) + " angka desimal";
    case AmountProblem::TooManySen:
        return "lebih dari " + std::to_string(MaxSenDigits) + " angka sen " + at + " " +
               NameCharacter(found);
    case AmountProblem::NotAnOrdinal:
        return "bukan bilangan urutan " + at + " " + NameCharacter(found) + ExpectedText(report);
    case AmountProblem::UnknownWord:
        return "kata tidak dikenal " + at + " ('" + report.found + "')";
    case AmountProblem::MisplacedWord:
        return "kata salah tempat " + at + " ('" + report.found + "')";
    case AmountProblem::CommaMayGroupThousands:
        return "koma " + at + " diikuti tepat tiga angka, mungkin pemisah ribuan cara Inggris; " +
               std::string(HintText(AmountHint::DotsForThousands));
    }
    return {};
}

std::string NameCharacter(std::string_view found)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const auto lead = static_cast<unsigned char>(found.empty() ? '\0' : found.front());
    const std::size_t size = CharacterSize(found);
    if (size <= 1 && lead >= 0x80) {
        return std::string("(byte 0x") + Hex[lead >> 4] + Hex[lead & 0xf] + ")";
    }
    if (lead >= 0x20 && lead < 0x7f) {
        return std::string("('") + static_cast<char>(lead) + "')";
    }
    // The code point: the lead byte's payload, then six bits per byte.
    static constexpr unsigned char LeadMask[] = {0x7F, 0x7F, 0x1F, 0x0F, 0x07};
    unsigned codePoint = lead & LeadMask[size];
    for (std::size_t i = 1; i < size; ++i) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(found[i]) & 0x3F);
    }
    std::string code = "U+";
    int top = 12; // at least four hex digits, more only when needed
    while ((codePoint >> (top + 4)) != 0) {
        top += 4;
    }
    for (int shift = top; shift >= 0; shift -= 4) {
        code.push_back(Hex[(codePoint >> shift) & 0xF]);
    }
    // Control characters and the C1 range are named by their code only.
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
        return "(" + code + ")";
    }
    return "('" + std::string(found.substr(0, size)) + "', " + code + ")";
}

} // namespace terbilang
