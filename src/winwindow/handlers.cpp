// What the window's controls do: the entry's filter, paste, edit menu and
// right click; the options menu; "Terbilang", "Baca", "Salin" and its
// message box, the boxes and their question; the commands' dispatch.
#include "windowrules/amountoptions.h"
#include "windowrules/resultcaption.h"
#include "winwindow/mainwindowclass.h"
#include "winwindow/registrystore.h"
#include "winwindow/wideview.h"

#include <windowsx.h>

namespace mainwindow {

namespace {

// What "Salin" says when the clipboard could not be had.
constexpr wchar_t CopyFailedMessage[] =
    L"Papan klip sedang dipakai program lain; teks belum tersalin. Silakan coba lagi.";

} // namespace

// --- The entry -------------------------------------------------------------------

// Every change of the entry's text goes through the filter before anything
// else sees it; setting the filtered text changes it once more, which the
// filter then finds unchanged.
void MainWindow::cbChange()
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
void MainWindow::cbContextPopup(POINT at)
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
        cbContextPopup({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    default:
        break;
    }
    return DefSubclassProc(entry, message, wParam, lParam);
}

// The result is a read-only multi-line edit for screen readers to review
// line by line: it keeps the arrows, but Tab, Enter and Esc go to the
// window as from any other control.
LRESULT CALLBACK MainWindow::resultProc(HWND result, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETDLGCODE) {
        return DefSubclassProc(result, message, wParam, lParam) &
               ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    }
    return DefSubclassProc(result, message, wParam, lParam);
}

LRESULT CALLBACK MainWindow::entryProc(HWND entry, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR window)
{
    return reinterpret_cast<MainWindow *>(window)->entryMessage(entry, message, wParam, lParam);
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

void MainWindow::ccClick()
{
    setResult(wr::ResultCaptionOfEntry(entryText(), options_));
    UpdateWindow(hwnd_); // the new result painted before a reading
    if (Button_GetCheck(control(IdAutoRead)) == BST_CHECKED) {
        cfClick();
    }
}

void MainWindow::cfClick()
{
    reading_.read(wr::SpokenWordsOfEntry(entryText(), options_));
}

void MainWindow::cgClick()
{
    const bool copied = wideview::PutOnClipboard(hwnd_, caption_);
    MessageBoxW(hwnd_, copied ? wideview::Wide(wr::CopiedMessage) : CopyFailedMessage,
                wideview::Wide(wr::AppTitle), MB_OK | (copied ? 0 : MB_ICONWARNING));
}

void MainWindow::cdClick()
{
    // "Terbilang" reads by itself while the box is ticked.
    EnableWindow(control(IdRead), Button_GetCheck(control(IdAutoRead)) != BST_CHECKED);
}

void MainWindow::ceClick()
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
            cbChange();
        }
        break;
    case IDOK:
    case IdTerbilang:
        ccClick();
        break;
    case IdRead:
        cfClick();
        break;
    case IdAutoRead:
        cdClick();
        break;
    case IdThreaded:
        ceClick();
        break;
    case IdCopy:
        cgClick();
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

} // namespace mainwindow
