// The main window, a Qt view of the window's rules (windowrules/).
//
// Names a newcomer meets here first. The window keeps the names of the
// program it rebuilds, a Delphi form whose names are short Indonesian:
//
//   uutama      this folder and unit: "unit utama", the main unit
//   Tca         the window's class: Delphi's "T" (a type) + `ca`, the form
//   ca          the running window (the form's variable)
//   FormCreate  the form's start, run once at the end of the constructor
//   cb          the entry for the number ("Angka")
//   cc          the button "Terbilang" ("in words"); ccClick its handler
//   cd          the auto-read box: read right after "Terbilang" ("Baca
//               otomatis"); cdClick its handler
//   ce          the box "Threaded (async)"; ceClick its handler
//   cf          the button "Baca" ("read"); cfClick its handler
//   cg          the button "Salin" ("copy"); cgClick its handler
//   ch          the result label ("Hasil": the nominal and the words)
//   ci          the options button "Pilihan" ("choices")
//   cbChange    the entry's text changed; cbContextPopup its right click
//   putarwav    the sound's folder: "putar WAV", play a WAVE recording
//   TputarWav   the worker thread that plays one word (putarwav.h)
//   SyncMode    how a reading plays its words: true, one after the other on
//               the window's thread; false, one worker each ("Threaded")
//   SavedReadEnabled  "Baca"'s enabled state when the last word started
//
// Everything else is named for what it is, in the namespace of its layer:
// `windowrules` (the decisions, no toolkit), `uutama` (this window's Qt
// parts), `putarwav` (the Qt face of sound), `app` (the program's start).
//
// How a request flows: typing or pasting into the entry `cb` goes through its
// filter (digits only, 1 to 36 of them; windowrules/entryrules.h) before
// anything else sees the text. "Terbilang" (`ccClick`) spells the entry,
// shows nominal and words in the label `ch`, lets the window repaint, and
// reads the words aloud when the auto-read box `cd` is ticked. "Baca"
// (`cfClick`) reads without showing. A reading (windowrules/reading.h) plays
// word after word on this thread with "Baca" and `cd` locked during each
// word, or, with "Threaded (async)" ticked, starts one TputarWav worker per
// word and returns. Between two synchronous words the input that arrived
// meanwhile is handled, so a "Terbilang" then may start a second reading
// inside the first; an Esc there ends the readings after that word (and
// stops threaded words at once). "Salin" (`cgClick`) copies the label's
// caption to the clipboard. "Pilihan" (`ci`, a menu button in the result's
// corner) switches on "Rupiah" (the entry then takes sen after a comma),
// "Ejaan baku (Miliar)" and the letter case ("Huruf"); they apply to the
// result and the reading, and are kept in the user's settings. By default
// the window is digits only, "Milyar", title case.
//
// The result label sits in a scroll area: after "Terbilang" the window grows
// to show the result whole (wide enough for its nominal, then tall enough for
// every line, within the screen's available area) and gives that room back
// for a shorter one. A nominal wider than the screen allows wraps at its
// dots. Pastes, drops and middle-click pastes are filtered before the entry
// sees them (`pasteIntoEntry`), so a huge clipboard never reaches the
// entry's undo history and a paste stays one undo step; a pasted amount
// ("Rp 1.500.000,50") gives its whole part and a note (`cbNote_`) on what
// was left out. Screen readers get the result as the label's text and
// description, with an event on every change.
#pragma once

#include "core/amount.h"
#include "windowrules/reading.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QMenu;
class QScrollArea;
class QToolButton;
class QWidget;

namespace putarwav {
class WordReading;
}

namespace windowrules {
struct OptionToggle;
}

namespace uutama {
class Announcer;
class ControlRelay;
class DigitValidator;
class EntryEvents;
} // namespace uutama

/// The application's only window.
class Tca : public QWidget, private windowrules::ReadingHost
{
    Q_OBJECT

public:
    explicit Tca(QWidget *parent = nullptr);
    ~Tca() override;

    /// The caption of the result label `ch` as set, with its own line breaks
    /// (CR after "Terbilang", CR LF at start-up); the label shows it with LF.
    QString chCaption() const { return chCaption_; }

    /// Reads the number in the entry aloud, word by word, in the mode that
    /// reading().SyncMode gives (read anew for every word). The entry "115"
    /// plays "Seratus", "Lima", "Belas".
    void ReadAloud();

    /// The window's reading: its SyncMode and SavedReadEnabled, the readings
    /// under way.
    windowrules::ReadingController &reading() { return reading_; }

    /// Puts the digits of `text` (a paste, a drop) into the entry in place of
    /// its selection, as one undo step, before the entry's own editing sees
    /// the text: at most as many digits as there is room for. A text that
    /// reads as one Indonesian amount gives its whole part, and a note above
    /// the result says what was left out (a minus sign, non-zero decimals, a
    /// word) until the entry next changes; other text gives its digits.
    /// pasteIntoEntry("Rp 5.000,-") over a selected "0" leaves "5000";
    /// pasteIntoEntry("1,5 juta") leaves "1" and notes ",5" and "juta".
    void pasteIntoEntry(const QString &text);

    /// The options for amounts in force (those of the "Pilihan" menu).
    terbilang::SpellOptions options() const { return options_; }

public slots:
    void cbChange();
    void cbContextPopup();
    void ccClick();
    void cgClick();
    void cfClick();
    void cdClick();
    void ceClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();

    // The constructor's steps, in order.
    QPushButton *createButton(const char *name);
    QCheckBox *createCheckBox(const char *name);
    void captionRow();
    void setUpEntry();
    void setUpResult();
    void setUpOptions();
    void placeControls();
    void orderTabs();
    void connectControls();
    void startWithZero();

    void setChCaption(const QString &caption);
    // Places the row of buttons and boxes at their designed places, each
    // widened to its text where the installed font needs more; returns the
    // smallest client size that shows every control whole.
    QSize placeFixedControls();
    // Grows or shrinks the window's height so the whole result shows, within
    // the screen's available area; only the room added for a result is taken
    // back.
    void fitResult();
    // The client size the screen's available area leaves room for.
    QSize availableClient() const;
    // The width the result area needs to show the widest word of `shown`.
    int resultWidthNeeded(const QString &shown) const;
    // Shows `note` (unless empty) above the result until the entry next
    // changes, and has screen readers say `said` (unless empty).
    void showCbNote(const QString &note, const QString &said);
    void showCbNote(const QString &note) { showCbNote(note, note); }
    // Takes the note above the result away.
    void hideCbNote();
    // Shows the result of the entry with the options in force.
    void showResult();
    // Opens the entry's standard edit menu with its Paste going through
    // pasteIntoEntry().
    void openEntryMenu(const QPoint &globalPos);
    // The "Pilihan" menu: its checkable actions, each changing one option.
    QMenu *optionsMenu();
    // Puts `options` in force: the entry takes sen or drops them, and the
    // menu shows them. (The menu's changes are kept in the settings.)
    void setOptions(const terbilang::SpellOptions &options);
    // A choice made in the "Pilihan" menu: put in force, kept, shown.
    void chooseOption(const windowrules::OptionToggle &toggle);

    // What the reading asks of the window (windowrules::ReadingHost).
    void playWordSync(const std::string &word) override;
    void startWordWorker(const std::string &word) override;
    bool wordWorkersLive() override;
    void stopAllWordSounds() override;
    void readingBegun() override;
    windowrules::ReadingSilence readingEnded() override;
    bool readButtonEnabled() override;
    windowrules::Text shownNote() override;
    void showNote(const windowrules::Text &note) override;
    void hideNote() override;
    void closeWindow() override;

    QLineEdit *cb;   // the digit entry
    QPushButton *cc; // "Terbilang"
    QPushButton *cf; // "Baca"
    QCheckBox *cd;   // read aloud right after "Terbilang" (no caption)
    QPushButton *cg; // "Salin"
    QCheckBox *ce;   // "Threaded (async)"
    QLabel *ch;      // the result text
    QToolButton *ci; // "Pilihan": the options menu

    QScrollArea *chArea_;              // scrolls `ch` when the result is taller than the screen
    QLabel *cbNote_;                   // above the result: what the last paste left out
    uutama::DigitValidator *cbFilter_; // keeps `cb` to 1 to 36 digits
    uutama::EntryEvents *cbKeys_;      // refuses typed non-digits, hands on pastes and the menu
    uutama::ControlRelay *relay_;      // receives the controls' signals (see connectControls())
    uutama::Announcer *announcer_;     // has screen readers speak a new result or paste note

    QString chCaption_;
    terbilang::SpellOptions options_; // rupiah, spelling and letter case in force
    QSize minimumClient_;             // no control is cut below this size
    QSize roomGiven_{0, 0};           // width and height added to the window for the current result
    QSize requestedSize_{-1, -1};     // the size fitResult() asked for, until another comes
    windowrules::ReadingController reading_{*this}; // the readings and their mode
    // The readings under way, innermost last: whether the server answered.
    std::vector<std::unique_ptr<putarwav::WordReading>> wordReadings_;
};

/// The window of the running application.
extern Tca *ca;
