// The window's options for amounts: kept in the settings, and applied to the
// entry's text.
#include "uutama/amountoptions.h"

#include "core/terbilang.h"

#include <optional>
#include <string>

namespace amountoptions {

namespace {

// The keys of the options in the settings.
constexpr char RupiahKey[] = "amount/rupiah";
constexpr char StandardSpellingKey[] = "amount/standardSpelling";
constexpr char LetterCaseKey[] = "amount/letterCase";

// True only when all three options equal those of a default-constructed SpellOptions; both
// ResultOfEntry and SpokenWordsOfEntry then take the digit-only path instead of parsing an amount.
bool IsDefault(const terbilang::SpellOptions &options)
{
    const terbilang::SpellOptions defaults;
    return options.rupiah == defaults.rupiah &&
           options.standardSpelling == defaults.standardSpelling &&
           options.letterCase == defaults.letterCase;
}

// The entry's text read as an amount under `options`; a comma still waiting
// for its sen is left out.
terbilang::AmountParse ParseEntry(const QString &entry, const terbilang::SpellOptions &options)
{
    QString text = entry;
    // A trailing comma is dropped before parsing, so "1500," reads as 1500 with no sen while the
    // sen are still to be typed.
    if (text.endsWith(u',')) {
        text.chop(1);
    }
    return terbilang::ParseAmount(text.toStdString(), options);
}

} // namespace

terbilang::SpellOptions LoadOptions(const QSettings &settings)
{
    terbilang::SpellOptions options;
    // A missing key reads as false for both flags.
    options.rupiah = settings.value(QLatin1String(RupiahKey), false).toBool();
    options.standardSpelling = settings.value(QLatin1String(StandardSpellingKey), false).toBool();
    // A missing or unrecognised value matches no choice in the loop below, so the default letter
    // case of SpellOptions stays.
    const QString letterCase = settings.value(QLatin1String(LetterCaseKey)).toString();
    for (const LetterCaseChoice &choice : LetterCases) {
        if (letterCase == QLatin1String(choice.setting)) {
            options.letterCase = choice.letterCase;
        }
    }
    return options;
}

void SaveOptions(QSettings &settings, const terbilang::SpellOptions &options)
{
    settings.setValue(QLatin1String(RupiahKey), options.rupiah);
    settings.setValue(QLatin1String(StandardSpellingKey), options.standardSpelling);
    // Only the choice matching options.letterCase is written; a letter case absent from
    // LetterCases writes nothing and leaves any earlier value in place.
    for (const LetterCaseChoice &choice : LetterCases) {
        if (choice.letterCase == options.letterCase) {
            settings.setValue(QLatin1String(LetterCaseKey), QLatin1String(choice.setting));
        }
    }
}

int SenDigits(const terbilang::SpellOptions &options)
{
    // Rupiah on allows terbilang::MaxSenDigits digits after the comma; rupiah off allows none.
    return options.rupiah ? static_cast<int>(terbilang::MaxSenDigits) : 0;
}

EntryResult ResultOfEntry(const QString &entry, const terbilang::SpellOptions &options)
{
    // The default path hands the entry's text straight to the digit functions, with no comma
    // chopped and no amount parsing.
    if (IsDefault(options)) {
        const std::string digits = entry.toStdString();
        return {QString::fromStdString(terbilang::FormatNominal(digits)),
                QString::fromStdString(terbilang::SpellDigits(terbilang::PrepareDigits(digits)))};
    }
    const terbilang::AmountParse parse = ParseEntry(entry, options);
    // On a failed parse the nominal is the entry's text as typed, and the words carry the
    // problem's description.
    if (!parse.ok()) {
        // The entry's filter keeps it an amount; should it not be one, say why.
        return {entry, QString::fromStdString(terbilang::DescribeAmountProblem(parse))};
    }
    return {QString::fromStdString(terbilang::FormatAmountNominal(*parse.amount, options)),
            QString::fromStdString(terbilang::SpellAmount(*parse.amount, options))};
}

QStringList SpokenWordsOfEntry(const QString &entry, const terbilang::SpellOptions &options)
{
    QStringList words;
    if (IsDefault(options)) {
        const std::string text =
            terbilang::SpellDigits(terbilang::PrepareDigits(entry.toStdString()));
        for (const std::string_view word : terbilang::SplitWords(text)) {
            words << QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
        }
        return words;
    }
    const terbilang::AmountParse parse = ParseEntry(entry, options);
    // A failed parse gives an empty list, so nothing is played, unlike ResultOfEntry, which shows
    // a description of the problem.
    if (parse.ok()) {
        for (const std::string &word : terbilang::SpokenWords(*parse.amount, options)) {
            words << QString::fromStdString(word);
        }
    }
    return words;
}

} // namespace amountoptions
