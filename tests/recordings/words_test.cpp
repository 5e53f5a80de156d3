// The word recordings carried in the executable and their lookup by name.
// Runs without a sound server: nothing here plays.
#include "audio/wavefile.h"
#include "core/amount.h"
#include "core/terbilang.h"
#include "putarwav/putarwav.h"
#include "recordings/wordsound.h"
#include "support/sound_env.h"
#include "support/table.h"

#include <QCoreApplication>
#include <future>
#include <gtest/gtest.h>
#include <string>

// The sound server this program plays on.
const char soundtest::SoundServerDir[] = SOUND_DIR;

namespace {

std::optional<wavefile::Wave> Read(const QByteArray &image)
{
    return wavefile::ReadWave(
        std::string_view(image.constData(), static_cast<std::size_t>(image.size())));
}

class VocabularyTest : public testing::TestWithParam<std::string_view>
{
};

// Every word a words text can hold finds its recording, in the letter case the
// words text uses, and the recording is a whole word in the recordings' format
// that names its word.
TEST_P(VocabularyTest, FindsItsRecording)
{
    const std::string word(GetParam());
    const QByteArray image = putarwav::WordRecording(QString::fromStdString(word));
    ASSERT_FALSE(image.isEmpty()) << word;
    const auto wave = Read(image);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->format, wavefile::RecordingFormat);
    EXPECT_GE(wave->durationUs(), 200000);
    EXPECT_LE(wave->durationUs(), 1500000);
    // The exact layout: fmt of 18 bytes with extension size 0, data at 38.
    EXPECT_EQ(image.mid(12, 8), QByteArray("fmt \x12\0\0\0", 8));
    EXPECT_EQ(image.mid(36, 6), QByteArray("\0\0data", 6));
    // Followed by a LIST/INFO chunk whose INAM is the word.
    const qsizetype list = 46 + static_cast<qsizetype>(wave->samples.size());
    EXPECT_EQ(image.mid(list, 4), "LIST");
    EXPECT_EQ(image.mid(list + 8, 8), "INFOINAM");
    EXPECT_EQ(image.mid(list + 20, static_cast<qsizetype>(word.size())),
              QByteArray::fromStdString(word));
    // Not silent.
    int peak = 0;
    for (std::size_t i = 0; i + 1 < wave->samples.size(); i += 2) {
        const auto v =
            static_cast<std::int16_t>(static_cast<unsigned char>(wave->samples[i]) |
                                      static_cast<unsigned char>(wave->samples[i + 1]) << 8);
        peak = std::max(peak, std::abs(int(v)));
    }
    EXPECT_GT(peak, 8000) << word;
}

INSTANTIATE_TEST_SUITE_P(Words, VocabularyTest, testing::ValuesIn(terbilang::Vocabulary),
                         [](const testing::TestParamInfo<std::string_view> &info) {
                             return std::string(info.param);
                         });

// The words amounts add are recorded too, in the same format.
INSTANTIATE_TEST_SUITE_P(AmountWords, VocabularyTest,
                         testing::ValuesIn(terbilang::AmountVocabulary),
                         [](const testing::TestParamInfo<std::string_view> &info) {
                             return std::string(info.param);
                         });

struct NameRow : table::Row
{
    QString lookup;
    QString sameAs; // empty: no recording
};

using LookupTest = table::Test<NameRow>;

TEST_P(LookupTest, IgnoresLetterCaseAndNothingElse)
{
    const NameRow &row = GetParam();
    const QByteArray found = putarwav::WordRecording(row.lookup);
    if (row.sameAs.isEmpty()) {
        EXPECT_TRUE(found.isEmpty());
    } else {
        EXPECT_FALSE(found.isEmpty());
        EXPECT_EQ(found, putarwav::WordRecording(row.sameAs));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, LookupTest,
    testing::Values(NameRow{"Capitalised", "Satu", "SATU"}, NameRow{"Capitals", "SATU", "Satu"},
                    NameRow{"Lower", "satu", "Satu"}, NameRow{"Mixed", "sEmBiLaN", "Sembilan"},
                    NameRow{"SeribuCapitals", "SERIBU", "Seribu"}, NameRow{"Empty", "", ""},
                    NameRow{"Unknown", "Sepuluhan", ""}, NameRow{"Prefix", "Sat", ""},
                    NameRow{"TrailingSpace", "Satu ", ""}, NameRow{"FileName", "SATU.wav", ""},
                    NameRow{"Relative", "../words/SATU", ""},
                    NameRow{"DottedI", QString::fromUtf8("L\u0130MA"), ""},
                    NameRow{"FullWidth", QString::fromUtf8("\uFF33atu"), ""},
                    NameRow{"EmbeddedNul", QString::fromLatin1("Satu\0x", 6), ""}),
    table::RowName());

// An unknown or empty name plays nothing and returns without a sound server
// being asked (this test has none); a word whose recording exists returns too
// rather than waiting for a server. The deadline only tells a hang from a
// return.
TEST(PlayWordResource, ReturnsWithoutServerOrRecording)
{
    for (const QString &name :
         {QString(), QString("Sepuluhan"), QString("../SATU"), QString("Satu")}) {
        auto played = std::async(std::launch::async, [name] { putarwav::PlayWordResource(name); });
        EXPECT_EQ(played.wait_for(std::chrono::seconds(60)), std::future_status::ready)
            << name.toStdString();
    }
}

struct OutcomeRow : table::Row
{
    const char *word;
    soundoutput::Outcome outcome;
};

using OutcomeTest = table::Test<OutcomeRow>;

// What the tool reports: without a sound server a word with a recording is
// not heard for want of a server; a name without one has nothing to play.
TEST_P(OutcomeTest, SaysWhyAWordWasNotHeard)
{
    const OutcomeRow &row = GetParam();
    EXPECT_EQ(wordsound::PlayRecording(row.word, soundoutput::StopCount()), row.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    WithoutServer, OutcomeTest,
    testing::Values(OutcomeRow{"Recorded", "Satu", soundoutput::Outcome::NoServer},
                    OutcomeRow{"RecordedLowerCase", "delapan", soundoutput::Outcome::NoServer},
                    OutcomeRow{"Empty", "", soundoutput::Outcome::Nothing},
                    OutcomeRow{"Unknown", "Sepuluhan", soundoutput::Outcome::Nothing},
                    OutcomeRow{"TooLong", "Satusatusatusatusatu", soundoutput::Outcome::Nothing}),
    table::RowName());

} // namespace
