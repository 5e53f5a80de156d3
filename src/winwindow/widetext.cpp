// Text between the core's UTF-8 and Windows' UTF-16, through the system's
// own converters.
#include "winwindow/widetext.h"

#include <windows.h>

namespace widetext {

// Two passes: the first call, given no buffer, returns how many UTF-16 units the text needs, and
// the second fills a string of exactly that size. The length is passed explicitly, so no
// terminating NUL is counted or written.
std::wstring Wide(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), needed);
    return out;
}

std::string Utf8(std::wstring_view text)
{
    // Empty text returns at once rather than passing the converter a zero length.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), needed, nullptr, nullptr);
    return out;
}

} // namespace widetext
