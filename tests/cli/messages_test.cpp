// The system's reasons in Indonesian, with a fallback for the rest.
#include "cli/messages.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A few common errno values each map to a fixed Indonesian phrase.
TEST(SystemReason, SaysTheCommonErrorsInIndonesian)
{
    EXPECT_EQ(cli::SystemReason(EACCES), "izin ditolak");
    EXPECT_EQ(cli::SystemReason(ENOENT), "berkas atau direktori tidak ada");
    EXPECT_EQ(cli::SystemReason(ENOSPC), "ruang penyimpanan penuh");
    EXPECT_EQ(cli::SystemReason(EISDIR), "adalah direktori");
}

// An errno with no phrase of its own is reported as "galat sistem", its number, and the system's
// strerror text in parentheses.
TEST(SystemReason, FallsBackToTheNumberAndTheSystemsWords)
{
    EXPECT_EQ(cli::SystemReason(EHWPOISON),
              "galat sistem " + std::to_string(EHWPOISON) + " (" + std::strerror(EHWPOISON) + ")");
}

// The message starts with the tool's name, joins the parts with ": " and ends with a newline.
TEST(ErrorLine, NamesTheToolThePlaceAndTheReason)
{
    EXPECT_EQ(cli::ErrorLine("baris 2", "kosong"), "terbilang: baris 2: kosong\n");
}

} // namespace
