// The main window's class and its controls' table, shared by the files that
// make up the window: mainwindow.cpp creates it and dispatches its messages,
// windowlayout.cpp measures and places, handlers.cpp says what the controls
// do, readingview.cpp plays a reading's words. The controls and their
// handlers keep the Qt window's names (its glossary in uutama/uutama.h): cb
// the entry, cc "Terbilang", cd the auto-read box, ce "Threaded (async)", cf
// "Baca", cg "Salin", ch the result, ci "Pilihan"; ccClick and so on.
#pragma once

#include "core/terbilang.h"
#include "windowrules/amountoptions.h"
#include "windowrules/entryrules.h"
#include "windowrules/layout.h"
#include "windowrules/reading.h"
#include "windowrules/windowtexts.h"
#include "winwindow/wordreader.h"

#include <commctrl.h>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace mainwindow {

namespace wr = windowrules;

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
struct ControlDescription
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

inline const wr::ControlText &Row(const char *name)
{
    for (const wr::ControlText &c : wr::RowControls) {
        if (std::string_view(c.name) == name) {
            return c;
        }
    }
    return wr::RowControls[0];
}

inline const ControlDescription Controls[] = {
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

class MainWindow final : public wr::ReadingHost
{
public:
    HWND create(HINSTANCE instance, int show);
    bool preTranslate(MSG &message);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT entryMessage(HWND entry, UINT message, WPARAM wParam, LPARAM lParam);

    // The entry's and the result's subclass procedures (createControls()).
    static LRESULT CALLBACK entryProc(HWND entry, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR window);
    static LRESULT CALLBACK resultProc(HWND result, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR);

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

    void cbChange();
    void pasteIntoEntry(const wr::Text &text);
    void openEntryMenu(POINT at);
    void cbContextPopup(POINT at);
    void openOptionsMenu();
    void setOptions(const terbilang::SpellOptions &options);

    void ccClick(); // "Terbilang", and Enter
    void cfClick(); // "Baca"
    void cgClick(); // "Salin"
    void cdClick(); // the auto-read box
    void ceClick(); // "Threaded (async)"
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

} // namespace mainwindow
