// Reading aloud from the window: the reading's steps come from the window's
// rules (windowrules::ReadingController); here a word plays while the window
// keeps painting, the input that waited for it is handled afterwards, and
// clicks and keys on "Baca" and the auto-read box during a word are dropped.
#include "winwindow/mainwindowclass.h"

namespace mainwindow {

// Input that would press "Baca" or tick the auto-read box while a word plays:
// clicks on them, and the keys that press a focused button or box, or their
// Alt key.
bool MainWindow::droppedWhileLocked(const MSG &message) const
{
    HWND read = control(IdRead), box = control(IdAutoRead);
    const bool onLocked = message.hwnd == read || message.hwnd == box;
    switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return onLocked;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        return onLocked && (message.wParam == VK_SPACE || message.wParam == VK_RETURN ||
                            message.wParam == L' ' || message.wParam == L'\r');
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR: {
        // Alt+B presses "Baca".
        const auto key = static_cast<wchar_t>(message.wParam);
        return key == L'B' || key == L'b';
    }
    default:
        return false;
    }
}

void MainWindow::playWordSync(const std::string &word)
{
    // The word plays on a thread of the reader; meanwhile the window keeps
    // painting and the keyboard and mouse input waits. Esc is handled as it
    // comes, so the word it interrupts is cut short; the rest of the input
    // is handled once the word has been heard.
    std::vector<MSG> held;
    bool quit = false;
    int quitCode = 0;
    words_.playWhile(word, [&](MSG &message) {
        if (message.message == WM_QUIT) {
            quit = true;
            quitCode = static_cast<int>(message.wParam);
            return;
        }
        const bool input =
            (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
            (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) ||
            (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCXBUTTONDBLCLK);
        if (!input) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            return;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            reading_.escape();
            return;
        }
        held.push_back(message);
    });
    for (MSG &message : held) {
        if (droppedWhileLocked(message)) {
            continue;
        }
        if (message.message == WM_KEYUP && message.wParam == VK_ESCAPE) {
            continue;
        }
        if (!preTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (quit) {
        PostQuitMessage(quitCode);
    }
}

} // namespace mainwindow
