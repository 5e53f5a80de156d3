// The window's settings as text values under HKEY_CURRENT_USER\Software\Sebutangka,
// written only when they change.
#include "winwindow/registrystore.h"

#include "winwindow/wideview.h"

#include <windows.h>

namespace registrystore {

namespace {

// Longest value read, in UTF-16 units: the settings are short words.
constexpr DWORD LongestValue = 256;

} // namespace

std::optional<std::string> Read(std::string_view name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t buffer[LongestValue + 1] = {};
    DWORD type = 0;
    DWORD bytes = LongestValue * sizeof(wchar_t);
    const LSTATUS status = RegQueryValueExW(key, wideview::Wide(windowrules::Utf16(name)), nullptr,
                                            &type, reinterpret_cast<BYTE *>(buffer), &bytes);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ) {
        return std::nullopt;
    }
    std::wstring_view value(buffer, bytes / sizeof(wchar_t));
    // A stored text may or may not end in its NUL.
    while (!value.empty() && value.back() == L'\0') {
        value.remove_suffix(1);
    }
    return windowrules::Utf8(
        windowrules::TextView(reinterpret_cast<const char16_t *>(value.data()), value.size()));
}

bool Keep(std::string_view name, std::string_view value)
{
    if (Read(name) == std::optional<std::string>(value)) {
        return true;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const windowrules::Text text = windowrules::Utf16(value);
    const LSTATUS status = RegSetValueExW(key, wideview::Wide(windowrules::Utf16(name)), 0, REG_SZ,
                                          reinterpret_cast<const BYTE *>(text.c_str()),
                                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

} // namespace registrystore
