// The application's only window in plain Win32: the digit entry, the row of
// "Terbilang", "Baca", the auto-read box, "Salin" and "Threaded (async)",
// the result with its note and "Pilihan" menu. It draws, measures and
// forwards input; what input does and what the window shows come from the
// window's rules.
#pragma once

#include <windows.h>

namespace mainwindow {

/// The window's class name and title.
inline constexpr wchar_t ClassName[] = L"Sebutangka";
inline constexpr wchar_t Title[] = L"Sebutangka";

/// Creates and shows the window, centred on the primary monitor's work area
/// at that monitor's DPI; nullptr if it could not be made.
HWND Create(HINSTANCE instance, int show);

/// Handles `message` as the window's dialog keys (Tab, Enter, Esc, Alt+key)
/// when it is one of them; true when it was handled and must not be
/// dispatched.
bool PreTranslate(MSG &message);

} // namespace mainwindow
