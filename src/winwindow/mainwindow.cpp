// The main window in plain Win32, a view of the window's rules
// (src/windowrules): it creates the controls, sets their fonts and places at
// the monitor's DPI, passes keys, pastes, clicks and menu choices to the
// rules and shows what they return. Tab, Enter, Esc and the Alt keys go
// through IsDialogMessageW (PreTranslate()).
#include "winwindow/mainwindow.h"

#include "core/terbilang.h"
#include "windowrules/amountoptions.h"
#include "windowrules/entryrules.h"
#include "windowrules/layout.h"
#include "windowrules/reading.h"
#include "windowrules/resultcaption.h"
#include "windowrules/windowtexts.h"
#include "winwindow/registrystore.h"
#include "winwindow/wideview.h"
#include "winwindow/wordreader.h"

#include <algorithm>
#include <commctrl.h>
#include <memory>
#include <oleacc.h>
#include <string>
#include <vector>
#include <windowsx.h>

namespace mainwindow {

namespace wr = windowrules;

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
    IdNote,        // cbNote
    IdResult,      // ch
};

// The commands of the menus.
enum MenuId : UINT {
    MenuEdit = 200,   // + the EditAction of the entry's menu
    MenuRupiah = 300, // the options
    MenuStandardSpelling,
    MenuLetterCase, // one per letter case, from here
};

// A control of the window: its objectName in the rules, its class, style and
// caption, the name a screen reader gives it where its caption is not that
// name, and its hint. In creation order, which is the order Tab follows: the
// entry, the row left to right, "Pilihan", then the result.
struct ControlSpec
{
    int id;
    const char *name;
    const wchar_t *windowClass;
    DWORD style;
    DWORD exStyle;
    const char16_t *caption;
    const char16_t *accessibleName; // nullptr: the caption names it
    const char16_t *hint;
};

constexpr DWORD Child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr DWORD Button = Child | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD Box = Child | WS_TABSTOP | BS_AUTOCHECKBOX;

const wr::ControlText &Row(const char *name)
{
    for (const wr::ControlText &c : wr::RowControls) {
        if (std::string_view(c.name) == name) {
            return c;
        }
    }
    return wr::RowControls[0];
}

const ControlSpec Controls[] = {
    {IdEntry, wr::EntryName, WC_EDITW, Child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
     wr::EmptyEntryText, wr::EntryAccessibleName, wr::EntryHint},
    {IdTerbilang, "cc", WC_BUTTONW, Button, 0, Row("cc").caption, nullptr, Row("cc").hint},
    {IdAutoRead, "cd", WC_BUTTONW, Box, 0, Row("cd").caption, Row("cd").accessibleName,
     Row("cd").hint},
    {IdRead, "cf", WC_BUTTONW, Button, 0, Row("cf").caption, nullptr, Row("cf").hint},
    {IdThreaded, "ce", WC_BUTTONW, Box, 0, Row("ce").caption, nullptr, Row("ce").hint},
    {IdCopy, "cg", WC_BUTTONW, Button, 0, Row("cg").caption, nullptr, Row("cg").hint},
    {IdOptions, wr::OptionsMenuName, WC_BUTTONW, Button, 0, wr::OptionsMenuCaption, nullptr,
     wr::OptionsMenuHint},
    {IdNote, wr::NoteName, WC_STATICW, (Child & ~WS_VISIBLE) | SS_LEFT | SS_NOPREFIX, 0, u"",
     nullptr, nullptr},
    {IdResult, wr::ResultName, WC_EDITW,
     Child | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, u"",
     wr::ResultAccessibleName, nullptr},
};

// The fonts at 96 dpi: the window's Tahoma 8 pt, the entry's Courier New
// bold 32 pixels, and the result as heavy as the entry's digits.
struct FontSpec
{
    const wchar_t *face;
    int height; // negative: the characters' height in pixels
    int weight;
};
constexpr FontSpec WindowFontSpec{L"Tahoma", -11, FW_NORMAL};
constexpr FontSpec EntryFontSpec{L"Courier New", -32, FW_BOLD};
constexpr FontSpec ResultFontSpec{L"Tahoma", -20, FW_BOLD};

// Room beside a check box's caption: the box and the gap after it, at 96 dpi.
constexpr int CheckBoxRoom = 13 + 5;
// "Pilihan": its height at 96 dpi.
constexpr int OptionsHeight = 23;

// What "Salin" says when the clipboard could not be had.
constexpr wchar_t CopyFailedMessage[] =
    L"Papan klip sedang dipakai program lain; teks belum tersalin. Silakan coba lagi.";

class MainWindow;
MainWindow *theWindow = nullptr;

class MainWindow final : public wr::ReadingHost
{
public:
    HWND create(HINSTANCE instance, int show);
    bool preTranslate(MSG &message);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT entryMessage(HWND entry, UINT message, WPARAM wParam, LPARAM lParam);

    // wr::ReadingHost
    void playWordSync(const std::string &word) override;
    void startWordWorker(const std::string &word) override { words_.startWorker(word); }
    bool wordWorkersLive() override { return words_.anyLive(); }
    void stopAllWordSounds() override { words_.stopAll(); }
    void readingBegun() override { words_.readingBegun(); }
    wr::ReadingSilence readingEnded() override { return words_.readingEnded(); }
    bool readButtonEnabled() override { return IsWindowEnabled(control(IdRead)) != FALSE; }
    wr::Text shownNote() override { return note_; }
    void showNote(const wr::Text &note) override;
    void hideNote() override { showNote(u""); }
    void closeWindow() override { DestroyWindow(hwnd_); }

private:
    HWND control(int id) const;
    int scaled(int logical) const { return MulDiv(logical, static_cast<int>(dpi_), 96); }
    int logical(int pixels) const
    {
        return MulDiv(pixels, 96, static_cast<int>(dpi_)) + (pixels * 96 % dpi_ != 0 ? 1 : 0);
    }
    wr::Size clientLogical() const;
    SIZE frameFor(wr::Size client) const;
    SIZE textSize(HFONT font, wr::TextView text, int width) const;

    bool createControls(HINSTANCE instance);
    void applyFonts();
    void placeRow();
    void layout();
    void fitResult();
    void setResult(const wr::Text &caption);
    wr::Text entryText() const;

    void entryChanged();
    void pasteIntoEntry(const wr::Text &text);
    void openEntryMenu(POINT at);
    void entryContextPopup(POINT at);
    void openOptionsMenu();
    void setOptions(const terbilang::SpellOptions &options);

    void terbilang();
    void readAloud();
    void copyResult();
    void autoReadClicked();
    void threadedClicked();
    void command(int id, int code);
    bool droppedWhileLocked(const MSG &message) const;

    HWND hwnd_ = nullptr;
    HWND controls_[std::size(Controls)] = {};
    HWND tooltip_ = nullptr;
    UINT dpi_ = 96;
    HFONT windowFont_ = nullptr, entryFont_ = nullptr, resultFont_ = nullptr;
    std::vector<wr::Rect> row_;      // the row's places, logical
    wr::Size minimumClient_{0, 0};   // no control is cut below this client size, logical
    wr::Size roomGiven_{0, 0};       // width and height added for the current result, logical
    wr::Size requestedClient_{0, 0}; // the client size fitResult() asked for, logical
    wr::Text caption_;               // the result's caption as set
    wr::Text note_;                  // the note above the result; empty: none
    wr::EntryFilter filter_;
    bool filtering_ = false; // the entry's text is being set from the filter
    terbilang::SpellOptions options_;
    wordreader::WordReader words_;
    wr::ReadingController reading_{*this};
};

// --- Measures ---------------------------------------------------------------

HWND MainWindow::control(int id) const
{
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        if (Controls[i].id == id) {
            return controls_[i];
        }
    }
    return nullptr;
}

wr::Size MainWindow::clientLogical() const
{
    RECT client;
    GetClientRect(hwnd_, &client);
    return {MulDiv(client.right, 96, static_cast<int>(dpi_)),
            MulDiv(client.bottom, 96, static_cast<int>(dpi_))};
}

SIZE MainWindow::frameFor(wr::Size client) const
{
    RECT r{0, 0, scaled(client.width), scaled(client.height)};
    AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)), dpi_);
    return {r.right - r.left, r.bottom - r.top};
}

SIZE MainWindow::textSize(HFONT font, wr::TextView text, int width) const
{
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EDITCONTROL;
    if (width > 0) {
        format |= DT_WORDBREAK;
    }
    DrawTextW(dc, wideview::WideData(text), static_cast<int>(text.size()), &r, format);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return {r.right - r.left, r.bottom - r.top};
}

wr::Text MainWindow::entryText() const
{
    return wideview::TextOf(control(IdEntry));
}

// --- Fonts and layout ---------------------------------------------------------

HFONT FontAt(const FontSpec &spec, UINT dpi)
{
    return CreateFontW(MulDiv(spec.height, static_cast<int>(dpi), 96), 0, 0, 0, spec.weight, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, spec.face);
}

void MainWindow::applyFonts()
{
    for (HFONT font : {windowFont_, entryFont_, resultFont_}) {
        if (font != nullptr) {
            DeleteObject(font);
        }
    }
    windowFont_ = FontAt(WindowFontSpec, dpi_);
    entryFont_ = FontAt(EntryFontSpec, dpi_);
    resultFont_ = FontAt(ResultFontSpec, dpi_);
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        HFONT font = Controls[i].id == IdEntry    ? entryFont_
                     : Controls[i].id == IdResult ? resultFont_
                                                  : windowFont_;
        SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    placeRow();
}

// The row at its designed places, a control widened where its caption needs
// more at this font; the smallest client size follows.
void MainWindow::placeRow()
{
    std::vector<wr::RowControl> row;
    for (const wr::Place &place : wr::FixedPlaces) {
        const ControlSpec *spec =
            std::find_if(std::begin(Controls), std::end(Controls), [&place](const ControlSpec &c) {
                return std::string_view(c.name) == place.name;
            });
        const bool box = (spec->style & BS_AUTOCHECKBOX) == BS_AUTOCHECKBOX;
        // The caption as shown: its mnemonic's "&" is an underline.
        wr::Text shown(spec->caption);
        shown.erase(std::remove(shown.begin(), shown.end(), u'&'), shown.end());
        const int text = shown.empty() ? 0 : logical(textSize(windowFont_, shown, 0).cx);
        const int width = box ? CheckBoxRoom + text : text + wr::ButtonPadding;
        row.push_back({place.rect, width, box});
    }
    row_ = wr::RowPlaces(row);
    // A check box is as wide as it shows, so it never covers the control
    // right of it.
    for (std::size_t i = 0; i < row_.size(); ++i) {
        if (row[i].checkBox) {
            row_[i].width = std::min(row_[i].width, row[i].shownWidth);
        }
    }
    TEXTMETRICW metrics{};
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, resultFont_);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    minimumClient_ = wr::MinimumClientSize(row_, logical(metrics.tmHeight));
}

void MainWindow::layout()
{
    const wr::Size client = clientLogical();
    HDWP places = BeginDeferWindowPos(static_cast<int>(std::size(Controls)));
    const auto place = [this, &places](int id, wr::Rect r) {
        places = DeferWindowPos(places, control(id), nullptr, scaled(r.x), scaled(r.y),
                                scaled(std::max(r.width, 0)), scaled(std::max(r.height, 0)),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    };
    for (std::size_t i = 0; i < std::size(wr::FixedPlaces); ++i) {
        const ControlSpec *spec =
            std::find_if(std::begin(Controls), std::end(Controls), [i](const ControlSpec &c) {
                return std::string_view(c.name) == wr::FixedPlaces[i].name;
            });
        place(spec->id, row_[i]);
    }
    place(IdEntry, wr::EntryGeometry(client));
    const wr::Text options(wr::OptionsMenuCaption);
    const wr::Size button{logical(textSize(windowFont_, u"Pilihan", 0).cx) + wr::ButtonPadding,
                          OptionsHeight};
    const wr::Rect optionsPlace = wr::OptionsGeometry(client, button);
    place(IdOptions, optionsPlace);
    // The note at the top of the result area, beside "Pilihan"; the result
    // below it.
    wr::Rect area = wr::ResultGeometry(client);
    if (!note_.empty()) {
        const int noteWidth = optionsPlace.x - area.x - 4;
        const int height = logical(textSize(windowFont_, note_, scaled(noteWidth)).cy);
        place(IdNote, {area.x, area.y, noteWidth, height});
        const int below = std::max(height, OptionsHeight) + 2;
        area.y += below;
        area.height -= below;
    }
    place(IdResult, area);
    EndDeferWindowPos(places);
}

// Grows the window so the whole result shows (wide enough for its nominal,
// then tall enough for every line, within the monitor's work area), and
// gives that room back for a shorter one.
void MainWindow::fitResult()
{
    HWND result = control(IdResult);
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
    const SIZE frame = frameFor({0, 0});
    const wr::Size most{logical(monitor.rcWork.right - monitor.rcWork.left - frame.cx) - 1,
                        logical(monitor.rcWork.bottom - monitor.rcWork.top - frame.cy) - 1};
    const wr::Size client = clientLogical();
    RECT area;
    GetWindowRect(result, &area);
    RECT format;
    SendMessageW(result, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int sides = logical((area.right - area.left) - (format.right - format.left));
    const int ends = logical((area.bottom - area.top) - (format.bottom - format.top));
    const int areaWidth = logical(area.right - area.left);
    const int areaHeight = logical(area.bottom - area.top);

    int widest = 0;
    for (wr::TextView piece : wr::UnbreakablePieces(caption_)) {
        widest = std::max(widest, logical(textSize(resultFont_, piece, 0).cx));
    }
    const wr::ResultFit wide = wr::FitResult(client.width, roomGiven_.width, areaWidth,
                                             widest + sides + 2, minimumClient_.width, most.width);
    const int textWidth = scaled(areaWidth + (wide.height - client.width) - sides);
    const int needed = logical(textSize(resultFont_, caption_, textWidth).cy) + ends;
    const wr::ResultFit tall = wr::FitResult(client.height, roomGiven_.height, areaHeight, needed,
                                             minimumClient_.height, most.height);
    roomGiven_ = {wide.roomGiven, tall.roomGiven};
    requestedClient_ = {wide.height, tall.height};
    // More than the screen holds scrolls.
    const bool scrolls = needed > areaHeight + (tall.height - client.height);
    SetWindowLongW(result, GWL_STYLE,
                   (GetWindowLongW(result, GWL_STYLE) & ~WS_VSCROLL) | (scrolls ? WS_VSCROLL : 0));
    SetWindowPos(result, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);

    const SIZE outer = frameFor(requestedClient_);
    RECT now;
    GetWindowRect(hwnd_, &now);
    const int left =
        wr::TopOnScreen(now.left, now.left + outer.cx, monitor.rcWork.left, monitor.rcWork.right);
    const int top =
        wr::TopOnScreen(now.top, now.top + outer.cy, monitor.rcWork.top, monitor.rcWork.bottom);
    SetWindowPos(hwnd_, nullptr, left, top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- What the window shows -----------------------------------------------------

void MainWindow::showNote(const wr::Text &note)
{
    if (note == note_) {
        return;
    }
    note_ = note;
    SetWindowTextW(control(IdNote), wideview::Wide(note_));
    ShowWindow(control(IdNote), note_.empty() ? SW_HIDE : SW_SHOWNA);
    layout();
    fitResult();
    if (!note_.empty()) {
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control(IdNote), OBJID_WINDOW, CHILDID_SELF);
    }
}

void MainWindow::setResult(const wr::Text &caption)
{
    caption_ = wr::ClipboardText(caption);
    SetWindowTextW(control(IdResult), wideview::Wide(caption_));
    fitResult();
    // Screen readers hear the new result as the edit's value change.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control(IdResult), OBJID_CLIENT, CHILDID_SELF);
}

// --- The entry -------------------------------------------------------------------

// Every change of the entry's text goes through the filter before anything
// else sees it; setting the filtered text changes it once more, which the
// filter then finds unchanged.
void MainWindow::entryChanged()
{
    if (filtering_) {
        return;
    }
    HWND entry = control(IdEntry);
    DWORD from = 0, to = 0;
    SendMessageW(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const wr::Text input = entryText();
    const wr::EntryFilter::Outcome outcome = filter_.filter(input, static_cast<std::ptrdiff_t>(to));
    if (outcome.text != input) {
        filtering_ = true;
        SetWindowTextW(entry, wideview::Wide(outcome.text));
        SendMessageW(entry, EM_SETSEL, static_cast<WPARAM>(outcome.caret), outcome.caret);
        filtering_ = false;
    }
    if (outcome.refilled) {
        SendMessageW(entry, EM_SETSEL, 0, -1);
    }
    // A note holds until the entry next changes.
    hideNote();
    if (outcome.refused > 0) {
        MessageBeep(MB_OK);
        showNote(wr::RefusedDigitsNote(outcome.refused));
    }
}

void MainWindow::pasteIntoEntry(const wr::Text &text)
{
    HWND entry = control(IdEntry);
    DWORD from = 0, to = 0;
    SendMessageW(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const wr::PastePlan plan =
        wr::PlanPaste(entryText(), static_cast<std::ptrdiff_t>(from),
                      static_cast<std::ptrdiff_t>(to - from), text, options_);
    bool refusedWhole = false;
    if (!plan.pasted.digits.empty()) {
        if (plan.replaceWhole) {
            SendMessageW(entry, EM_SETSEL, 0, -1);
            SendMessageW(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                         reinterpret_cast<LPARAM>(&to));
        }
        const wr::Text before = entryText();
        const bool same = before.substr(from, to - from) == plan.pasted.digits;
        SendMessageW(entry, EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(wideview::Wide(plan.pasted.digits)));
        if (!same && entryText() == before) {
            MessageBeep(MB_OK);
            refusedWhole = true;
        }
    }
    showNote(wr::PasteAnnouncement(plan.pasted, refusedWhole, entryText()).note);
}

// The entry's standard edit menu, in Indonesian, at `at` (screen).
void MainWindow::openEntryMenu(POINT at)
{
    HWND entry = control(IdEntry);
    DWORD from = 0, to = 0;
    SendMessageW(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    // The edit control's one undo step takes itself back: no separate redo.
    const wr::EditState state{SendMessageW(entry, EM_CANUNDO, 0, 0) != 0, false,
                              IsClipboardFormatAvailable(CF_UNICODETEXT) != 0, to > from,
                              GetWindowTextLengthW(entry) > 0};
    HMENU menu = CreatePopupMenu();
    for (const wr::EditMenuItem &item : wr::EditMenu) {
        if (item.name == nullptr) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const bool enabled = wr::EditActionEnabled(item.action, state);
        AppendMenuW(menu, MF_STRING | (enabled ? 0 : MF_GRAYED),
                    MenuEdit + static_cast<UINT>(item.action), wideview::Wide(item.caption));
    }
    const auto chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr));
    DestroyMenu(menu);
    switch (static_cast<wr::EditAction>(chosen - MenuEdit)) {
    case wr::EditAction::Undo:
    case wr::EditAction::Redo:
        SendMessageW(entry, EM_UNDO, 0, 0);
        break;
    case wr::EditAction::Paste:
        pasteIntoEntry(wideview::ClipboardText(hwnd_));
        break;
    case wr::EditAction::Delete:
        SendMessageW(entry, WM_CLEAR, 0, 0);
        break;
    case wr::EditAction::SelectAll:
        SendMessageW(entry, EM_SETSEL, 0, -1);
        break;
    default:
        break;
    }
}

// A right click on the entry: emptied to its "0", selected, as one step the
// menu's Undo takes back; then its menu.
void MainWindow::entryContextPopup(POINT at)
{
    HWND entry = control(IdEntry);
    SetFocus(entry);
    if (entryText() != wr::EmptyEntryText) {
        SendMessageW(entry, EM_SETSEL, 0, -1);
        SendMessageW(entry, EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(wideview::Wide(wr::EmptyEntryText)));
    }
    SendMessageW(entry, EM_SETSEL, 0, -1);
    if (at.x == -1 && at.y == -1) { // from the keyboard: under the entry
        RECT r;
        GetWindowRect(entry, &r);
        at = {r.left, r.bottom};
    }
    openEntryMenu(at);
}

LRESULT MainWindow::entryMessage(HWND entry, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR: {
        const char16_t typed[] = {static_cast<char16_t>(wParam), u'\0'};
        const bool shortcut =
            (GetKeyState(VK_CONTROL) & 0x8000) != 0 && (GetKeyState(VK_MENU) & 0x8000) == 0;
        if (wr::TypedKeyRefused(typed, shortcut, wr::SenDigits(options_) > 0)) {
            return 0;
        }
        if (wParam == 1) { // Ctrl+A: the edit control has no key of its own for it
            SendMessageW(entry, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    }
    case WM_PASTE:
        pasteIntoEntry(wideview::ClipboardText(hwnd_));
        return 0;
    case WM_CONTEXTMENU:
        entryContextPopup({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    default:
        break;
    }
    return DefSubclassProc(entry, message, wParam, lParam);
}

// The result is a read-only multi-line edit for screen readers to review
// line by line: it keeps the arrows, but Tab, Enter and Esc go to the
// window as from any other control.
LRESULT CALLBACK ResultProc(HWND result, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR)
{
    if (message == WM_GETDLGCODE) {
        return DefSubclassProc(result, message, wParam, lParam) &
               ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    }
    return DefSubclassProc(result, message, wParam, lParam);
}

LRESULT CALLBACK EntryProc(HWND entry, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR)
{
    return theWindow->entryMessage(entry, message, wParam, lParam);
}

// --- Options ----------------------------------------------------------------------

void MainWindow::setOptions(const terbilang::SpellOptions &options)
{
    options_ = options;
    const int sen = wr::SenDigits(options);
    filter_.setSenDigits(sen);
    if (sen == 0) {
        // Without rupiah the entry is digits only: its sen go.
        const wr::Text whole = wr::WithoutSen(entryText());
        if (whole != entryText()) {
            SetWindowTextW(control(IdEntry), wideview::Wide(whole));
        }
    }
}

void MainWindow::openOptionsMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | (options_.rupiah ? MF_CHECKED : 0), MenuRupiah,
                wideview::Wide(wr::RupiahItem.caption));
    AppendMenuW(menu, MF_STRING | (options_.standardSpelling ? MF_CHECKED : 0),
                MenuStandardSpelling, wideview::Wide(wr::StandardSpellingItem.caption));
    HMENU cases = CreatePopupMenu();
    for (std::size_t i = 0; i < std::size(wr::LetterCases); ++i) {
        const bool on = wr::LetterCases[i].letterCase == options_.letterCase;
        AppendMenuW(cases, MF_STRING | (on ? MF_CHECKED : 0), MenuLetterCase + i,
                    wideview::Wide(wr::LetterCases[i].caption));
    }
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(cases),
                wideview::Wide(wr::LetterCaseMenu.caption));
    RECT r;
    GetWindowRect(control(IdOptions), &r);
    const auto chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, r.right, r.bottom, 0, hwnd_, nullptr));
    DestroyMenu(menu);
    wr::OptionToggle toggle{wr::OptionToggle::Item::Rupiah};
    if (chosen == MenuRupiah) {
        toggle = {wr::OptionToggle::Item::Rupiah, !options_.rupiah};
    } else if (chosen == MenuStandardSpelling) {
        toggle = {wr::OptionToggle::Item::StandardSpelling, !options_.standardSpelling};
    } else if (chosen >= MenuLetterCase && chosen < MenuLetterCase + std::size(wr::LetterCases)) {
        toggle = {wr::OptionToggle::Item::LetterCase, false,
                  wr::LetterCases[chosen - MenuLetterCase].letterCase};
    } else {
        return;
    }
    setOptions(wr::Toggled(options_, toggle));
    for (const wr::OptionSetting &setting : wr::OptionSettings(options_)) {
        registrystore::Keep(setting.key, setting.value);
    }
    // The shown result follows at once; the entry has the focus back.
    setResult(wr::ResultCaptionOfEntry(entryText(), options_));
    SetFocus(control(IdEntry));
}

// --- Commands ---------------------------------------------------------------------

void MainWindow::terbilang()
{
    setResult(wr::ResultCaptionOfEntry(entryText(), options_));
    UpdateWindow(hwnd_); // the new result painted before a reading
    if (Button_GetCheck(control(IdAutoRead)) == BST_CHECKED) {
        readAloud();
    }
}

void MainWindow::readAloud()
{
    reading_.read(wr::SpokenWordsOfEntry(entryText(), options_));
}

void MainWindow::copyResult()
{
    const bool copied = wideview::PutOnClipboard(hwnd_, caption_);
    MessageBoxW(hwnd_, copied ? wideview::Wide(wr::CopiedMessage) : CopyFailedMessage,
                wideview::Wide(wr::AppTitle), MB_OK | (copied ? 0 : MB_ICONWARNING));
}

void MainWindow::autoReadClicked()
{
    // "Terbilang" reads by itself while the box is ticked.
    EnableWindow(control(IdRead), Button_GetCheck(control(IdAutoRead)) != BST_CHECKED);
}

void MainWindow::threadedClicked()
{
    HWND box = control(IdThreaded);
    if (Button_GetCheck(box) == BST_CHECKED) {
        const int answer =
            MessageBoxW(hwnd_, wideview::Wide(wr::ThreadedQuestionText),
                        wideview::Wide(wr::ThreadedQuestionCaption), MB_YESNO | MB_ICONWARNING);
        Button_SetCheck(box, answer == IDYES ? BST_CHECKED : BST_UNCHECKED);
    }
    reading_.setThreaded(Button_GetCheck(box) == BST_CHECKED);
}

void MainWindow::command(int id, int code)
{
    switch (id) {
    case IdEntry:
        if (code == EN_CHANGE) {
            entryChanged();
        }
        break;
    case IDOK:
    case IdTerbilang:
        terbilang();
        break;
    case IdRead:
        readAloud();
        break;
    case IdAutoRead:
        autoReadClicked();
        break;
    case IdThreaded:
        threadedClicked();
        break;
    case IdCopy:
        copyResult();
        break;
    case IdOptions:
        openOptionsMenu();
        break;
    case IDCANCEL:
        reading_.escape();
        break;
    default:
        break;
    }
}

// --- Reading ------------------------------------------------------------------------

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

// --- Creation ----------------------------------------------------------------------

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

bool MainWindow::createControls(HINSTANCE instance)
{
    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance, nullptr);
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        const ControlSpec &spec = Controls[i];
        controls_[i] = CreateWindowExW(
            spec.exStyle, spec.windowClass, wideview::Wide(spec.caption), spec.style, 0, 0, 0, 0,
            hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance, nullptr);
        if (controls_[i] == nullptr) {
            return false;
        }
        if (spec.accessibleName != nullptr) {
            NameForScreenReaders(controls_[i], spec.accessibleName);
        }
        if (spec.hint != nullptr) {
            // The hint's lines as a tooltip shows them (the tooltip keeps a
            // copy).
            std::wstring hint = wideview::WideString(wr::ClipboardText(spec.hint));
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
    SetWindowSubclass(entry, EntryProc, 0, 0);
    SetWindowSubclass(control(IdResult), ResultProc, 0, 0);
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

} // namespace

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
