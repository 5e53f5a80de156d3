// The window's options for amounts: toggled in the menu, kept as settings,
// and applied to the entry's text.
#include "windowrules/amountoptions.h"

#include "core/terbilang.h"
#include "windowrules/resultcaption.h"

namespace windowrules {

namespace {

// The keys of the options in the settings.
constexpr char RupiahKey[] = "amount/rupiah";
constexpr char StandardSpellingKey[] = "amount/standardSpelling";
constexpr char LetterCaseKey[] = "amount/letterCase";

// The values of a yes/no option as written, and those also read.
constexpr char Yes[] = "true";
constexpr char No[] = "false";

bool IsDefault(const terbilang::SpellOptions &options)
{
    const terbilang::SpellOptions defaults;
    return options.rupiah == defaults.rupiah &&
           options.standardSpelling == defaults.standardSpelling &&
           options.letterCase == defaults.letterCase;
}

// A yes/no option kept as `value`; `fallback` when missing or unknown.
bool YesNo(const std::optional<std::string> &value, bool fallback)
{
    if (value == Yes || value == "1") {
        return true;
    }
    if (value == No || value == "0") {
        return false;
    }
    return fallback;
}

// The entry's text read as an amount under `options`; a comma still waiting
// for its sen is left out.
terbilang::AmountParse ParseEntry(TextView entry, const terbilang::SpellOptions &options)
{
    if (!entry.empty() && entry.back() == u',') {
        entry.remove_suffix(1);
    }
    return terbilang::ParseAmount(Utf8(entry), options);
}

} // namespace

terbilang::SpellOptions Toggled(terbilang::SpellOptions options, const OptionToggle &toggle)
{
    switch (toggle.item) {
    case OptionToggle::Item::Rupiah:
        options.rupiah = toggle.checked;
        break;
    case OptionToggle::Item::StandardSpelling:
        options.standardSpelling = toggle.checked;
        break;
    case OptionToggle::Item::LetterCase:
        options.letterCase = toggle.letterCase;
        break;
    }
    return options;
}

std::vector<OptionSetting> OptionSettings(const terbilang::SpellOptions &options)
{
    std::vector<OptionSetting> settings{
        {RupiahKey, options.rupiah ? Yes : No},
        {StandardSpellingKey, options.standardSpelling ? Yes : No},
    };
    for (const LetterCaseChoice &choice : LetterCases) {
        if (choice.letterCase == options.letterCase) {
            settings.push_back({LetterCaseKey, choice.setting});
        }
    }
    return settings;
}

terbilang::SpellOptions
OptionsFromSettings(const std::function<std::optional<std::string>(const char *key)> &valueOf)
{
    terbilang::SpellOptions options;
    options.rupiah = YesNo(valueOf(RupiahKey), options.rupiah);
    options.standardSpelling = YesNo(valueOf(StandardSpellingKey), options.standardSpelling);
    const std::optional<std::string> letterCase = valueOf(LetterCaseKey);
    for (const LetterCaseChoice &choice : LetterCases) {
        if (letterCase == choice.setting) {
            options.letterCase = choice.letterCase;
        }
    }
    return options;
}

int SenDigits(const terbilang::SpellOptions &options)
{
    return options.rupiah ? static_cast<int>(terbilang::MaxSenDigits) : 0;
}

EntryResult ResultOfEntry(TextView entry, const terbilang::SpellOptions &options)
{
    if (IsDefault(options)) {
        const std::string digits = Utf8(entry);
        return {Utf16(terbilang::FormatNominal(digits)),
                Utf16(terbilang::SpellDigits(terbilang::PrepareDigits(digits)))};
    }
    const terbilang::AmountParse parse = ParseEntry(entry, options);
    if (!parse.ok()) {
        // The entry's filter keeps it an amount; should it not be one, say why.
        return {Text(entry), Utf16(terbilang::DescribeAmountProblem(parse))};
    }
    return {Utf16(terbilang::FormatAmountNominal(*parse.amount, options)),
            Utf16(terbilang::SpellAmount(*parse.amount, options))};
}

Text ResultCaptionOfEntry(TextView entry, const terbilang::SpellOptions &options)
{
    const EntryResult result = ResultOfEntry(entry, options);
    return BuildResultText(result.nominal, result.words);
}

std::vector<std::string> SpokenWordsOfEntry(TextView entry, const terbilang::SpellOptions &options)
{
    std::vector<std::string> words;
    if (IsDefault(options)) {
        const std::string text = terbilang::SpellDigits(terbilang::PrepareDigits(Utf8(entry)));
        for (const std::string_view word : terbilang::SplitWords(text)) {
            words.emplace_back(word);
        }
        return words;
    }
    const terbilang::AmountParse parse = ParseEntry(entry, options);
    if (parse.ok()) {
        words = terbilang::SpokenWords(*parse.amount, options);
    }
    return words;
}

} // namespace windowrules
