/* What a Windows program sees of another program's window, for the window
 * tests under wine: the controls of the top-level window titled TITLE, the
 * message boxes of its program, or the clipboard's text. Built by
 * tests/windows/test_window.py with mingw-w64; prints UTF-8, one line each,
 * with CR and LF written as \r and \n.
 *   windowprobe.exe controls TITLE   id, class, visible, enabled, checked,
 *                                    focused, x y width height (client
 *                                    pixels), text
 *   windowprobe.exe boxes TITLE      title and texts of each message box,
 *                                    and #32768 for an open menu
 *   windowprobe.exe clipboard        the clipboard's CF_UNICODETEXT
 *   windowprobe.exe window TITLE     client width, height and DPI
 *   windowprobe.exe close TITLE      asks the window to close (WM_CLOSE)
 *   windowprobe.exe resource EXE TYPE NAME...
 *                                    the size of each resource NAME of TYPE
 *                                    in EXE (-1: none), found as Windows
 *                                    finds it, and the resource's text when
 *                                    TYPE is 24 (the manifest) */
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

static void put(const wchar_t *text)
{
    char out[65536];
    wchar_t escaped[32768];
    size_t n = 0;
    for (const wchar_t *p = text; *p && n + 3 < sizeof escaped / sizeof *escaped; ++p) {
        if (*p == L'\r' || *p == L'\n' || *p == L'\\') {
            escaped[n++] = L'\\';
            escaped[n++] = *p == L'\r' ? L'r' : *p == L'\n' ? L'n' : L'\\';
        } else {
            escaped[n++] = *p;
        }
    }
    escaped[n] = 0;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, escaped, -1, out, sizeof out, NULL, NULL);
    if (bytes > 0) {
        fwrite(out, 1, (size_t)bytes - 1, stdout);
    }
}

static void end_line(void)
{
    fputs("\n", stdout);
}

static void text_of(HWND hwnd, wchar_t *text, int size)
{
    text[0] = 0;
    DWORD_PTR got = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, (WPARAM)size, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, &got);
}

static HWND focused;

static BOOL CALLBACK control(HWND hwnd, LPARAM parent)
{
    if (GetParent(hwnd) != (HWND)parent) {
        return TRUE;
    }
    wchar_t cls[64], text[16384], line[512];
    GetClassNameW(hwnd, cls, 64);
    text_of(hwnd, text, 16384);
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(NULL, (HWND)parent, (POINT *)&r, 2);
    DWORD_PTR checked = 0;
    SendMessageTimeoutW(hwnd, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &checked);
    swprintf(line, 512, L"%d\t%ls\t%d\t%d\t%d\t%d\t%ld %ld %ld %ld\t", GetDlgCtrlID(hwnd), cls,
             IsWindowVisible(hwnd) ? 1 : 0, IsWindowEnabled(hwnd) ? 1 : 0, (int)checked,
             hwnd == focused ? 1 : 0, r.left, r.top, r.right - r.left, r.bottom - r.top);
    put(line);
    put(text);
    end_line();
    return TRUE;
}

static BOOL CALLBACK box_text(HWND hwnd, LPARAM unused)
{
    (void)unused;
    wchar_t cls[64], text[4096];
    GetClassNameW(hwnd, cls, 64);
    if (_wcsicmp(cls, L"Static") == 0 || _wcsicmp(cls, L"Button") == 0) {
        text_of(hwnd, text, 4096);
        if (text[0]) {
            put(L"\t");
            put(text);
        }
    }
    return TRUE;
}

static BOOL CALLBACK box(HWND hwnd, LPARAM process)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    wchar_t cls[64], title[512];
    GetClassNameW(hwnd, cls, 64);
    if (owner != (DWORD)process || !IsWindowVisible(hwnd) ||
        (wcscmp(cls, L"#32770") != 0 && wcscmp(cls, L"#32768") != 0)) {
        return TRUE;
    }
    if (wcscmp(cls, L"#32768") == 0) { /* an open menu */
        put(cls);
        end_line();
        return TRUE;
    }
    text_of(hwnd, title, 512);
    put(title);
    EnumChildWindows(hwnd, box_text, 0);
    end_line();
    return TRUE;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc == 2 && wcscmp(argv[1], L"clipboard") == 0) {
        if (!OpenClipboard(NULL)) {
            return 2;
        }
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        const wchar_t *text = data ? GlobalLock(data) : NULL;
        if (text) {
            put(text);
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text ? 0 : 1;
    }
    if (argc >= 5 && wcscmp(argv[1], L"resource") == 0) {
        HMODULE module = LoadLibraryExW(argv[2], NULL, LOAD_LIBRARY_AS_DATAFILE);
        if (!module) {
            return 2;
        }
        wchar_t *end = NULL;
        const long number = wcstol(argv[3], &end, 10);
        const wchar_t *type = *end == 0 ? MAKEINTRESOURCEW(number) : argv[3];
        for (int i = 4; i < argc; ++i) {
            const long id = wcstol(argv[i], &end, 10);
            const wchar_t *name = *end == 0 ? MAKEINTRESOURCEW(id) : argv[i];
            HRSRC found = FindResourceW(module, name, type);
            if (!found) {
                printf("-1\n");
                continue;
            }
            printf("%lu\n", (unsigned long)SizeofResource(module, found));
            if (type == MAKEINTRESOURCEW(24)) {
                const char *text = LockResource(LoadResource(module, found));
                fwrite(text, 1, SizeofResource(module, found), stdout);
            }
        }
        return 0;
    }
    if (argc != 3) {
        return 2;
    }
    HWND window = FindWindowW(NULL, argv[2]);
    if (!window) {
        return 1;
    }
    DWORD process = 0;
    DWORD thread = GetWindowThreadProcessId(window, &process);
    if (wcscmp(argv[1], L"controls") == 0) {
        GUITHREADINFO info;
        memset(&info, 0, sizeof info);
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(thread, &info)) {
            focused = info.hwndFocus;
        }
        EnumChildWindows(window, control, (LPARAM)window);
    } else if (wcscmp(argv[1], L"boxes") == 0) {
        EnumWindows(box, (LPARAM)process);
    } else if (wcscmp(argv[1], L"close") == 0) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    } else if (wcscmp(argv[1], L"window") == 0) {
        RECT r;
        GetClientRect(window, &r);
        wchar_t line[128];
        swprintf(line, 128, L"%ld %ld %u", r.right, r.bottom, GetDpiForWindow(window));
        put(line);
        end_line();
    } else {
        return 2;
    }
    return 0;
}
