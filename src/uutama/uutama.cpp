#include "uutama.h"

#include "putarwav.h"
#include "terbilang.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <string>
#include <utility>

Tca *ca = nullptr;
bool SyncMode = true;
bool SavedReadEnabled = true;

namespace {

// The longest digit text the entry holds.
constexpr qsizetype MaxDigits = static_cast<qsizetype>(terbilang::MaxDigits);

// The caption of the result label before the first "Terbilang".
const QString InitialCaption = QStringLiteral("Nominal :\r\n0\r\n\r\nTerbilang :\r\nNol");

// What "Salin" says once the text is on the clipboard.
const QString CopiedMessage =
    QStringLiteral("Sudah tersalin di papan klip, silahkan digunakan ^_^");

// The title of the application's own message boxes.
const QString AppTitle = QStringLiteral("Sebutangka");

// The question asked before "Threaded (async)" is switched on: its caption,
// and its text with a blank line (two CRs) between its two paragraphs.
const QString ThreadedQuestionCaption = QStringLiteral("Aktifkan threaded (async)");
const QString ThreadedQuestionText = QStringLiteral(
    "Jika anda mengaktifkan Threaded(async), proses tidak akan ditangguhkan selama pembacaan, "
    "tetapi hasil pembacaan bisa jadi tidak sesuai dengan teks terbilang\r\r"
    "Anda yakin ingin mengaktifkan Threaded(async) ?");

// Client area at 96 dpi; Qt scales these logical pixels on high-DPI screens.
constexpr QSize ClientSize(390, 248);

// Where each fixed control sits in the client area (left, top, width, height).
// The entry `cb` and the label `ch` are placed by resizeEvent() from their
// margins, since they grow with the window.
struct Place
{
    const char *name; // objectName of the control
    QRect rect;       // its geometry, in logical pixels
};
const Place FixedPlaces[] = {
    {"cc", QRect(8, 56, 75, 25)},   // "Terbilang"
    {"cf", QRect(106, 56, 75, 25)}, // "Baca"
    {"cd", QRect(88, 60, 25, 17)},  // auto-read box
    {"cg", QRect(307, 56, 75, 25)}, // "Salin"
    {"ce", QRect(187, 60, 110, 17)} // "Threaded (async)"
};

// The entry: left 7, top 8, height 44; it keeps 6 pixels to the right edge.
constexpr QRect EntryPlace(7, 8, 377, 44);
// The label: left 8, top 88; it keeps 5 pixels to the right and 6 to the bottom.
constexpr QRect LabelPlace(8, 88, 377, 154);

// Font of the window: Tahoma, 11 pixels (8 points at 96 dpi), with the closest
// free faces where Tahoma is not installed.
QFont WindowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// Font of the entry: Courier New, bold, 32 pixels; Liberation Mono has the
// same metrics.
QFont EntryFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(32);
    font.setBold(true);
    return font;
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

// Keeps the entry a text of 1 to MaxDigits ASCII digits, before any signal or
// command sees it. Each change is taken as the piece inserted between the
// unchanged start and end of the previous text: that piece keeps only its
// digits, then only as many as there is room for, so pasting "Rp 1.000,-"
// inserts "1000" and a full entry refuses a further digit without losing one
// of its own. An emptied entry holds "0". One pass over the change, so a
// megabyte pasted takes milliseconds.
class DigitValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        if (input == accepted_) {
            return Acceptable;
        }
        // The caret stands at the end of what was inserted, so what follows
        // it is the unchanged end of the text; the unchanged start is what
        // both texts share before that.
        const qsizetype before = accepted_.size();
        const qsizetype after = input.size();
        qsizetype tail = after - pos;
        if (tail < 0 || tail > before ||
            QStringView(input).right(tail) != QStringView(accepted_).right(tail)) {
            tail = 0; // a caret elsewhere: take the longest unchanged end
            while (tail < before && tail < after &&
                   input.at(after - 1 - tail) == accepted_.at(before - 1 - tail)) {
                ++tail;
            }
        }
        qsizetype head = 0;
        while (head < before - tail && head < after - tail &&
               input.at(head) == accepted_.at(head)) {
            ++head;
        }
        const qsizetype kept = head + tail; // digits left of the previous text
        const QString inserted =
            EntryDigits(QStringView(input).mid(head, after - head - tail), MaxDigits - kept);
        QString result = accepted_.left(head) + inserted + accepted_.right(tail);
        if (result.isEmpty()) {
            result = QStringLiteral("0");
            refilled_ = true;
        }
        if (result != input) {
            pos = static_cast<int>(std::min(head + inserted.size(), result.size()));
            input = result;
        }
        accepted_ = input;
        return Acceptable;
    }

    /// Whether the last change emptied the entry and "0" was put back; clears
    /// the mark.
    bool takeRefilled() { return std::exchange(refilled_, false); }

private:
    mutable QString accepted_;      // the text the entry holds, digits only
    mutable bool refilled_ = false; // "0" stands for an emptied entry
};

QString BuildResultText(const QString &nominal, const QString &words)
{
    return QStringLiteral("Nominal :\r") + nominal + QStringLiteral("\r\rTerbilang :\r") + words;
}

namespace {

// The caption with each line break (CR LF, CR or LF) replaced by `lineBreak`.
QString WithLineBreaks(const QString &caption, QLatin1String lineBreak)
{
    QString out;
    out.reserve(caption.size() * 2);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            out += lineBreak;
        } else if (c == QLatin1Char('\n')) {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString ClipboardText(const QString &caption)
{
    return WithLineBreaks(caption, QLatin1String("\r\n"));
}

QString DisplayedText(const QString &caption)
{
    return WithLineBreaks(caption, QLatin1String("\n"));
}

QString EntryDigits(QStringView text, qsizetype maxDigits)
{
    QString digits;
    if (maxDigits <= 0) {
        return digits;
    }
    digits.reserve(std::min(text.size(), maxDigits));
    for (QChar c : text) {
        if (IsAsciiDigit(c)) {
            digits += c;
            if (digits.size() == maxDigits) {
                break;
            }
        }
    }
    return digits;
}

Tca::Tca(QWidget *parent)
    : QWidget(parent), cb(new QLineEdit(this)), cc(new QPushButton(this)),
      cf(new QPushButton(this)), cd(new QCheckBox(this)), cg(new QPushButton(this)),
      ce(new QCheckBox(this)), ch(new QLabel(this)), cbFilter_(new DigitValidator(cb))
{
    setObjectName(QStringLiteral("ca"));
    setFont(WindowFont());

    // The entry: digits only, filtered as they arrive. The validator does the
    // cutting to MaxDigits after filtering, so QLineEdit's own length limit
    // stays out of the way of a long pasted nominal.
    cb->setObjectName(QStringLiteral("cb"));
    cb->setFont(EntryFont());
    cb->setMaxLength(std::numeric_limits<int>::max());
    cb->setValidator(cbFilter_);
    cb->setInputMethodHints(Qt::ImhDigitsOnly);
    cb->setToolTip(QStringLiteral("Masukkan angka anda\n(klik kanan untuk menghapus semua)"));
    cb->setAccessibleName(QStringLiteral("Angka"));
    cb->installEventFilter(this);

    struct Caption
    {
        QAbstractButton *button; // the control
        const char *name;        // its objectName
        QString text;            // its caption
        QString accessibleName;  // what a screen reader calls it
        QString hint;            // its tooltip
    };
    const Caption captions[] = {
        {cc, "cc", QStringLiteral("Terbilang"), QStringLiteral("Terbilang"),
         QStringLiteral("Tampilkan terbilang dari angka yang anda masukkan")},
        {cf, "cf", QStringLiteral("Baca"), QStringLiteral("Baca"),
         QStringLiteral("Bacakan terbilang dari angka yang dimasukkan")},
        {cd, "cd", QString(), QStringLiteral("Baca otomatis"),
         QStringLiteral("Langsung baca setelah menampilkan terbilang")},
        {cg, "cg", QStringLiteral("Salin"), QStringLiteral("Salin"),
         QStringLiteral("Salin teks nominal dan terbilang ke papan klip")},
        {ce, "ce", QStringLiteral("Threaded (async)"), QStringLiteral("Threaded (async)"),
         QStringLiteral("Aktifkan mode asinkronus")},
    };
    for (const Caption &c : captions) {
        c.button->setObjectName(QLatin1String(c.name));
        c.button->setText(c.text);
        c.button->setAccessibleName(c.accessibleName);
        c.button->setToolTip(c.hint);
        c.button->setCursor(Qt::PointingHandCursor);
    }
    // Enter presses the focused button, as on the desktops the program came from.
    for (QPushButton *button : {cc, cf, cg}) {
        button->setAutoDefault(true);
    }

    ch->setObjectName(QStringLiteral("ch"));
    ch->setAccessibleName(QStringLiteral("Hasil"));
    ch->setTextFormat(Qt::PlainText);
    ch->setWordWrap(true);
    ch->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setChCaption(InitialCaption);

    // Layout: absolute places at 96 dpi, the entry and the label follow the
    // window's size in resizeEvent().
    for (const Place &place : FixedPlaces) {
        findChild<QWidget *>(QLatin1String(place.name))->setGeometry(place.rect);
    }
    setTabOrder(cb, cc);
    setTabOrder(cc, cf);
    setTabOrder(cf, cd);
    setTabOrder(cd, cg);
    setTabOrder(cg, ce);
    resize(ClientSize);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    setWindowTitle(AppTitle);

    connect(cb, &QLineEdit::textChanged, this, &Tca::cbChange);
    connect(cb, &QLineEdit::returnPressed, this, &Tca::ccClick);
    connect(cc, &QPushButton::clicked, this, &Tca::ccClick);
    connect(cf, &QPushButton::clicked, this, &Tca::cfClick);
    // The boxes' handlers run on every change of their state, by the user or
    // by the program, as ceClick() relies on when a No unticks its box.
    connect(cd, &QCheckBox::toggled, this, &Tca::cdClick);
    connect(cg, &QPushButton::clicked, this, &Tca::cgClick);
    connect(ce, &QCheckBox::toggled, this, &Tca::ceClick);

    // The first digit typed replaces the "0".
    cb->setText(QStringLiteral("0"));
    cb->selectAll();
    cb->setFocus(Qt::OtherFocusReason);

    FormCreate();
}

Tca::~Tca() = default;

void Tca::FormCreate()
{
    SyncMode = true; // matches the unticked "Threaded (async)" box
}

void Tca::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int growX = width() - ClientSize.width();
    const int growY = height() - ClientSize.height();
    cb->setGeometry(EntryPlace.x(), EntryPlace.y(), std::max(0, EntryPlace.width() + growX),
                    EntryPlace.height());
    ch->setGeometry(LabelPlace.x(), LabelPlace.y(), std::max(0, LabelPlace.width() + growX),
                    std::max(0, LabelPlace.height() + growY));
}

bool Tca::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != cb) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return cbKeyPress(static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod: {
        // Text from an input method is typed text: it passes only when it is
        // digits, so a committed letter cannot replace the selection. The
        // event still goes through without its text, to end the composition.
        const auto *im = static_cast<QInputMethodEvent *>(event);
        const QString &commit = im->commitString();
        if (std::all_of(commit.cbegin(), commit.cend(), IsAsciiDigit)) {
            return false;
        }
        QInputMethodEvent withoutText(im->preeditString(), im->attributes());
        QCoreApplication::sendEvent(cb, &withoutText);
        return true;
    }
    case QEvent::FocusIn: {
        // Select all on focus by keyboard, by program or by a right click; a
        // left click puts the caret where it clicked, and coming back to the
        // window or from a menu leaves the selection as it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool leftClick =
            reason == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
        if (!leftClick && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            cb->selectAll();
        }
        break;
    }
    case QEvent::ContextMenu:
        cbContextPopup();
        break; // QLineEdit then opens its standard context menu
    default:
        break;
    }
    return false;
}

bool Tca::cbKeyPress(QKeyEvent *event)
{
    // Ctrl and Ctrl+Shift keys are shortcuts (copy, paste, select all), and
    // control characters (backspace, Enter, Tab, Esc) are editing keys: those
    // pass. Any other key that brings text passes only with digits.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return false;
    }
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).category() == QChar::Other_Control) {
        return false;
    }
    return !std::all_of(text.cbegin(), text.cend(), IsAsciiDigit);
}

void Tca::cbChange()
{
    // The validator has already kept only digits and put "0" in an emptied
    // entry; that "0" is selected so the next digit replaces it.
    if (cbFilter_->takeRefilled()) {
        cb->selectAll();
    }
}

void Tca::cbContextPopup()
{
    cb->clear(); // the entry's filter puts "0" back, and cbChange() selects it
}

void Tca::ccClick()
{
    const std::string digits = cb->text().toStdString();
    const QString nominal = QString::fromStdString(terbilang::FormatNominal(digits));
    const QString words =
        QString::fromStdString(terbilang::SpellDigits(terbilang::PrepareDigits(digits)));
    setChCaption(BuildResultText(nominal, words));
    QCoreApplication::processEvents(); // paint the new result now
    if (cd->isChecked()) {
        ReadAloud();
    }
}

void Tca::cgClick()
{
    QGuiApplication::clipboard()->setText(ClipboardText(chCaption_));
    QMessageBox box(QMessageBox::NoIcon, AppTitle, CopiedMessage, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("copiedMessage"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void Tca::cfClick()
{
    ReadAloud();
}

void Tca::cdClick()
{
    cf->setEnabled(!cd->isChecked()); // "Terbilang" reads by itself now
}

void Tca::ceClick()
{
    if (ce->isChecked()) {
        QMessageBox question(QMessageBox::Warning, ThreadedQuestionCaption,
                             DisplayedText(ThreadedQuestionText),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("threadedQuestion"));
        question.setDefaultButton(QMessageBox::Yes);
        // A No unticks the box, which runs this handler again, nested.
        ce->setChecked(question.exec() == QMessageBox::Yes);
    }
    SyncMode = !ce->isChecked();
}

void Tca::ReadAloud()
{
    ++readings_;
    const std::string words =
        terbilang::SpellDigits(terbilang::PrepareDigits(cb->text().toStdString()));
    // Each word of the words text once, in order.
    for (const std::string_view word : terbilang::SplitWords(words)) {
        const QString name = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
        if (SyncMode) {
            PlayWordSync(name);
        } else {
            StartWordWorker(name);
        }
    }
    if (--readings_ == 0 && closeAfterReading_) {
        closeAfterReading_ = false;
        close();
    }
}

void Tca::PlayWordSync(const QString &word)
{
    SavedReadEnabled = cf->isEnabled();
    cf->setEnabled(false);
    cd->setEnabled(false);
    // The window keeps painting while the word plays; keyboard and mouse
    // input waits until the word has been heard, and is handled here.
    PlayWord(word);
    QCoreApplication::processEvents();
    cf->setEnabled(SavedReadEnabled);
    cd->setEnabled(true);
}

void Tca::closeEvent(QCloseEvent *event)
{
    // A reading in progress plays to its last word with the window shown;
    // the window closes after it.
    if (readings_ > 0) {
        closeAfterReading_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Tca::setChCaption(const QString &caption)
{
    chCaption_ = caption;
    ch->setText(DisplayedText(caption));
}
