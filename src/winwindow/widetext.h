// Text between the core's UTF-8 and Windows' UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace widetext {

/// `text` (UTF-8) in UTF-16; invalid sequences become U+FFFD.
std::wstring Wide(std::string_view text);

/// `text` (UTF-16) in UTF-8; unpaired surrogates become U+FFFD.
std::string Utf8(std::wstring_view text);

} // namespace widetext
