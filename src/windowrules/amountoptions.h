// The window's options for amounts (rupiah and sen, the standard spelling
// "Miliar", the letter case): their captions and toggles in the options
// menu, their values as the view keeps them in the user's settings, and
// what the entry's text gives under them: the nominal, the words shown and
// the words read aloud.
#pragma once

#include "core/amount.h"
#include "windowrules/unicodetext.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace windowrules {

/// Where a view keeps the options: organisation and application names (Qt
/// keeps them in ~/.config/Sebutangka/sebutangka.conf, a Windows view under
/// HKEY_CURRENT_USER\Software\Sebutangka).
inline constexpr char SettingsOrganization[] = "Sebutangka";
inline constexpr char SettingsApplication[] = "sebutangka";

/// A letter case with its caption in the options menu (as on the web page),
/// its name in the menu's objects and its value in the settings.
struct LetterCaseChoice
{
    terbilang::LetterCase letterCase;
    const char16_t *caption; // "&" marks the letter of its Alt key
    const char *setting;     // also names the menu item: "letterCase-" + setting
};
inline constexpr LetterCaseChoice LetterCases[] = {
    {terbilang::LetterCase::Title, u"Kapital &Tiap Kata", "title"},
    {terbilang::LetterCase::Lower, u"huruf &kecil", "lower"},
    {terbilang::LetterCase::Upper, u"HURUF &BESAR", "upper"},
    {terbilang::LetterCase::Sentence, u"Kapital di &awal saja", "sentence"},
};

/// The options menu ("Pilihan", Alt+P): its caption, its two check items and
/// the "Huruf" submenu of LetterCases, each with the objectName a view gives
/// it.
inline constexpr char OptionsMenuName[] = "ci";
inline constexpr char16_t OptionsMenuCaption[] = u"&Pilihan";
inline constexpr char16_t OptionsMenuAccessibleName[] = u"Pilihan";
inline constexpr char16_t OptionsMenuHint[] = u"Rupiah, ejaan baku dan huruf terbilang";
struct OptionItem
{
    const char *name;        // objectName: "rupiah", "standardSpelling"
    const char16_t *caption; // u"&Rupiah", u"&Ejaan baku (Miliar)"
};
inline constexpr OptionItem RupiahItem{"rupiah", u"&Rupiah"};
inline constexpr OptionItem StandardSpellingItem{"standardSpelling", u"&Ejaan baku (Miliar)"};
inline constexpr OptionItem LetterCaseMenu{"letterCase", u"&Huruf"};

/// One choice made in the options menu.
struct OptionToggle
{
    enum class Item { Rupiah, StandardSpelling, LetterCase } item;
    bool checked = false;                                            // Rupiah, StandardSpelling
    terbilang::LetterCase letterCase = terbilang::LetterCase::Title; // LetterCase
};

/// The options after `toggle` was chosen with `options` in force.
/// Toggled({}, {OptionToggle::Item::Rupiah, true}).rupiah == true.
terbilang::SpellOptions Toggled(terbilang::SpellOptions options, const OptionToggle &toggle);

/// One option as a view keeps it: a key ("amount/rupiah") and a text value
/// ("true"/"false", or the letter case's setting "title").
struct OptionSetting
{
    const char *key;
    std::string value;
};

/// The settings that keep `options`, every option once.
std::vector<OptionSetting> OptionSettings(const terbilang::SpellOptions &options);

/// The options kept in a view's settings, each read through `valueOf(key)`
/// (no value: nullopt); the window's defaults (digits only, "Milyar", title
/// case) for whatever is missing or unknown there. "true"/"1" and
/// "false"/"0" are the two values of a yes/no option.
terbilang::SpellOptions
OptionsFromSettings(const std::function<std::optional<std::string>(const char *key)> &valueOf);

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
    Text nominal;
    Text words;
};
EntryResult ResultOfEntry(TextView entry, const terbilang::SpellOptions &options);

/// The caption "Terbilang" shows for the entry: ResultOfEntry() under its
/// headings (BuildResultText()).
Text ResultCaptionOfEntry(TextView entry, const terbilang::SpellOptions &options);

/// The words to play for the entry's text, one recording each, in order
/// (the recordings' names are ASCII).
std::vector<std::string> SpokenWordsOfEntry(TextView entry, const terbilang::SpellOptions &options);

} // namespace windowrules
