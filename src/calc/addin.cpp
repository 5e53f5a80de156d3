// The Calc add-in: the UNO component Calc finds as a com.sun.star.sheet.AddIn
// and calls for TERBILANG, TERBILANG.NOMINAL and TERBILANG.MASALAH. It turns the
// value Calc passes (a text, or a number as Calc writes it) into an amount
// text, asks the conversion library, and tells the function wizard the
// names and descriptions of functiontable.cpp in the interface's language.
#include "cellamount.h"
#include "functiontable.h"

#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XServiceName.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/sheet/XAddIn.hpp>
#include <com/sun/star/sheet/XCompatibilityNames.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/NumberFormatsSupplier.hpp>
#include <com/sun/star/util/NumberFormatter.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase5.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <cstdint>
#include <cstring>
#include <id/sebutangka/XSebutangka.hpp>
#include <mutex>
#include <optional>
#include <rtl/math.hxx>
#include <string>
#include <string_view>
#include <uno/lbnames.h>
#include <utility>

namespace {

namespace uno = com::sun::star::uno;
namespace lang = com::sun::star::lang;
namespace sheet = com::sun::star::sheet;
namespace util = com::sun::star::util;

constexpr char ServiceName[] = "id.sebutangka.Calc";
constexpr char ImplementationName[] = "id.sebutangka.calc.AddIn";
constexpr char AddInService[] = "com.sun.star.sheet.AddIn";

// The category of Calc's function list the functions appear in; a category
// Calc knows is shown under its own name in every language.
constexpr char Category[] = "Text";

// Letter cases by the names `huruf` takes, in Indonesian and in English.
constexpr std::pair<std::string_view, terbilang::LetterCase> LetterCaseNames[] = {
    {"judul", terbilang::LetterCase::Title},      {"title", terbilang::LetterCase::Title},
    {"kecil", terbilang::LetterCase::Lower},      {"lower", terbilang::LetterCase::Lower},
    {"besar", terbilang::LetterCase::Upper},      {"upper", terbilang::LetterCase::Upper},
    {"kalimat", terbilang::LetterCase::Sentence}, {"sentence", terbilang::LetterCase::Sentence},
};

// The services the component gives: its own, and the one Calc looks for.
uno::Sequence<rtl::OUString> ServiceNames()
{
    const rtl::OUString names[] = {ServiceName, AddInService};
    return uno::Sequence<rtl::OUString>(names, 2);
}

// The whole text in UTF-8, a NUL character included, so nothing is cut off.
std::string Utf8(const rtl::OUString &text)
{
    const rtl::OString utf8 = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(utf8.getStr(), static_cast<std::size_t>(utf8.getLength()));
}

rtl::OUString Utf16(std::string_view text)
{
    return rtl::OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

// What Calc shows as #VALUE!, in a single result as in one element of an
// array: a double that is not a number, carrying Calc's error code 519 ("no
// value") in its low bits as Calc's own error doubles do. A NaN without a code
// would show as #NUM!.
uno::Any ErrorValue()
{
    constexpr std::uint64_t NoValueError = 0x7FF8000000000000u | 519u;
    double value = 0;
    std::memcpy(&value, &NoValueError, sizeof value);
    return uno::Any(value);
}

// Numbers as Calc hands them to a `string` argument: written in the standard
// number format of the office's locale ("1500000.5", "1500000,5",
// "1.23456789012346E+20"). Such a text is read back as the number, so that a
// number cell says what it shows; any other text is an amount text.
class CalcNumbers
{
public:
    explicit CalcNumbers(uno::Reference<uno::XComponentContext> context)
        : context_(std::move(context))
    {}

    // The number Calc wrote as `text`, or nothing for any other text.
    std::optional<double> NumberOf(const rtl::OUString &text)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!ready() || !LooksLikeNumber(text)) {
            return std::nullopt;
        }
        const double number =
            rtl::math::stringToDouble(text.replace(separator_, '.'), '.', 0, nullptr, nullptr);
        // Only Calc's own writing of that number: "1.500" is not how Calc
        // writes one and a half, so it stays an amount text.
        try {
            if (formatter_->getInputString(standard_, number) == text) {
                return number;
            }
        } catch (const uno::Exception &) {
        }
        return std::nullopt;
    }

private:
    // Creates the formatter on first use; false when the office has none.
    bool ready()
    {
        if (formatter_.is()) {
            return true;
        }
        if (failed_) {
            return false;
        }
        try {
            const uno::Reference<util::XNumberFormatsSupplier> supplier =
                util::NumberFormatsSupplier::createWithDefaultLocale(context_);
            const uno::Reference<util::XNumberFormatter2> formatter =
                util::NumberFormatter::create(context_);
            formatter->attachNumberFormatsSupplier(supplier);
            const uno::Reference<util::XNumberFormatTypes> types(supplier->getNumberFormats(),
                                                                 uno::UNO_QUERY_THROW);
            standard_ = types->getStandardFormat(util::NumberFormat::NUMBER, lang::Locale());
            const rtl::OUString half = formatter->getInputString(standard_, 0.5);
            separator_ = half.getLength() == 3 ? half[1] : '.';
            formatter_ = formatter;
            return true;
        } catch (const uno::Exception &) {
            failed_ = true;
            return false;
        }
    }

    // "-", digits, the decimal separator and digits, "E", a sign and digits:
    // the characters of Calc's standard format, in that order.
    bool LooksLikeNumber(const rtl::OUString &text) const
    {
        sal_Int32 at = 0;
        const sal_Int32 size = text.getLength();
        const auto digits = [&] {
            const sal_Int32 start = at;
            while (at < size && text[at] >= '0' && text[at] <= '9') {
                ++at;
            }
            return at > start;
        };
        if (at < size && text[at] == '-') {
            ++at;
        }
        if (!digits()) {
            return false;
        }
        if (at < size && text[at] == separator_) {
            ++at;
            if (!digits()) {
                return false;
            }
        }
        if (at < size && text[at] == 'E') {
            ++at;
            if (at < size && (text[at] == '+' || text[at] == '-')) {
                ++at;
            }
            if (!digits()) {
                return false;
            }
        }
        return at == size;
    }

    uno::Reference<uno::XComponentContext> context_;
    std::mutex mutex_;
    uno::Reference<util::XNumberFormatter2> formatter_;
    sal_Int32 standard_ = 0;
    sal_Unicode separator_ = '.';
    bool failed_ = false;
};

// The answer for the value Calc passed: empty text (an empty cell too) gives
// "", a number as Calc wrote it is read as its cell shows it, any other text
// as the tool reads it.
uno::Any AnswerForValue(const rtl::OUString &value, calc::Answer answer,
                        const terbilang::SpellOptions &options, CalcNumbers &numbers)
{
    if (value.isEmpty()) {
        return uno::Any(rtl::OUString());
    }
    const std::optional<double> number = numbers.NumberOf(value);
    const std::string text = number ? calc::NumberAmountText(*number, options.rupiah) : Utf8(value);
    const std::optional<std::string> result = calc::AnswerFor(text, answer, options);
    return result ? uno::Any(Utf16(*result)) : ErrorValue();
}

class AddIn : public cppu::WeakImplHelper5<id::sebutangka::XSebutangka, sheet::XAddIn,
                                           sheet::XCompatibilityNames, lang::XServiceName,
                                           lang::XServiceInfo>
{
public:
    explicit AddIn(const uno::Reference<uno::XComponentContext> &context) : numbers_(context) {}

    // XSebutangka
    uno::Any SAL_CALL terbilang(const rtl::OUString &value, const uno::Any &rupiah,
                                const uno::Any &baku, const uno::Any &huruf) override
    {
        terbilang::SpellOptions options;
        options.rupiah = TruthOf(rupiah, 1);
        options.standardSpelling = TruthOf(baku, 2);
        options.letterCase = LetterCaseOf(huruf, 3);
        return AnswerForValue(value, calc::Answer::Words, options, numbers_);
    }

    uno::Any SAL_CALL nominal(const rtl::OUString &value, const uno::Any &rupiah) override
    {
        terbilang::SpellOptions options;
        options.rupiah = TruthOf(rupiah, 1);
        return AnswerForValue(value, calc::Answer::Nominal, options, numbers_);
    }

    uno::Any SAL_CALL masalah(const rtl::OUString &value, const uno::Any &rupiah) override
    {
        terbilang::SpellOptions options;
        options.rupiah = TruthOf(rupiah, 1);
        return AnswerForValue(value, calc::Answer::Problem, options, numbers_);
    }

    // XAddIn
    rtl::OUString SAL_CALL getProgrammaticFuntionName(const rtl::OUString &name) override
    {
        const calc::FunctionEntry *function = calc::FunctionByName(Utf8(name));
        return function ? Utf16(function->programmatic) : rtl::OUString();
    }

    rtl::OUString SAL_CALL getDisplayFunctionName(const rtl::OUString &programmatic) override
    {
        const calc::FunctionEntry *function = Function(programmatic);
        return function ? Utf16(function->name) : rtl::OUString();
    }

    rtl::OUString SAL_CALL getFunctionDescription(const rtl::OUString &programmatic) override
    {
        const calc::FunctionEntry *function = Function(programmatic);
        return function ? Utf16(function->description.in(english_)) : rtl::OUString();
    }

    rtl::OUString SAL_CALL getDisplayArgumentName(const rtl::OUString &programmatic,
                                                  sal_Int32 argument) override
    {
        const calc::FunctionArgument *described = Argument(programmatic, argument);
        return described ? Utf16(described->name.in(english_)) : rtl::OUString();
    }

    rtl::OUString SAL_CALL getArgumentDescription(const rtl::OUString &programmatic,
                                                  sal_Int32 argument) override
    {
        const calc::FunctionArgument *described = Argument(programmatic, argument);
        return described ? Utf16(described->description.in(english_)) : rtl::OUString();
    }

    rtl::OUString SAL_CALL getProgrammaticCategoryName(const rtl::OUString &) override
    {
        return Category;
    }

    rtl::OUString SAL_CALL getDisplayCategoryName(const rtl::OUString &) override
    {
        return english_ ? rtl::OUString("Text") : rtl::OUString("Teks");
    }

    // XLocalizable: English for an English interface, Indonesian otherwise.
    void SAL_CALL setLocale(const lang::Locale &locale) override
    {
        locale_ = locale;
        english_ = locale.Language == "en";
    }

    lang::Locale SAL_CALL getLocale() override { return locale_; }

    // XCompatibilityNames: the names other spreadsheets' files use.
    uno::Sequence<sheet::LocalizedName>
        SAL_CALL getCompatibilityNames(const rtl::OUString &programmatic) override
    {
        const calc::FunctionEntry *function = Function(programmatic);
        if (!function) {
            return {};
        }
        const sheet::LocalizedName name(lang::Locale("en", "US", ""), Utf16(function->name));
        return uno::Sequence<sheet::LocalizedName>(&name, 1);
    }

    // XServiceName
    rtl::OUString SAL_CALL getServiceName() override { return ServiceName; }

    // XServiceInfo
    rtl::OUString SAL_CALL getImplementationName() override { return ImplementationName; }

    sal_Bool SAL_CALL supportsService(const rtl::OUString &name) override
    {
        return cppu::supportsService(this, name);
    }

    uno::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override
    {
        return ServiceNames();
    }

private:
    static const calc::FunctionEntry *Function(const rtl::OUString &programmatic)
    {
        return calc::FunctionByProgrammaticName(Utf8(programmatic));
    }

    static const calc::FunctionArgument *Argument(const rtl::OUString &programmatic, sal_Int32 n)
    {
        const calc::FunctionEntry *function = Function(programmatic);
        if (!function || n < 0 || static_cast<std::size_t>(n) >= function->argumentCount) {
            return nullptr;
        }
        return &function->arguments[static_cast<std::size_t>(n)];
    }

    // A truth value argument: left out is FALSE, a number is TRUE unless 0.
    bool TruthOf(const uno::Any &argument, sal_Int16 position)
    {
        double number = 0;
        bool truth = false;
        if (!argument.hasValue()) {
            return false;
        }
        if (argument >>= truth) {
            return truth;
        }
        if (argument >>= number) {
            return number != 0;
        }
        throw lang::IllegalArgumentException("bukan nilai kebenaran", *this, position);
    }

    // `huruf`: left out or empty is title case; otherwise one of the names.
    terbilang::LetterCase LetterCaseOf(const uno::Any &argument, sal_Int16 position)
    {
        rtl::OUString name;
        if (!argument.hasValue() || ((argument >>= name) && name.isEmpty())) {
            return terbilang::LetterCase::Title;
        }
        const rtl::OUString lower = name.toAsciiLowerCase();
        for (const auto &[known, letterCase] : LetterCaseNames) {
            if (lower == Utf16(known)) {
                return letterCase;
            }
        }
        throw lang::IllegalArgumentException(
            "huruf: judul, kecil, besar atau kalimat (title, lower, upper, sentence)", *this,
            position);
    }

    CalcNumbers numbers_;
    lang::Locale locale_;
    bool english_ = false;
};

uno::Reference<uno::XInterface>
    SAL_CALL CreateAddIn(const uno::Reference<uno::XComponentContext> &context)
{
    return static_cast<cppu::OWeakObject *>(new AddIn(context));
}

} // namespace

// The two entry points the shared library loader of LibreOffice looks up;
// nothing else of the library is visible.
extern "C" SAL_DLLPUBLIC_EXPORT void
component_getImplementationEnvironment(const char **environment, uno_Environment **)
{
    *environment = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}

extern "C" SAL_DLLPUBLIC_EXPORT void *component_getFactory(const char *implementation,
                                                           void *serviceManager, void *)
{
    if (serviceManager == nullptr || std::strcmp(implementation, ImplementationName) != 0) {
        return nullptr;
    }
    const uno::Reference<lang::XSingleComponentFactory> factory =
        cppu::createSingleComponentFactory(CreateAddIn, ImplementationName, ServiceNames());
    factory->acquire();
    return factory.get();
}
