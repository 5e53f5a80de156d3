// The main window in plain Win32, a view of the window's rules
// (src/windowrules): its class registered, its controls created with their
// screen-reader names and tooltips, its first size and place, and its
// window procedure. Tab, Enter, Esc and the Alt keys go through
// IsDialogMessageW (PreTranslate()).
#include "winwindow/mainwindow.h"

#include "windowrules/amountoptions.h"
#include "windowrules/resultcaption.h"
#include "winwindow/mainwindowclass.h"
#include "winwindow/registrystore.h"
#include "winwindow/wideview.h"

#include <algorithm>
#include <oleacc.h>

namespace mainwindow {

namespace {

MainWindow *theWindow = nullptr;

// Gives `control` the name a screen reader says for it.
void NameForScreenReaders(HWND control, const char16_t *name)
{
    IAccPropServices *services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void **>(&services)))) {
        return;
    }
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_NAME, wideview::Wide(name));
    services->Release();
}

} // namespace

bool MainWindow::createControls(HINSTANCE instance)
{
    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance, nullptr);
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        const ControlDescription &control = Controls[i];
        controls_[i] = CreateWindowExW(
            control.exStyle, control.windowClass, wideview::Wide(control.caption), control.style, 0,
            0, 0, 0, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance,
            nullptr);
        if (controls_[i] == nullptr) {
            return false;
        }
        if (control.accessibleName != nullptr) {
            NameForScreenReaders(controls_[i], control.accessibleName);
        }
        if (control.hint != nullptr) {
            // The hint's lines as a tooltip shows them (the tooltip keeps a
            // copy).
            std::wstring hint = wideview::WideString(wr::ClipboardText(control.hint));
            TOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = hwnd_;
            tool.uId = reinterpret_cast<UINT_PTR>(controls_[i]);
            tool.lpszText = hint.data();
            SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    HWND entry = control(IdEntry);
    // The filter keeps the entry to its digits; the edit's own limit stays
    // out of its way, so a refused digit is noted.
    SendMessageW(entry, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(entry, entryProc, 0, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(control(IdResult), resultProc, 0, 0);
    return true;
}

HWND MainWindow::create(HINSTANCE instance, int show)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (theWindow != nullptr && theWindow->hwnd_ == hwnd) {
            return theWindow->handle(message, wParam, lParam);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    };
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = ClassName;
    if (RegisterClassExW(&windowClass) == 0) {
        return nullptr;
    }
    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    constexpr DWORD exStyle = WS_EX_CONTROLPARENT;
    hwnd_ = CreateWindowExW(exStyle, ClassName, wideview::Wide(wr::AppTitle), style, 0, 0, 100, 100,
                            nullptr, nullptr, instance, nullptr);
    if (hwnd_ == nullptr) {
        return nullptr;
    }
    dpi_ = GetDpiForWindow(hwnd_);
    if (!createControls(instance)) {
        DestroyWindow(hwnd_);
        return nullptr;
    }
    applyFonts();
    setOptions(wr::OptionsFromSettings([](const char *key) { return registrystore::Read(key); }));

    // The designed size (or what the captions need), centred on the work
    // area of the monitor the window is on.
    const wr::Size client{std::max(wr::ClientSize.width, minimumClient_.width),
                          std::max(wr::ClientSize.height, minimumClient_.height)};
    const SIZE outer = frameFor(client);
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    SetWindowPos(hwnd_, nullptr, (monitor.rcWork.left + monitor.rcWork.right - outer.cx) / 2,
                 (monitor.rcWork.top + monitor.rcWork.bottom - outer.cy) / 2, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    layout();

    filter_.filter(wr::EmptyEntryText, 1);
    setResult(wr::InitialResultText());
    ShowWindow(hwnd_, show);
    UpdateWindow(hwnd_);
    // The first digit typed replaces the "0".
    SetFocus(control(IdEntry));
    SendMessageW(control(IdEntry), EM_SETSEL, 0, -1);
    return hwnd_;
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (controls_[0] != nullptr) {
            layout();
            const wr::Size client = clientLogical();
            if (!(client == requestedClient_)) {
                // The user chose this size: the one to come back to.
                roomGiven_ = {0, 0};
            }
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto *info = reinterpret_cast<MINMAXINFO *>(lParam);
        const SIZE least = frameFor(minimumClient_);
        info->ptMinTrackSize = {least.cx, least.cy};
        return 0;
    }
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        applyFonts();
        const RECT &suggested = *reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        layout();
        fitResult();
        return 0;
    }
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_SETCURSOR: {
        // The buttons and boxes show the hand.
        const auto over = reinterpret_cast<HWND>(wParam);
        const int id = GetDlgCtrlID(over);
        if (over != hwnd_ && id >= IdTerbilang && id <= IdOptions && IsWindowEnabled(over)) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC: {
        // The read-only result on the window's face, like a label; the note
        // in the colour of a link.
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        if (reinterpret_cast<HWND>(lParam) == control(IdNote)) {
            SetTextColor(dc, GetSysColor(COLOR_HOTLIGHT));
        }
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CLOSE:
        // During a reading the window closes once the playing word ends.
        if (reading_.closeRequested()) {
            DestroyWindow(hwnd_);
        }
        return 0;
    case WM_DESTROY:
        words_.stopAll();
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool MainWindow::preTranslate(MSG &message)
{
    return hwnd_ != nullptr && IsDialogMessageW(hwnd_, &message);
}

HWND Create(HINSTANCE instance, int show)
{
    static MainWindow window;
    theWindow = &window;
    return window.create(instance, show);
}

bool PreTranslate(MSG &message)
{
    return theWindow != nullptr && theWindow->preTranslate(message);
}

} // namespace mainwindow
