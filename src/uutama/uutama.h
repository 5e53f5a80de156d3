// The main window: the digit entry with its filter, "Terbilang" that shows the
// nominal and the words of the number, "Salin" that copies them, and the
// reading controls "Baca", the auto-read box and "Threaded (async)".
#pragma once

#include <QString>
#include <QWidget>

class DigitValidator;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

/// The result text shown by "Terbilang": the nominal and the words, each under
/// its heading, lines separated by single CR characters (no LF).
/// BuildResultText("1.234", "Seribu Dua Ratus Tiga Puluh Empat ") ==
/// "Nominal :\r1.234\r\rTerbilang :\rSeribu Dua Ratus Tiga Puluh Empat ".
QString BuildResultText(const QString &nominal, const QString &words);

/// A caption with every line break (CR, LF or CR LF) written as CR LF: the
/// plain text "Salin" puts on the clipboard.
/// ClipboardText("a\rb\nc\r\nd") == "a\r\nb\r\nc\r\nd".
QString ClipboardText(const QString &caption);

/// A caption with every line break (CR, LF or CR LF) written as LF, the form a
/// QLabel shows on separate lines.
/// DisplayedText("Nominal :\r0") == "Nominal :\n0".
QString DisplayedText(const QString &caption);

/// The digits of `text` that an entry of at most `maxDigits` can take: its
/// ASCII digits "0"-"9" in their order, the first `maxDigits` of them.
/// EntryDigits("Rp 1.000,-", 36) == "1000"; EntryDigits("١٢٣", 36) == "".
QString EntryDigits(QStringView text, qsizetype maxDigits);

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

public slots:
    void cbChange();
    void cbContextPopup();
    void ccClick();
    void cgClick();
    void cfClick();
    void cdClick();
    void ceClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Whether a key typed into the entry is refused: printable characters
    // other than the digits "0"-"9".
    bool cbKeyPress(QKeyEvent *event);
    void FormCreate();
    void setChCaption(const QString &caption);

    QLineEdit *cb;   // the digit entry
    QPushButton *cc; // "Terbilang"
    QPushButton *cf; // "Baca"
    QCheckBox *cd;   // read aloud right after "Terbilang" (no caption)
    QPushButton *cg; // "Salin"
    QCheckBox *ce;   // "Threaded (async)"
    QLabel *ch;      // the result text

    DigitValidator *cbFilter_; // keeps `cb` to 1 to 36 digits

    QString chCaption_;
};

// The window of the running application.
extern Tca *ca;
