// The window's settings in the registry of the user:
// HKEY_CURRENT_USER\Software\Sebutangka, one text value per setting. A value
// is written only when it changes, so a run that changes nothing leaves the
// registry untouched.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace registrystore {

/// Where the settings are kept, under HKEY_CURRENT_USER.
inline constexpr wchar_t SettingsKey[] = L"Software\\Sebutangka";

/// The text value `name` of the settings key; nullopt when the key or the
/// value is missing or not a text.
std::optional<std::string> Read(std::string_view name);

/// Keeps `value` as the value `name` of the settings key, creating the key
/// if needed, unless it already holds exactly that. Returns whether the
/// registry now holds it.
bool Keep(std::string_view name, std::string_view value);

} // namespace registrystore
