// The start of Sebutangka.exe: the common controls, the main window, and the
// message loop until the window is closed. Tab, Enter, Esc and the Alt keys
// of the window's controls go through IsDialogMessageW, as in a dialog box.
#include "audio/soundoutput.h"
#include "winwindow/mainwindow.h"

#include <commctrl.h>
#include <objbase.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The accessible names of the controls are set through COM.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    HWND window = mainwindow::Create(instance, show);
    if (window == nullptr) {
        return 1;
    }
    soundoutput::Prepare(); // the driver loads while the user types
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!mainwindow::PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return static_cast<int>(message.wParam);
}
