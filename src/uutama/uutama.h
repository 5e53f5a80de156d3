// The main window.
//
// How a request flows: typing or pasting into the entry `cb` goes through its
// filter (digits only, 1 to 36 of them) before anything else sees the text.
// "Terbilang" (`ccClick`) spells the entry with the terbilang library, shows
// nominal and words in the label `ch`, lets the window repaint, and reads the
// words aloud when the auto-read box `cd` is ticked. "Baca" (`cfClick`) reads
// without showing. Reading (`ReadAloud`) plays word after word on this thread
// with "Baca" and `cd` locked during each word (`PlayWordSync`), or, with
// "Threaded (async)" ticked, starts one TputarWav worker per word and returns.
// Between two synchronous words the input that arrived meanwhile is handled,
// so a "Terbilang" then may start a second reading inside the first; an Esc
// there ends the readings after that word (and stops threaded words at once).
// "Salin" (`cgClick`) copies the label's caption to the clipboard.
//
// The result label sits in a scroll area: after "Terbilang" the window grows
// to show every line of the result (up to the screen's available height) and
// gives that room back for a shorter one. Pastes, drops and middle-click
// pastes are filtered before the entry sees them (`pasteIntoEntry`), so a huge
// clipboard never reaches the entry's undo history and a paste stays one undo
// step; a pasted amount ("Rp 1.500.000,50") gives its whole part and a note
// (`cbNote_`) on what was left out. Screen readers get the result as the
// label's text and description, with an event on every change.
#pragma once

#include "uutama/pastereading.h"
#include "uutama/resultcaption.h"

#include <QString>
#include <QWidget>

class Announcer;
class ControlRelay;
class DigitValidator;
class EntryFilter;
class QCheckBox;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

/// How a reading plays its words: true, word after word on the GUI thread
/// (PlayWordSync); false, one TputarWav worker per word, all started at once.
/// Always the negation of the "Threaded (async)" box; true at start.
extern bool SyncMode;

/// The enabled state of "Baca", saved before a synchronous word and put back
/// after it.
extern bool SavedReadEnabled;

/// The application's only window.
class Tca : public QWidget
{
    Q_OBJECT

public:
    explicit Tca(QWidget *parent = nullptr);
    ~Tca() override;

    /// The caption of the result label `ch` as set, with its own line breaks
    /// (CR after "Terbilang", CR LF at start-up); the label shows it with LF.
    QString chCaption() const { return chCaption_; }

    /// Reads the number in the entry aloud, word by word, in the mode that
    /// SyncMode gives (read anew for every word). The entry "115" plays
    /// "Seratus", "Lima", "Belas".
    void ReadAloud();

    /// Plays one word on this thread with "Baca" and the auto-read box
    /// disabled, then handles the input that arrived meanwhile, then puts the
    /// two controls back. A focus on either control waits on the window
    /// meanwhile and returns to it afterwards.
    void PlayWordSync(const QString &word);

    /// Puts the digits of `text` (a paste, a drop) into the entry in place of
    /// its selection, as one undo step, before the entry's own editing sees
    /// the text: at most as many digits as there is room for. A text that
    /// reads as one Indonesian amount gives its whole part, and a note above
    /// the result says what was left out (a minus sign, non-zero decimals, a
    /// word) until the entry next changes; other text gives its digits.
    /// pasteIntoEntry("Rp 5.000,-") over a selected "0" leaves "5000";
    /// pasteIntoEntry("1,5 juta") leaves "1" and notes ",5" and "juta".
    void pasteIntoEntry(const QString &text);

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
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void setChCaption(const QString &caption);
    // Places the row of buttons and boxes at their designed places, each
    // widened to its text where the installed font needs more; returns the
    // smallest client size that shows every control whole.
    QSize placeFixedControls();
    // Grows or shrinks the window's height so the whole result shows, within
    // the screen's available area; only the room added for a result is taken
    // back.
    void fitResult();
    // Shows `note` (unless empty) above the result until the entry next
    // changes.
    void showCbNote(const QString &note);
    // Opens the entry's standard edit menu with its Paste going through
    // pasteIntoEntry().
    void openEntryMenu(const QPoint &globalPos);

    QLineEdit *cb;   // the digit entry
    QPushButton *cc; // "Terbilang"
    QPushButton *cf; // "Baca"
    QCheckBox *cd;   // read aloud right after "Terbilang" (no caption)
    QPushButton *cg; // "Salin"
    QCheckBox *ce;   // "Threaded (async)"
    QLabel *ch;      // the result text

    QScrollArea *chArea_;      // scrolls `ch` when the result is taller than the screen
    QLabel *cbNote_;           // above the result: what the last paste left out
    DigitValidator *cbFilter_; // keeps `cb` to 1 to 36 digits
    EntryFilter *cbKeys_;      // refuses typed non-digits, hands on pastes and the menu
    ControlRelay *relay_;      // receives the controls' signals (see the constructor)
    Announcer *announcer_;     // has screen readers speak a new result or paste note

    QString chCaption_;
    QSize minimumClient_;            // no control is cut below this size
    int roomGiven_ = 0;              // height added to the window for the current result
    int requestedHeight_ = -1;       // the height fitResult() asked for, until another comes
    int readings_ = 0;               // readings under way, nested ones included
    bool closeAfterReading_ = false; // the window was closed during a reading
    bool stopReading_ = false;       // Esc asked the readings under way to stop
};

// The window of the running application.
extern Tca *ca;
