// The main window in plain Win32: its controls, fonts and layout at the
// monitor's DPI, its keys (through IsDialogMessageW), menus, clipboard and
// message boxes. The decisions (what a key or paste does, the result text,
// the reading's steps) are the window's rules'; this file only shows them.
#include "winwindow/mainwindow.h"

#include "core/amount.h"
#include "core/terbilang.h"
#include "winwindow/registrystore.h"
#include "winwindow/widetext.h"
#include "winwindow/wordresources.h"

#include <algorithm>
#include <atomic>
#include <commctrl.h>
#include <oleacc.h>
#include <string>
#include <thread>
#include <vector>
#include <windowsx.h>

namespace mainwindow {

namespace {

// The controls' identifiers; IDOK and IDCANCEL are Enter and Esc.
enum ControlId : int {
    IdEntry = 100, // cb
    IdTerbilang,   // cc
    IdAutoRead,    // cd
    IdRead,        // cf
    IdThreaded,    // ce
    IdCopy,        // cg
    IdOptions,     // ci
    IdResult,      // ch
    IdNote,        // cbNote
};

// The commands of the menus.
enum MenuId : int {
    MenuUndo = 200,
    MenuCut,
    MenuCopy,
    MenuPaste,
    MenuDelete,
    MenuSelectAll,
    MenuRupiah = 300,
    MenuStandardSpelling,
    MenuLetterCase, // one per letter case, from here
};

// Messages the window posts itself.
constexpr UINT ReadingEnded = WM_APP + 1; // a reading's worker is done

// A control of the window: its class, style, caption, the name a screen
// reader gives it, its hint, and its place in the client area at 96 dpi
// (the entry, the result, the note and "Pilihan" are placed from the
// window's size).
struct ControlSpec
{
    int id;
    const wchar_t *windowClass;
    DWORD style;
    DWORD exStyle;
    const wchar_t *text;
    const wchar_t *accessibleName;
    const wchar_t *hint;
    RECT designed; // left, top, right, bottom
};

constexpr DWORD Child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// In tab order: the entry, then the row left to right, "Pilihan" and the
// result. The auto-read box is as wide as its box, so it never covers
// "Baca" beside it.
const ControlSpec Controls[] = {
    {IdEntry,
     WC_EDITW,
     Child | WS_TABSTOP | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE,
     L"0",
     L"Angka",
     L"Masukkan angka anda\r\n(klik kanan untuk menghapus semua)",
     {7, 8, 384, 52}},
    {IdTerbilang,
     WC_BUTTONW,
     Child | WS_TABSTOP | BS_PUSHBUTTON,
     0,
     L"&Terbilang",
     L"Terbilang",
     L"Tampilkan terbilang dari angka yang anda masukkan",
     {8, 56, 83, 81}},
    {IdAutoRead,
     WC_BUTTONW,
     Child | WS_TABSTOP | BS_AUTOCHECKBOX,
     0,
     L"",
     L"Baca otomatis",
     L"Langsung baca setelah menampilkan terbilang",
     {88, 60, 103, 77}},
    {IdRead,
     WC_BUTTONW,
     Child | WS_TABSTOP | BS_PUSHBUTTON,
     0,
     L"&Baca",
     L"Baca",
     L"Bacakan terbilang dari angka yang dimasukkan\r\n(Esc untuk berhenti)",
     {106, 56, 181, 81}},
    {IdThreaded,
     WC_BUTTONW,
     Child | WS_TABSTOP | BS_AUTOCHECKBOX,
     0,
     L"Threaded (async)",
     L"Threaded (async)",
     L"Aktifkan mode asinkronus",
     {187, 60, 297, 77}},
    {IdCopy,
     WC_BUTTONW,
     Child | WS_TABSTOP | BS_PUSHBUTTON,
     0,
     L"&Salin",
     L"Salin",
     L"Salin teks nominal dan terbilang ke papan klip",
     {307, 56, 382, 81}},
    {IdOptions,
     WC_BUTTONW,
     Child | WS_TABSTOP | BS_PUSHBUTTON,
     0,
     L"&Pilihan",
     L"Pilihan",
     L"Rupiah, ejaan baku dan huruf terbilang",
     {0, 0, 0, 0}},
    {IdNote, WC_STATICW, Child | SS_LEFT | SS_NOPREFIX, 0, L"", nullptr, nullptr, {0, 0, 0, 0}},
    {IdResult,
     WC_EDITW,
     Child | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL,
     0,
     L"",
     L"Hasil",
     nullptr,
     {0, 0, 0, 0}},
};

// The client area at 96 dpi, and the margins the growing controls keep.
constexpr SIZE DesignedClient{390, 248};
constexpr int EntryLeft = 7, EntryTop = 8, EntryRightMargin = 6, EntryHeight = 44;
constexpr int ResultLeft = 8, ResultTop = 88, ResultRightMargin = 5, ResultBottomMargin = 6;
constexpr int OptionsHeight = 23, OptionsPadding = 16; // "Pilihan": height, room beside its caption
constexpr int NoteGap = 2;                             // between the note and the result

// The fonts at 96 dpi, in pixels (negative: character height).
struct FontSpec
{
    const wchar_t *face;
    int height;
    int weight;
};
constexpr FontSpec WindowFontSpec{L"Tahoma", -11, FW_NORMAL};
constexpr FontSpec EntryFontSpec{L"Courier New", -32, FW_BOLD};
constexpr FontSpec ResultFontSpec{L"Tahoma", -20, FW_BOLD};

// The texts of the window's boxes and menus.
constexpr wchar_t CopiedMessage[] = L"Sudah tersalin di papan klip, silahkan digunakan ^_^";
constexpr wchar_t CopyFailedMessage[] =
    L"Papan klip sedang dipakai program lain; teks belum tersalin. Silakan coba lagi.";
constexpr wchar_t ThreadedCaption[] = L"Aktifkan threaded (async)";
constexpr wchar_t ThreadedText[] =
    L"Jika anda mengaktifkan Threaded(async), proses tidak akan ditangguhkan selama "
    L"pembacaan, tetapi hasil pembacaan bisa jadi tidak sesuai dengan teks terbilang\r\r"
    L"Anda yakin ingin mengaktifkan Threaded(async) ?";

// The window's state.
struct Window
{
    HWND hwnd = nullptr;
    HWND controls[std::size(Controls)] = {};
    HWND tooltip = nullptr;
    UINT dpi = 96;
    HFONT windowFont = nullptr, entryFont = nullptr, resultFont = nullptr;
    std::wstring resultText; // as shown, CR LF lines
    bool noteShown = false;
    terbilang::SpellOptions options;
    // The reading under way, if any.
    std::thread reader;
    std::atomic<bool> stopReading{false};
    bool reading = false;
    bool closeAfterReading = false;
};

Window window;

HWND Control(int id)
{
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        if (Controls[i].id == id) {
            return window.controls[i];
        }
    }
    return nullptr;
}

int Scaled(int pixels)
{
    return MulDiv(pixels, static_cast<int>(window.dpi), 96);
}

HFONT FontAt(const FontSpec &spec, UINT dpi)
{
    return CreateFontW(MulDiv(spec.height, static_cast<int>(dpi), 96), 0, 0, 0, spec.weight, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, spec.face);
}

std::wstring TextOf(HWND control)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The size of `text` drawn in `font`, wrapped at `width` (no wrapping at 0).
SIZE TextSize(HFONT font, const std::wstring &text, int width)
{
    HDC dc = GetDC(window.hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EDITCONTROL;
    if (width > 0) {
        format |= DT_WORDBREAK;
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    SelectObject(dc, old);
    ReleaseDC(window.hwnd, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// --- Fonts and layout ------------------------------------------------------

void ApplyFonts()
{
    for (HFONT font : {window.windowFont, window.entryFont, window.resultFont}) {
        if (font != nullptr) {
            DeleteObject(font);
        }
    }
    window.windowFont = FontAt(WindowFontSpec, window.dpi);
    window.entryFont = FontAt(EntryFontSpec, window.dpi);
    window.resultFont = FontAt(ResultFontSpec, window.dpi);
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        HFONT font = Controls[i].id == IdEntry    ? window.entryFont
                     : Controls[i].id == IdResult ? window.resultFont
                                                  : window.windowFont;
        SendMessageW(window.controls[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

// Places every control for a client area of `width` x `height` pixels.
void Layout(int width, int height)
{
    HDWP places = BeginDeferWindowPos(static_cast<int>(std::size(Controls)));
    const auto place = [&places](HWND control, int x, int y, int w, int h) {
        places = DeferWindowPos(places, control, nullptr, x, y, std::max(w, 0), std::max(h, 0),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    };
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        const RECT &d = Controls[i].designed;
        if (d.right > d.left && Controls[i].id != IdEntry) {
            place(window.controls[i], Scaled(d.left), Scaled(d.top), Scaled(d.right - d.left),
                  Scaled(d.bottom - d.top));
        }
    }
    place(Control(IdEntry), Scaled(EntryLeft), Scaled(EntryTop),
          width - Scaled(EntryLeft + EntryRightMargin), Scaled(EntryHeight));

    // "Pilihan" in the result area's top right corner, the note beside it,
    // the result below both.
    const int optionsWidth = TextSize(window.windowFont, L"Pilihan", 0).cx + Scaled(OptionsPadding);
    const int right = width - Scaled(ResultRightMargin);
    place(Control(IdOptions), right - optionsWidth, Scaled(ResultTop), optionsWidth,
          Scaled(OptionsHeight));
    const int noteWidth = right - optionsWidth - Scaled(NoteGap) - Scaled(ResultLeft);
    int resultTop = Scaled(ResultTop + OptionsHeight + NoteGap);
    if (window.noteShown) {
        const int noteHeight = TextSize(window.windowFont, TextOf(Control(IdNote)), noteWidth).cy;
        place(Control(IdNote), Scaled(ResultLeft), Scaled(ResultTop), noteWidth, noteHeight);
        resultTop = std::max(resultTop, Scaled(ResultTop) + noteHeight + Scaled(NoteGap));
    }
    place(Control(IdResult), Scaled(ResultLeft), resultTop, right - Scaled(ResultLeft),
          height - resultTop - Scaled(ResultBottomMargin));
    EndDeferWindowPos(places);
}

// The window's outer size for a client area of `client`.
SIZE FrameSize(SIZE client)
{
    RECT r{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&r, GetWindowLongW(window.hwnd, GWL_STYLE), FALSE,
                             GetWindowLongW(window.hwnd, GWL_EXSTYLE), window.dpi);
    return {r.right - r.left, r.bottom - r.top};
}

SIZE DesignedClientNow()
{
    return {Scaled(DesignedClient.cx), Scaled(DesignedClient.cy)};
}

// Grows the window so the whole result shows (within the monitor's work
// area), and shrinks it back to its designed size for a shorter one.
void FitResult()
{
    HWND result = Control(IdResult);
    RECT client;
    GetClientRect(window.hwnd, &client);
    RECT resultRect;
    GetWindowRect(result, &resultRect);
    MapWindowPoints(nullptr, window.hwnd, reinterpret_cast<POINT *>(&resultRect), 2);
    RECT format;
    SendMessageW(result, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int chrome = (resultRect.bottom - resultRect.top) - (format.bottom - format.top);
    const int sideChrome = (resultRect.right - resultRect.left) - (format.right - format.left);

    // Wide enough for the widest line that cannot wrap (the nominal), then
    // tall enough for every line.
    const SIZE designed = DesignedClientNow();
    int widest = 0;
    std::size_t start = 0;
    while (start <= window.resultText.size()) {
        std::size_t end = window.resultText.find_first_of(L" \r\n", start);
        if (end == std::wstring::npos) {
            end = window.resultText.size();
        }
        widest = std::max<int>(
            widest,
            TextSize(window.resultFont, window.resultText.substr(start, end - start), 0).cx);
        start = end + 1;
    }
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(window.hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const SIZE frame = FrameSize({0, 0});
    const int mostWidth = (monitor.rcWork.right - monitor.rcWork.left) - frame.cx;
    const int mostHeight = (monitor.rcWork.bottom - monitor.rcWork.top) - frame.cy;
    const int otherWidth = (client.right - client.left) - (resultRect.right - resultRect.left);
    const int width =
        std::min(mostWidth,
                 std::max<int>(designed.cx, widest + sideChrome + otherWidth +
                                                GetSystemMetricsForDpi(SM_CXVSCROLL, window.dpi)));
    const int resultWidth = width - otherWidth - sideChrome;
    const int needed = TextSize(window.resultFont, window.resultText, resultWidth).cy + chrome;
    const int otherHeight = (client.bottom - client.top) - (resultRect.bottom - resultRect.top);
    const int height = std::min(mostHeight, std::max<int>(designed.cy, needed + otherHeight));
    ShowScrollBar(result, SB_VERT, needed + otherHeight > height);

    const SIZE outer = FrameSize({width, height});
    RECT now;
    GetWindowRect(window.hwnd, &now);
    // Kept on the work area: moved up and left as far as needed.
    const int left = std::max<int>(monitor.rcWork.left,
                                   std::min<int>(now.left, monitor.rcWork.right - outer.cx));
    const int top =
        std::max<int>(monitor.rcWork.top, std::min<int>(now.top, monitor.rcWork.bottom - outer.cy));
    SetWindowPos(window.hwnd, nullptr, left, top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- What the window shows --------------------------------------------------

void ShowNote(const std::wstring &note)
{
    window.noteShown = !note.empty();
    SetWindowTextW(Control(IdNote), note.c_str());
    ShowWindow(Control(IdNote), window.noteShown ? SW_SHOWNA : SW_HIDE);
    RECT client;
    GetClientRect(window.hwnd, &client);
    Layout(client.right, client.bottom);
}

void SetResult(const std::wstring &text)
{
    window.resultText = text;
    SetWindowTextW(Control(IdResult), text.c_str());
    FitResult();
    // Screen readers hear the new result as the edit's value change.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Control(IdResult), OBJID_CLIENT, CHILDID_SELF);
}

// The result text of `entry` with the options in force, CR LF lines.
std::wstring ResultOf(const std::wstring &entry)
{
    const std::string digits = widetext::Utf8(entry);
    const terbilang::AmountParse parse = terbilang::ParseAmount(digits, window.options);
    if (!parse.ok()) {
        return L"";
    }
    const std::string nominal = terbilang::FormatAmountNominal(*parse.amount, window.options);
    const std::string words = terbilang::SpellAmount(*parse.amount, window.options);
    return L"Nominal :\r\n" + widetext::Wide(nominal) + L"\r\n\r\nTerbilang :\r\n" +
           widetext::Wide(words);
}

// --- The clipboard ----------------------------------------------------------

bool PutOnClipboard(const std::wstring &text)
{
    // Another program may hold the clipboard for a moment.
    bool open = false;
    for (int attempt = 0; attempt < 10 && !(open = OpenClipboard(window.hwnd)); ++attempt) {
        Sleep(20);
    }
    if (!open) {
        return false;
    }
    bool done = false;
    if (EmptyClipboard()) {
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void *p = GlobalLock(memory)) {
                std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t *>(p));
                GlobalUnlock(memory);
                done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            if (!done) {
                GlobalFree(memory);
            }
        }
    }
    CloseClipboard();
    return done;
}

std::wstring ClipboardText()
{
    std::wstring text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(window.hwnd)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *p = static_cast<const wchar_t *>(GlobalLock(data))) {
            text.assign(p, wcsnlen(p, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// --- The entry ---------------------------------------------------------------

// Puts the digits of `text` in place of the entry's selection, as one step
// the edit's Undo takes back.
void PasteIntoEntry(const std::wstring &text)
{
    std::wstring digits;
    for (wchar_t c : text) {
        if (c >= L'0' && c <= L'9') {
            digits += c;
        }
    }
    SendMessageW(Control(IdEntry), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(digits.c_str()));
}

// The entry's standard edit menu, in Indonesian, at `at` (screen).
void OpenEntryMenu(POINT at)
{
    HWND entry = Control(IdEntry);
    DWORD from = 0, to = 0;
    SendMessageW(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const bool selection = to > from;
    struct Item
    {
        UINT id;
        const wchar_t *text;
        bool enabled;
    };
    const Item items[] = {
        {MenuUndo, L"&Batalkan\tCtrl+Z", SendMessageW(entry, EM_CANUNDO, 0, 0) != 0},
        {0, nullptr, false},
        {MenuCut, L"Po&tong\tCtrl+X", false},
        {MenuCopy, L"&Salin\tCtrl+C", false},
        {MenuPaste, L"T&empel\tCtrl+V", IsClipboardFormatAvailable(CF_UNICODETEXT) != 0},
        {MenuDelete, L"&Hapus\tDel", selection},
        {0, nullptr, false},
        {MenuSelectAll, L"&Pilih Semua\tCtrl+A", GetWindowTextLengthW(entry) > 0},
    };
    HMENU menu = CreatePopupMenu();
    for (const Item &item : items) {
        if (item.text == nullptr) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING | (item.enabled ? 0 : MF_GRAYED), item.id, item.text);
        }
    }
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window.hwnd, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
    case MenuUndo:
        SendMessageW(entry, EM_UNDO, 0, 0);
        break;
    case MenuPaste:
        PasteIntoEntry(ClipboardText());
        break;
    case MenuDelete:
        SendMessageW(entry, WM_CLEAR, 0, 0);
        break;
    case MenuSelectAll:
        SendMessageW(entry, EM_SETSEL, 0, -1);
        break;
    default:
        break;
    }
}

// Right click on the entry: the entry emptied to its "0", then its menu.
void EntryContextPopup(POINT at)
{
    HWND entry = Control(IdEntry);
    SetFocus(entry);
    if (TextOf(entry) != L"0") {
        SendMessageW(entry, EM_SETSEL, 0, -1);
        SendMessageW(entry, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"0"));
    }
    SendMessageW(entry, EM_SETSEL, 0, -1);
    if (at.x == -1 && at.y == -1) { // from the keyboard: under the entry's caret
        RECT r;
        GetWindowRect(entry, &r);
        at = {r.left, r.bottom};
    }
    OpenEntryMenu(at);
}

LRESULT CALLBACK EntryProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR)
{
    switch (message) {
    case WM_CHAR: {
        const auto c = static_cast<wchar_t>(wParam);
        // Digits and backspace go in; the edit's own Ctrl keys (select all,
        // copy, paste, cut, undo) keep working; anything else is refused.
        const bool control = c == 1 || c == 3 || c == 22 || c == 24 || c == 26;
        if (!((c >= L'0' && c <= L'9') || c == 8 || control)) {
            return 0;
        }
        if (c == 1) { // Ctrl+A: the edit has no select-all key of its own
            SendMessageW(hwnd, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    }
    case WM_PASTE:
        PasteIntoEntry(ClipboardText());
        return 0;
    case WM_CONTEXTMENU:
        EntryContextPopup({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The entry's text changed: an emptied entry shows "0", selected, and the
// note about a paste goes.
void EntryChanged()
{
    HWND entry = Control(IdEntry);
    if (GetWindowTextLengthW(entry) == 0) {
        SetWindowTextW(entry, L"0");
        SendMessageW(entry, EM_SETSEL, 0, -1);
    }
    if (window.noteShown) {
        ShowNote(L"");
    }
}

// --- Reading aloud -----------------------------------------------------------

void ReadAloud()
{
    if (window.reading) {
        return;
    }
    const std::string entry = widetext::Utf8(TextOf(Control(IdEntry)));
    const terbilang::AmountParse parse = terbilang::ParseAmount(entry, window.options);
    if (!parse.ok()) {
        return;
    }
    std::vector<std::string> words = terbilang::SpokenWords(*parse.amount, window.options);
    window.reading = true;
    window.stopReading = false;
    HWND hwnd = window.hwnd;
    window.reader = std::thread([hwnd, words = std::move(words)] {
        soundoutput::Outcome last = soundoutput::Outcome::Heard;
        const unsigned stopCount = soundoutput::StopCount();
        for (const std::string &word : words) {
            if (window.stopReading) {
                break;
            }
            last = wordresources::PlayRecording(word, stopCount, soundoutput::PatienceAfter(last));
        }
        soundoutput::AwaitHeard(stopCount);
        PostMessageW(hwnd, ReadingEnded, 0, 0);
    });
}

void StopReading(bool atOnce)
{
    if (!window.reading) {
        return;
    }
    window.stopReading = true;
    if (atOnce) {
        soundoutput::StopAll();
    }
}

void ReadingDone()
{
    if (window.reader.joinable()) {
        window.reader.join();
    }
    window.reading = false;
    if (window.closeAfterReading) {
        DestroyWindow(window.hwnd);
    }
}

// --- Options -----------------------------------------------------------------

struct LetterCaseChoice
{
    terbilang::LetterCase letterCase;
    const wchar_t *caption;
    const char *setting;
};
const LetterCaseChoice LetterCases[] = {
    {terbilang::LetterCase::Title, L"Kapital &Tiap Kata", "title"},
    {terbilang::LetterCase::Lower, L"huruf &kecil", "lower"},
    {terbilang::LetterCase::Upper, L"HURUF &BESAR", "upper"},
    {terbilang::LetterCase::Sentence, L"Kapital di &awal saja", "sentence"},
};

void LoadOptions()
{
    window.options.rupiah = registrystore::Read("rupiah") == std::optional<std::string>("1");
    window.options.standardSpelling =
        registrystore::Read("standardSpelling") == std::optional<std::string>("1");
    const std::optional<std::string> letterCase = registrystore::Read("letterCase");
    for (const LetterCaseChoice &choice : LetterCases) {
        if (letterCase == std::optional<std::string>(choice.setting)) {
            window.options.letterCase = choice.letterCase;
        }
    }
}

void KeepOptions()
{
    registrystore::Keep("rupiah", window.options.rupiah ? "1" : "0");
    registrystore::Keep("standardSpelling", window.options.standardSpelling ? "1" : "0");
    for (const LetterCaseChoice &choice : LetterCases) {
        if (choice.letterCase == window.options.letterCase) {
            registrystore::Keep("letterCase", choice.setting);
        }
    }
}

void OpenOptionsMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | (window.options.rupiah ? MF_CHECKED : 0), MenuRupiah, L"&Rupiah");
    AppendMenuW(menu, MF_STRING | (window.options.standardSpelling ? MF_CHECKED : 0),
                MenuStandardSpelling, L"&Ejaan baku (Miliar)");
    HMENU cases = CreatePopupMenu();
    for (std::size_t i = 0; i < std::size(LetterCases); ++i) {
        const bool on = LetterCases[i].letterCase == window.options.letterCase;
        AppendMenuW(cases, MF_STRING | (on ? MF_CHECKED : 0), MenuLetterCase + i,
                    LetterCases[i].caption);
    }
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(cases), L"&Huruf");
    RECT r;
    GetWindowRect(Control(IdOptions), &r);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTALIGN, r.right, r.bottom, 0, window.hwnd, nullptr));
    DestroyMenu(menu);
    if (chosen == 0) {
        return;
    }
    if (chosen == MenuRupiah) {
        window.options.rupiah = !window.options.rupiah;
    } else if (chosen == MenuStandardSpelling) {
        window.options.standardSpelling = !window.options.standardSpelling;
    } else if (chosen >= MenuLetterCase && chosen < MenuLetterCase + std::size(LetterCases)) {
        window.options.letterCase = LetterCases[chosen - MenuLetterCase].letterCase;
    }
    KeepOptions();
    SetResult(ResultOf(TextOf(Control(IdEntry))));
    SetFocus(Control(IdEntry));
}

// --- Commands ----------------------------------------------------------------

void Terbilang()
{
    SetResult(ResultOf(TextOf(Control(IdEntry))));
    UpdateWindow(window.hwnd);
    if (Button_GetCheck(Control(IdAutoRead)) == BST_CHECKED) {
        ReadAloud();
    }
}

void CopyResult()
{
    const bool copied = PutOnClipboard(window.resultText);
    MessageBoxW(window.hwnd, copied ? CopiedMessage : CopyFailedMessage, Title,
                MB_OK | (copied ? 0 : MB_ICONWARNING));
}

void AutoReadClicked()
{
    EnableWindow(Control(IdRead), Button_GetCheck(Control(IdAutoRead)) != BST_CHECKED);
}

void ThreadedClicked()
{
    HWND box = Control(IdThreaded);
    if (Button_GetCheck(box) == BST_CHECKED) {
        const int answer =
            MessageBoxW(window.hwnd, ThreadedText, ThreadedCaption, MB_YESNO | MB_ICONWARNING);
        Button_SetCheck(box, answer == IDYES ? BST_CHECKED : BST_UNCHECKED);
    }
}

void Command(int id, int code)
{
    switch (id) {
    case IdEntry:
        if (code == EN_CHANGE) {
            EntryChanged();
        }
        break;
    case IDOK:
    case IdTerbilang:
        Terbilang();
        break;
    case IdRead:
        ReadAloud();
        break;
    case IdAutoRead:
        AutoReadClicked();
        break;
    case IdThreaded:
        ThreadedClicked();
        break;
    case IdCopy:
        CopyResult();
        break;
    case IdOptions:
        OpenOptionsMenu();
        break;
    case IDCANCEL:
        StopReading(true);
        break;
    default:
        break;
    }
}

// --- Creation ----------------------------------------------------------------

// Gives `control` the name a screen reader says for it, where its own text
// is not that name (the entry, the result, the captionless box).
void NameForScreenReaders(HWND control, const wchar_t *name)
{
    IAccPropServices *services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void **>(&services)))) {
        return;
    }
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_NAME, name);
    services->Release();
}

void AddHint(HWND control, const wchar_t *hint)
{
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window.hwnd;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t *>(hint);
    SendMessageW(window.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool CreateControls(HINSTANCE instance)
{
    window.tooltip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window.hwnd, nullptr, instance, nullptr);
    SendMessageW(window.tooltip, TTM_SETMAXTIPWIDTH, 0, 600);
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        const ControlSpec &spec = Controls[i];
        DWORD style = spec.style;
        if (spec.id == IdNote) {
            style &= ~WS_VISIBLE;
        }
        window.controls[i] = CreateWindowExW(
            spec.exStyle, spec.windowClass, spec.text, style, 0, 0, 0, 0, window.hwnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance, nullptr);
        if (window.controls[i] == nullptr) {
            return false;
        }
        // A button is named by its caption; the edits and the captionless
        // box need their names given.
        if (spec.id == IdEntry || spec.id == IdResult || spec.id == IdAutoRead) {
            NameForScreenReaders(window.controls[i], spec.accessibleName);
        }
        if (spec.hint != nullptr) {
            AddHint(window.controls[i], spec.hint);
        }
    }
    HWND entry = Control(IdEntry);
    SendMessageW(entry, EM_SETLIMITTEXT, terbilang::MaxDigits, 0);
    SetWindowSubclass(entry, EntryProc, 0, 0);
    return true;
}

void OnDpiChanged(UINT dpi, const RECT &suggested)
{
    window.dpi = dpi;
    ApplyFonts();
    SetWindowPos(window.hwnd, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FitResult();
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        Layout(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_GETMINMAXINFO: {
        auto *info = reinterpret_cast<MINMAXINFO *>(lParam);
        const SIZE least = FrameSize(DesignedClientNow());
        info->ptMinTrackSize = {least.cx, least.cy};
        return 0;
    }
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_SETCURSOR: {
        // The buttons and boxes show the hand.
        const auto over = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        GetClassNameW(over, name, static_cast<int>(std::size(name)));
        if (over != hwnd && lstrcmpiW(name, WC_BUTTONW) == 0 && IsWindowEnabled(over)) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
        // The read-only result on the window's face colour, like a label.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case ReadingEnded:
        ReadingDone();
        return 0;
    case WM_CLOSE:
        // A reading stops after the word that plays; the window closes then.
        if (window.reading) {
            window.closeAfterReading = true;
            StopReading(false);
            return 0;
        }
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        if (window.reader.joinable()) {
            StopReading(true);
            window.reader.join();
        }
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

HWND Create(HINSTANCE instance, int show)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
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
    // Centred on the primary monitor's work area, at its DPI.
    const POINT origin{0, 0};
    HMONITOR primary = MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    GetMonitorInfoW(primary, &monitor);
    window.dpi = GetDpiForSystem();
    RECT outer{0, 0, Scaled(DesignedClient.cx), Scaled(DesignedClient.cy)};
    AdjustWindowRectExForDpi(&outer, style, FALSE, exStyle, window.dpi);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const int left = (monitor.rcWork.left + monitor.rcWork.right - width) / 2;
    const int top = (monitor.rcWork.top + monitor.rcWork.bottom - height) / 2;
    window.hwnd = CreateWindowExW(exStyle, ClassName, Title, style, left, top, width, height,
                                  nullptr, nullptr, instance, nullptr);
    if (window.hwnd == nullptr) {
        return nullptr;
    }
    window.dpi = GetDpiForWindow(window.hwnd);
    if (!CreateControls(instance)) {
        DestroyWindow(window.hwnd);
        return nullptr;
    }
    ApplyFonts();
    RECT client;
    GetClientRect(window.hwnd, &client);
    Layout(client.right, client.bottom);
    LoadOptions();
    SetResult(L"Nominal :\r\n0\r\n\r\nTerbilang :\r\nNol");
    ShowWindow(window.hwnd, show);
    UpdateWindow(window.hwnd);
    // The first digit typed replaces the "0".
    SetFocus(Control(IdEntry));
    SendMessageW(Control(IdEntry), EM_SETSEL, 0, -1);
    return window.hwnd;
}

bool PreTranslate(MSG &message)
{
    return window.hwnd != nullptr && IsDialogMessageW(window.hwnd, &message);
}

} // namespace mainwindow
