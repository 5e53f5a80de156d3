// A control's text and the clipboard's plain text, in the rules' UTF-16.
#include "winwindow/wideview.h"

#include <algorithm>
#include <cwchar>

namespace wideview {

namespace {

// How often, and how long apart, the clipboard is asked for while another
// program holds it.
constexpr int ClipboardAttempts = 10;
constexpr DWORD ClipboardWait = 20; // milliseconds

// Tries up to ClipboardAttempts times and sleeps ClipboardWait after each failure, even the last.
// With 10 tries of 20 ms, a clipboard that stays held costs about 200 ms before this returns
// false.
bool OpenTheClipboard(HWND owner)
{
    for (int attempt = 0; attempt < ClipboardAttempts; ++attempt) {
        if (OpenClipboard(owner)) {
            return true;
        }
        Sleep(ClipboardWait);
    }
    return false;
}

} // namespace

windowrules::Text TextOf(HWND control)
{
    // The buffer is one unit longer than the reported length because GetWindowTextW counts the NUL
    // in its size. It is then cut to what was actually copied, and a failure giving 0 leaves it
    // empty.
    windowrules::Text text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, u'\0');
    const int got = GetWindowTextW(control, reinterpret_cast<wchar_t *>(text.data()),
                                   static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

windowrules::Text ClipboardText(HWND owner)
{
    windowrules::Text text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenTheClipboard(owner)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *p = static_cast<const char16_t *>(GlobalLock(data))) {
            // The NUL search is bounded by the block's size, so text with no terminator stops at
            // the block's end. Text that has one stops at its first NUL.
            const std::size_t most = GlobalSize(data) / sizeof(char16_t);
            text.assign(p, std::find(p, p + most, u'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool PutOnClipboard(HWND owner, const windowrules::Text &text)
{
    if (!OpenTheClipboard(owner)) {
        return false;
    }
    bool done = false;
    if (EmptyClipboard()) {
        // The size includes the terminating NUL, which is copied too, because CF_UNICODETEXT is
        // NUL-terminated text.
        const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void *p = GlobalLock(memory)) {
                std::copy_n(text.c_str(), text.size() + 1, static_cast<char16_t *>(p));
                GlobalUnlock(memory);
                // The clipboard owns the memory once it took it.
                done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            // If locking or SetClipboardData failed, the block still belongs to this code and is
            // freed here.
            if (!done) {
                GlobalFree(memory);
            }
        }
    }
    CloseClipboard();
    return done;
}

} // namespace wideview
