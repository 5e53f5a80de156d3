// The tool's messages: "terbilang: WHERE: REASON" lines on standard error,
// and the system's reasons for a failed file or stream in Indonesian.
#pragma once

#include <string>
#include <string_view>

namespace cli {

inline constexpr std::string_view ProgramName = "terbilang";

/// The message line "terbilang: WHERE: REASON\n".
std::string ErrorLine(std::string_view where, std::string_view reason);

/// Writes ErrorLine(where, reason) to standard error at once.
void Report(std::string_view where, std::string_view reason);

/// The reason of the system error `error` (an errno value) in Indonesian:
/// SystemReason(EACCES) is "izin ditolak". An errno without its own text
/// gives "galat sistem N" and the system's own words.
std::string SystemReason(int error);

} // namespace cli
