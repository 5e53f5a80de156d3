// The options for amounts: the menu's toggles, their settings both ways, and
// what the entry gives under them (the nominal, the words, the words read).
#include "support/table.h"
#include "windowrules/amountoptions.h"

#include <gtest/gtest.h>
#include <map>

using namespace windowrules;

namespace {

using Settings = std::map<std::string, std::string>;

// OptionsFromSettings is given a lookup that returns nullopt for a key absent from the map. A
// missing key is therefore told apart from a key that is present with some value.
terbilang::SpellOptions Loaded(const Settings &settings)
{
    return OptionsFromSettings([&settings](const char *key) -> std::optional<std::string> {
        const auto found = settings.find(key);
        return found == settings.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
}

// OptionSettings is collected into a map. The EXPECT fails, naming the key, whenever one key is
// given twice, because emplace does not overwrite.
Settings Saved(const terbilang::SpellOptions &options)
{
    Settings settings;
    for (const OptionSetting &setting : OptionSettings(options)) {
        EXPECT_TRUE(settings.emplace(setting.key, setting.value).second) << setting.key;
    }
    return settings;
}

// Only rupiah, standardSpelling and letterCase are compared, so a round trip is judged on these
// three fields alone.
bool Same(const terbilang::SpellOptions &a, const terbilang::SpellOptions &b)
{
    return a.rupiah == b.rupiah && a.standardSpelling == b.standardSpelling &&
           a.letterCase == b.letterCase;
}

// Every combination of the menu's options comes back from its settings.
TEST(OptionSettingsTest, EveryCombinationComesBack)
{
    // The loops give 2 × 2 × (size of LetterCases) combinations. Each must save to exactly three
    // keys and load back equal, and a failure names the letter-case setting.
    for (const bool rupiah : {false, true}) {
        for (const bool standard : {false, true}) {
            for (const LetterCaseChoice &choice : LetterCases) {
                terbilang::SpellOptions options;
                options.rupiah = rupiah;
                options.standardSpelling = standard;
                options.letterCase = choice.letterCase;
                const Settings settings = Saved(options);
                EXPECT_EQ(settings.size(), 3U);
                EXPECT_TRUE(Same(Loaded(settings), options)) << choice.setting;
            }
        }
    }
}

// Missing or unknown values give the window's defaults: digits only,
// "Milyar", title case.
TEST(OptionSettingsTest, DefaultsForWhatIsMissingOrUnknown)
{
    EXPECT_TRUE(Same(Loaded({}), terbilang::SpellOptions{}));
    // "maybe" is not read as a boolean, and "shouting" is not a letter-case setting. Both fall
    // back to the defaults, the same as an empty map.
    const terbilang::SpellOptions odd =
        Loaded({{"amount/rupiah", "maybe"}, {"amount/letterCase", "shouting"}});
    EXPECT_TRUE(Same(odd, terbilang::SpellOptions{}));
    // Both "1" and "true" are read as true for a boolean option.
    EXPECT_TRUE(Loaded({{"amount/rupiah", "1"}}).rupiah);
    EXPECT_TRUE(Loaded({{"amount/standardSpelling", "true"}}).standardSpelling);
}

TEST(ToggledTest, ChangesOneOptionOnly)
{
    terbilang::SpellOptions options;
    // Each Toggled call is applied to the result of the previous one. The checks after each step
    // show that only the named item changed: rupiah stays true through the letter-case change, and
    // the case stays Upper after the two boolean toggles.
    options = Toggled(options, {OptionToggle::Item::Rupiah, true});
    EXPECT_TRUE(options.rupiah);
    options =
        Toggled(options, {OptionToggle::Item::LetterCase, false, terbilang::LetterCase::Upper});
    EXPECT_TRUE(options.rupiah);
    EXPECT_EQ(options.letterCase, terbilang::LetterCase::Upper);
    options = Toggled(options, {OptionToggle::Item::StandardSpelling, true});
    options = Toggled(options, {OptionToggle::Item::Rupiah, false});
    EXPECT_FALSE(options.rupiah);
    EXPECT_TRUE(options.standardSpelling);
    EXPECT_EQ(options.letterCase, terbilang::LetterCase::Upper);
}

// One table row holds the three options, the entry text, and the expected nominal, words and
// spoken word list.
struct EntryRow : table::Row
{
    bool rupiah;
    bool standardSpelling;
    terbilang::LetterCase letterCase;
    Text entry;
    Text nominal;
    Text words;
    std::vector<std::string> spoken;
};

using EntryResultTest = table::Test<EntryRow>;

TEST_P(EntryResultTest, ShowsAndReadsTheEntry)
{
    const EntryRow &row = GetParam();
    terbilang::SpellOptions options;
    options.rupiah = row.rupiah;
    options.standardSpelling = row.standardSpelling;
    options.letterCase = row.letterCase;
    const EntryResult result = ResultOfEntry(row.entry, options);
    EXPECT_EQ(result.nominal, row.nominal);
    EXPECT_EQ(result.words, row.words);
    // The caption is built from the expected nominal and words, with "\r" separators between the
    // labels, and must match ResultCaptionOfEntry exactly.
    EXPECT_EQ(ResultCaptionOfEntry(row.entry, options),
              u"Nominal :\r" + row.nominal + u"\r\rTerbilang :\r" + row.words);
    EXPECT_EQ(SpokenWordsOfEntry(row.entry, options), row.spoken);
    // Two sen digits are allowed under the Rupiah option and none otherwise.
    EXPECT_EQ(SenDigits(options), row.rupiah ? 2 : 0);
}

constexpr auto Title = terbilang::LetterCase::Title;

// Words under the default options end with a space ("Satu Milyar "), but "Nol" and the Rupiah and
// standard-spelling rows do not. The spoken lists never carry spaces. With Rupiah on, "1500000,50"
// becomes "Rp1.500.000,50" and adds "Lima Puluh Sen". A trailing comma with no digits ("15,")
// drops the sen, giving "Rp15" and "Lima Belas Rupiah". Standard spelling gives "miliar" where the
// default gives "Milyar".
INSTANTIATE_TEST_SUITE_P(Rows, EntryResultTest,
                         testing::Values(
                             // The defaults: as the window has always shown a digit text.
                             EntryRow{"Defaults",
                                      false,
                                      false,
                                      Title,
                                      u"1234",
                                      u"1.234",
                                      u"Seribu Dua Ratus Tiga Puluh Empat ",
                                      {"Seribu", "Dua", "Ratus", "Tiga", "Puluh", "Empat"}},
                             EntryRow{"Zero", false, false, Title, u"0", u"0", u"Nol", {"Nol"}},
                             EntryRow{"TheOldSpellingOfABillion",
                                      false,
                                      false,
                                      Title,
                                      u"1000000000",
                                      u"1.000.000.000",
                                      u"Satu Milyar ",
                                      {"Satu", "Milyar"}},
                             EntryRow{"Rupiah",
                                      true,
                                      false,
                                      Title,
                                      u"1500000,50",
                                      u"Rp1.500.000,50",
                                      u"Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen",
                                      {"Satu", "Juta", "Lima", "Ratus", "Ribu", "Rupiah", "Lima",
                                       "Puluh", "Sen"}},
                             EntryRow{"ACommaWaitingForItsSen",
                                      true,
                                      false,
                                      Title,
                                      u"15,",
                                      u"Rp15",
                                      u"Lima Belas Rupiah",
                                      {"Lima", "Belas", "Rupiah"}},
                             EntryRow{"StandardSpellingLowerCase",
                                      false,
                                      true,
                                      terbilang::LetterCase::Lower,
                                      u"1000000000",
                                      u"1.000.000.000",
                                      u"satu miliar",
                                      {"satu", "miliar"}}),
                         table::RowName());

} // namespace
