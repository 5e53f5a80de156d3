// The window's measures and places at the monitor's DPI: the fonts, the
// row placed by its captions' widths, the entry, "Pilihan", the note and the
// result laid out in the client area, and the window grown or shrunk to show
// the whole result.
#include "windowrules/resultcaption.h"
#include "winwindow/mainwindowclass.h"
#include "winwindow/wideview.h"

#include <algorithm>

namespace mainwindow {

namespace {

// The fonts at 96 dpi: the window's Tahoma 8 pt, the entry's Courier New
// bold 32 pixels, and the result as heavy as the entry's digits.
struct FontChoice
{
    const wchar_t *face;
    int height; // negative: the characters' height in pixels
    int weight;
};
constexpr FontChoice WindowFont{L"Tahoma", -11, FW_NORMAL};
constexpr FontChoice EntryFont{L"Courier New", -32, FW_BOLD};
constexpr FontChoice ResultFont{L"Tahoma", -20, FW_BOLD};

// Room beside a check box's caption: the box and the gap after it, at 96 dpi.
constexpr int CheckBoxRoom = 13 + 5;
// "Pilihan": its height at 96 dpi.
constexpr int OptionsHeight = 23;

HFONT FontAt(const FontChoice &font, UINT dpi)
{
    return CreateFontW(MulDiv(font.height, static_cast<int>(dpi), 96), 0, 0, 0, font.weight, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.face);
}

} // namespace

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

void MainWindow::applyFonts()
{
    for (HFONT font : {windowFont_, entryFont_, resultFont_}) {
        if (font != nullptr) {
            DeleteObject(font);
        }
    }
    windowFont_ = FontAt(WindowFont, dpi_);
    entryFont_ = FontAt(EntryFont, dpi_);
    resultFont_ = FontAt(ResultFont, dpi_);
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
        const ControlDescription *control = std::find_if(
            std::begin(Controls), std::end(Controls), [&place](const ControlDescription &c) {
                return std::string_view(c.name) == place.name;
            });
        const bool box = (control->style & BS_AUTOCHECKBOX) == BS_AUTOCHECKBOX;
        // The caption as shown: its mnemonic's "&" is an underline.
        wr::Text shown(control->caption);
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
        const ControlDescription *control = std::find_if(
            std::begin(Controls), std::end(Controls), [i](const ControlDescription &c) {
                return std::string_view(c.name) == wr::FixedPlaces[i].name;
            });
        place(control->id, row_[i]);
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

} // namespace mainwindow
