// The rules' UTF-16 text (windowrules::Text) as Windows' wide strings, the
// text of a control, and the clipboard's plain text.
#pragma once

#include "windowrules/unicodetext.h"

#include <string>
#include <windows.h>

namespace wideview {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");

/// The same UTF-16 text as Windows' wide characters, NUL-terminated.
inline const wchar_t *Wide(const char16_t *text)
{
    return reinterpret_cast<const wchar_t *>(text);
}
inline const wchar_t *Wide(const windowrules::Text &text)
{
    return Wide(text.c_str());
}
/// The code units of `text`, not NUL-terminated: pass its size along.
inline const wchar_t *WideData(windowrules::TextView text)
{
    return reinterpret_cast<const wchar_t *>(text.data());
}
inline std::wstring WideString(const windowrules::Text &text)
{
    return std::wstring(Wide(text), text.size());
}

/// The text of `control` (an edit's contents, a button's caption).
windowrules::Text TextOf(HWND control);

/// The clipboard's plain text (CF_UNICODETEXT); empty when it holds none.
windowrules::Text ClipboardText(HWND owner);

/// Puts `text` on the clipboard as CF_UNICODETEXT; false when the clipboard
/// could not be had (another program holds it) or took nothing.
bool PutOnClipboard(HWND owner, const windowrules::Text &text);

} // namespace wideview
