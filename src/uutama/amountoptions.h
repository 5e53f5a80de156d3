// The window's options for amounts (rupiah and sen, the standard spelling
// "Miliar", the letter case): their captions, how they are kept in the user's
// settings, and what the entry's text gives under them: the nominal, the
// words shown and the words read aloud. Qt Core only.
#pragma once

#include "core/amount.h"

#include <QSettings>
#include <QString>
#include <QStringList>

namespace amountoptions {

/// Where the options are kept: ~/.config/Sebutangka/sebutangka.conf (under
/// $XDG_CONFIG_HOME when set).
inline constexpr char SettingsOrganization[] = "Sebutangka";
inline constexpr char SettingsApplication[] = "sebutangka";

/// A letter case with its caption in the options menu (as on the web page)
/// and its value in the settings.
struct LetterCaseChoice
{
    terbilang::LetterCase letterCase;
    const char *caption; // "&" marks the letter of its Alt key
    const char *setting;
};
inline constexpr LetterCaseChoice LetterCases[] = {
    {terbilang::LetterCase::Title, "Kapital &Tiap Kata", "title"},
    {terbilang::LetterCase::Lower, "huruf &kecil", "lower"},
    {terbilang::LetterCase::Upper, "HURUF &BESAR", "upper"},
    {terbilang::LetterCase::Sentence, "Kapital di &awal saja", "sentence"},
};

/// The options kept in `settings`; the window's defaults (digits only,
/// "Milyar", title case) for whatever is missing or unknown there.
terbilang::SpellOptions LoadOptions(const QSettings &settings);

/// Keeps `options` in `settings`.
void SaveOptions(QSettings &settings, const terbilang::SpellOptions &options);

/// How many digits the entry takes after its comma: the sen with rupiah on
/// (2), none otherwise.
int SenDigits(const terbilang::SpellOptions &options);

/// The nominal and the words "Terbilang" shows for the entry's text. With the
/// default options exactly as the window has always shown a digit text
/// ("1234" -> "1.234", "Seribu Dua Ratus Tiga Puluh Empat "); otherwise the
/// entry read as an amount: rupiah "1500000,50" -> "Rp1.500.000,50",
/// "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen". A comma typed without
/// sen yet counts as none.
struct EntryResult
{
    QString nominal;
    QString words;
};
EntryResult ResultOfEntry(const QString &entry, const terbilang::SpellOptions &options);

/// The words to play for the entry's text, one recording each, in order.
QStringList SpokenWordsOfEntry(const QString &entry, const terbilang::SpellOptions &options);

} // namespace amountoptions
