#include "uutama/uutama.h"

#include "core/amount.h"
#include "core/terbilang.h"
#include "putarwav/putarwav.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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

// What the "Baca" button's tooltip adds to its hint: how to stop a reading.
const QString StopHint = QStringLiteral("(Esc untuk berhenti)");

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
// Room a button keeps around its caption: the frame and the margins of the
// styles Qt ships, at the window's font.
constexpr int ButtonPadding = 12;
// The right margin the row of buttons keeps to the window's edge.
constexpr int RowRightMargin = 8;
// The fewest lines of the result the window keeps room for (more scroll).
constexpr int MinimumResultLines = 3;
// The longest pasted text read as one amount; anything longer is filtered
// for its digits without being parsed.
constexpr qsizetype MaxAmountText = 256;
// How the note under a paste starts, and what it says for each thing left out.
const QString NoteLead = QStringLiteral("Tidak ikut dimasukkan: ");
const QString NoteMinus = QStringLiteral("tanda minus");
const QString NoteDecimals = QStringLiteral("desimal ,%1");
const QString NoteWord = QStringLiteral("kata \u201C%1\u201D");
const QString NoteBeyondLimit = QStringLiteral("%1 angka di luar batas 36 angka");

// Marks the result label for the accessibility factory.
const char *const ResultLabelProperty = "sebutangkaResult";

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

// What a pasted or dropped text puts into the entry.
struct PastedDigits
{
    QString digits;    // the digits to insert, within the room left
    QStringList notes; // what was left out, said to the user
};

// The number of ASCII digits in `text`; a plain loop over the UTF-16 code
// units, like EntryDigits().
qsizetype AsciiDigitCount(QStringView text)
{
    qsizetype count = 0;
    const char16_t *const end = text.utf16() + text.size();
    for (const char16_t *at = text.utf16(); at != end; ++at) {
        count += static_cast<unsigned>(*at - u'0') <= 9U ? 1 : 0;
    }
    return count;
}

// The digits of a paste that did not fit the entry are left out like the
// rest: said in the note, never silently.
void NoteDigitsBeyondRoom(PastedDigits &pasted, qsizetype allDigits)
{
    if (const qsizetype beyond = allDigits - pasted.digits.size(); beyond > 0) {
        pasted.notes << NoteBeyondLimit.arg(beyond);
    }
}

// A pasted text read as one Indonesian amount ("Rp 1.500.000,50", "-500",
// "1,5 juta"): its whole part, with the minus sign, a non-zero decimal part
// and a trailing word noted as left out. Any other text: its ASCII digits.
// At most `room` digits; the scan stops there, so a huge paste costs one
// pass over its start at most.
// ReadPaste("1,5 juta", 36) == {"1", {"desimal ,5", "kata “juta”"}}.
PastedDigits ReadPaste(const QString &text, qsizetype room)
{
    const QString trimmed = text.size() <= MaxAmountText ? text.trimmed() : QString();
    const bool onlyDigits = std::all_of(trimmed.cbegin(), trimmed.cend(), IsAsciiDigit);
    const auto digitsOnly = [&text, room] {
        PastedDigits pasted{EntryDigits(text, room), {}};
        NoteDigitsBeyondRoom(pasted, AsciiDigitCount(text));
        return pasted;
    };
    if (trimmed.isEmpty() || onlyDigits) {
        return digitsOnly();
    }
    // One word after the number ("juta", "rupiah") is set aside.
    QString number = trimmed;
    QString word;
    const qsizetype lastBlank = trimmed.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
    if (lastBlank > 0) {
        const QString tail = trimmed.mid(lastBlank + 1);
        if (std::all_of(tail.cbegin(), tail.cend(), [](QChar c) { return c.isLetter(); })) {
            word = tail;
            number = trimmed.left(lastBlank).trimmed();
        }
    }
    const QByteArray utf8 = number.toUtf8();
    const terbilang::AmountParse parse = terbilang::ParseAmount(
        std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!parse.ok()) {
        return digitsOnly();
    }
    const terbilang::Amount &amount = parse.amount;
    PastedDigits pasted{QString::fromStdString(amount.whole).left(room), {}};
    NoteDigitsBeyondRoom(pasted, static_cast<qsizetype>(amount.whole.size()));
    const QString decimals = QString::fromStdString(amount.decimals);
    const bool decimalsZero =
        std::all_of(decimals.cbegin(), decimals.cend(), [](QChar c) { return c == u'0'; });
    // The sign of zero ("-0", "-0,00") loses nothing.
    if (amount.negative && (amount.whole != "0" || !decimalsZero)) {
        pasted.notes << NoteMinus;
    }
    if (!decimalsZero) {
        pasted.notes << NoteDecimals.arg(decimals);
    }
    if (!word.isEmpty()) {
        pasted.notes << NoteWord.arg(word);
    }
    return pasted;
}

// The width a button or check box needs to show its caption whole at its font:
// a button's caption with the button's padding, a check box's box, spacing
// and caption (only the box when it has no caption).
int ShownWidth(const QWidget *w)
{
    if (const auto *button = qobject_cast<const QPushButton *>(w)) {
        return button->fontMetrics().horizontalAdvance(button->text()) + ButtonPadding;
    }
    const auto *box = qobject_cast<const QCheckBox *>(w);
    if (box == nullptr) {
        return w->width();
    }
    const QStyle *style = box->style();
    int width = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    if (!box->text().isEmpty()) {
        width += style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                 box->fontMetrics().horizontalAdvance(box->text());
    }
    return width;
}

// The result label as a screen reader sees it: a static text named "Hasil"
// whose text (and description) is the whole result, readable through the
// text interface, so a reader can speak or browse it.
class ResultAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ResultAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description || t == QAccessible::Value) {
            return result();
        }
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface: the result, without selection or caret.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return result().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(result().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

private:
    QString result() const { return static_cast<QLabel *>(widget())->text(); }
};

// Accessible interfaces of the window's own: the window is a frame (a plain
// top-level QWidget would be a "filler"), and the result label carries its
// text. Everything else keeps Qt's interfaces.
QAccessibleInterface *WindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Tca") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    }
    if (className == QLatin1String("QLabel") && object->property(ResultLabelProperty).toBool()) {
        return new ResultAccessible(static_cast<QLabel *>(object));
    }
    return nullptr;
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
    // A plain loop over the UTF-16 code units: a 50 MB paste of letters is
    // scanned in one pass of cheap comparisons.
    const char16_t *at = text.utf16();
    const char16_t *const end = at + text.size();
    for (; at != end; ++at) {
        if (static_cast<unsigned>(*at - u'0') <= 9U) {
            digits += QChar(*at);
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
      ce(new QCheckBox(this)), ch(new QLabel), chArea_(new QScrollArea(this)), cbNote_(new QLabel),
      cbFilter_(new DigitValidator(cb)), relay_(new QObject(this))
{
    // Before any accessible interface of the window exists.
    static const bool factoryInstalled = (QAccessible::installFactory(&WindowAccessible), true);
    Q_UNUSED(factoryInstalled);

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
         QStringLiteral("Bacakan terbilang dari angka yang dimasukkan\n") + StopHint},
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

    // Marked first: setting its name already makes Qt look up (and keep)
    // the label's accessible interface.
    ch->setProperty(ResultLabelProperty, true);
    ch->setObjectName(QStringLiteral("ch"));
    ch->setAccessibleName(QStringLiteral("Hasil"));
    ch->setTextFormat(Qt::PlainText);
    ch->setWordWrap(true);
    ch->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setChCaption(InitialCaption);

    // The label's scroll area: frameless and transparent, so it looks like
    // the bare label until a result is taller than the screen allows.
    chArea_->setObjectName(QStringLiteral("chArea"));
    chArea_->setFrameShape(QFrame::NoFrame);
    chArea_->setWidgetResizable(true);
    chArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chArea_->setFocusPolicy(Qt::NoFocus); // the label takes no focus
    chArea_->viewport()->setAutoFillBackground(false);
    // Above the result, while it applies: what a paste left out.
    cbNote_->setObjectName(QStringLiteral("cbNote"));
    cbNote_->setTextFormat(Qt::PlainText);
    cbNote_->setWordWrap(true);
    cbNote_->setForegroundRole(QPalette::Link);
    cbNote_->hide();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("chContent"));
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(cbNote_);
    stack->addWidget(ch, 1);
    chArea_->setWidget(content);

    // Layout: absolute places at 96 dpi, the entry and the label follow the
    // window's size in resizeEvent().
    minimumClient_ = placeFixedControls();
    setMinimumSize(minimumClient_);
    setTabOrder(cb, cc);
    setTabOrder(cc, cf);
    setTabOrder(cf, cd);
    setTabOrder(cd, cg);
    setTabOrder(cg, ce);
    resize(ClientSize.expandedTo(minimumClient_));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    setWindowTitle(AppTitle);

    // The handlers are reached through `relay_`, a plain object: a control
    // connected straight to the window would tell screen readers that it
    // "controls" the whole window.
    connect(cb, &QLineEdit::textChanged, relay_, [this] { cbChange(); });
    connect(cb, &QLineEdit::returnPressed, relay_, [this] { ccClick(); });
    connect(cc, &QPushButton::clicked, relay_, [this] { ccClick(); });
    connect(cf, &QPushButton::clicked, relay_, [this] { cfClick(); });
    // The boxes' handlers run on every change of their state, by the user or
    // by the program, as ceClick() relies on when a No unticks its box.
    connect(cd, &QCheckBox::toggled, relay_, [this] { cdClick(); });
    connect(cg, &QPushButton::clicked, relay_, [this] { cgClick(); });
    connect(ce, &QCheckBox::toggled, relay_, [this] { ceClick(); });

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

QSize Tca::placeFixedControls()
{
    // Left to right; a control whose text needs more than its designed width
    // is widened, and the controls right of it move along only as far as
    // they would otherwise overlap it.
    std::vector<std::pair<QWidget *, QRect>> row;
    for (const Place &place : FixedPlaces) {
        auto *w = findChild<QWidget *>(QLatin1String(place.name));
        row.emplace_back(w,
                         QRect(place.rect.x(), place.rect.y(),
                               std::max(place.rect.width(), ShownWidth(w)), place.rect.height()));
    }
    std::sort(row.begin(), row.end(),
              [](const auto &a, const auto &b) { return a.second.x() < b.second.x(); });
    int right = 0; // right edge of what the previous controls show
    for (auto &[w, rect] : row) {
        rect.moveLeft(std::max(rect.x(), right));
        w->setGeometry(rect);
        // A check box shows only its box and caption; the rest of its
        // designed width may lie under the next control.
        right = rect.x() + (qobject_cast<QCheckBox *>(w) ? ShownWidth(w) : rect.width());
    }
    const int rowRight = row.back().second.right() + 1;
    const int resultMinimum = ch->fontMetrics().lineSpacing() * MinimumResultLines;
    return QSize(std::max(ClientSize.width(), rowRight + RowRightMargin),
                 LabelPlace.y() + resultMinimum + (ClientSize.height() - LabelPlace.bottom() - 1));
}

void Tca::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int growX = width() - ClientSize.width();
    const int growY = height() - ClientSize.height();
    cb->setGeometry(EntryPlace.x(), EntryPlace.y(), std::max(0, EntryPlace.width() + growX),
                    EntryPlace.height());
    chArea_->setGeometry(LabelPlace.x(), LabelPlace.y(), std::max(0, LabelPlace.width() + growX),
                         std::max(0, LabelPlace.height() + growY));
    if (height() != requestedHeight_) {
        // The user (or the window manager) chose this size: it is the one
        // to come back to.
        roomGiven_ = 0;
        requestedHeight_ = -1;
    }
}

void Tca::fitResult()
{
    const int base = height() - roomGiven_;
    const int areaAtBase = chArea_->height() - roomGiven_;
    const int needed = chArea_->widget()->heightForWidth(chArea_->width());
    int target = base + std::max(0, needed - areaAtBase);
    if (const QScreen *s = screen()) {
        const QRect available = s->availableGeometry();
        const int frame = frameGeometry().height() - height();
        target = std::min(target, available.height() - frame);
    }
    target = std::max(target, minimumHeight());
    roomGiven_ = std::max(0, target - base);
    // The window system may apply the size later; resizeEvent() knows it as
    // this one by its height.
    requestedHeight_ = target;
    if (target != height()) {
        resize(width(), target);
    }
    // Keep the grown window on the screen: move it up as far as needed.
    if (const QScreen *s = screen()) {
        const QRect available = s->availableGeometry();
        const int bottom = frameGeometry().top() + (frameGeometry().height() - height()) + target;
        if (bottom > available.bottom()) {
            move(x(), std::max(available.top(), y() - (bottom - available.bottom())));
        }
    }
}

void Tca::keyPressEvent(QKeyEvent *event)
{
    // Esc stops reading: a synchronous reading after the word that plays, a
    // threaded one at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (readings_ > 0) {
            stopReading_ = true;
        }
        if (LiveWordWorkers() > 0) {
            StopAllWordSounds();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Tca::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != cb) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            // Ctrl+Shift+Insert pastes the X11 selection, as QLineEdit does.
            const bool selection = key->key() == Qt::Key_Insert &&
                                   key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                   QGuiApplication::clipboard()->supportsSelection();
            pasteIntoEntry(QGuiApplication::clipboard()->text(selection ? QClipboard::Selection
                                                                        : QClipboard::Clipboard));
            return true;
        }
        return cbKeyPress(key);
    }
    case QEvent::MouseButtonRelease: {
        // A middle click pastes the X11 selection where the press put the caret.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            cb->deselect();
            pasteIntoEntry(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        // Text dragged from elsewhere enters at the drop point; the entry's
        // own digits dragged within it are QLineEdit's to move.
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->source() == cb || !drop->mimeData()->hasText()) {
            break;
        }
        cb->setCursorPosition(cb->cursorPositionAt(drop->position().toPoint()));
        pasteIntoEntry(drop->mimeData()->text());
        drop->acceptProposedAction();
        return true;
    }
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
        openEntryMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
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

void Tca::pasteIntoEntry(const QString &text)
{
    const qsizetype kept = cb->text().size() - cb->selectedText().size();
    const PastedDigits pasted = ReadPaste(text, std::max<qsizetype>(0, MaxDigits - kept));
    const QString &digits = pasted.digits;
    if (!digits.isEmpty() || cb->hasSelectedText()) {
        insertAsOneStep(digits);
    }
    if (!pasted.notes.isEmpty()) {
        cbNote_->setText(NoteLead + pasted.notes.join(QStringLiteral(", ")) + u'.');
        cbNote_->show();
        fitResult();
    }
}

void Tca::insertAsOneStep(const QString &digits)
{
    // QLineEdit starts a new undo step where the caret moves; a step also
    // ends where the selection is removed. Moving the caret away and back
    // marks both ends of this edit, so Undo takes back exactly this edit.
    const auto markStep = [this] {
        const int at = cb->cursorPosition();
        cb->setCursorPosition(at > 0 ? at - 1 : at + 1);
        cb->setCursorPosition(at);
    };
    if (!cb->hasSelectedText()) {
        markStep();
    }
    // What enters is digits within the room left, so the entry's filter lets
    // it through unchanged and keeps the undo history; an entry that would
    // be left empty gets its "0" here, selected, as the filter would.
    const bool emptied = digits.isEmpty() && cb->selectedText().size() == cb->text().size();
    cb->insert(emptied ? QStringLiteral("0") : digits);
    markStep();
    if (emptied) {
        cb->selectAll();
    }
}

void Tca::openEntryMenu(const QPoint &globalPos)
{
    // QLineEdit's own menu, with Paste filtered like the paste keys.
    QMenu *menu = cb->createStandardContextMenu();
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            disconnect(action, &QAction::triggered, cb, nullptr);
            connect(action, &QAction::triggered, relay_,
                    [this] { pasteIntoEntry(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("cbMenu"));
    menu->popup(globalPos);
}

void Tca::cbChange()
{
    // A note about a paste holds until the next change of the entry.
    if (cbNote_->isVisible()) {
        cbNote_->hide();
        cbNote_->clear();
        fitResult();
    }
    // The validator has already kept only digits and put "0" in an emptied
    // entry; that "0" is selected so the next digit replaces it.
    if (cbFilter_->takeRefilled()) {
        cb->selectAll();
    }
}

void Tca::cbContextPopup()
{
    // Empties the entry to its "0", selected, as one undo step that Undo
    // takes back.
    if (cb->text() != QLatin1String("0")) {
        cb->selectAll();
        insertAsOneStep(QStringLiteral("0"));
    }
    cb->selectAll();
}

void Tca::ccClick()
{
    const std::string digits = cb->text().toStdString();
    const QString nominal = QString::fromStdString(terbilang::FormatNominal(digits));
    const QString words =
        QString::fromStdString(terbilang::SpellDigits(terbilang::PrepareDigits(digits)));
    setChCaption(BuildResultText(nominal, words));
    fitResult();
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

// What the note above the result says once when a reading was not heard.
const QString SilenceNotes[] = {
    QString(),
    QStringLiteral("Server suara tidak menjawab; bacaan tidak terdengar."),
    QStringLiteral("Pustaka suara (libpulse) tidak dapat dimuat; bacaan tidak terdengar."),
};

void Tca::ReadAloud()
{
    ++readings_;
    const std::string words =
        terbilang::SpellDigits(terbilang::PrepareDigits(cb->text().toStdString()));
    // A server that does not answer one word is asked only briefly for the
    // next ones, and the note says so once, after the reading.
    WordReading reading;
    // Each word of the words text once, in order, until Esc asks to stop.
    for (const std::string_view word : terbilang::SplitWords(words)) {
        const QString name = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
        if (SyncMode) {
            PlayWordSync(name);
        } else {
            StartWordWorker(name);
        }
        if (stopReading_) {
            break;
        }
    }
    if (reading.silence() != ReadingSilence::None) {
        cbNote_->setText(SilenceNotes[static_cast<int>(reading.silence())]);
        cbNote_->show();
        fitResult();
    }
    if (--readings_ == 0) {
        stopReading_ = false;
        if (closeAfterReading_) {
            closeAfterReading_ = false;
            close();
        }
    }
}

void Tca::PlayWordSync(const QString &word)
{
    SavedReadEnabled = cf->isEnabled();
    // Disabling the focused control would pass the focus on to the next one
    // ("Salin", where a Space meant for "Baca" would copy): the window holds
    // it meanwhile, and gives it back after the word.
    QWidget *focused = QApplication::focusWidget();
    const bool holdFocus = focused == cf || focused == cd;
    if (holdFocus) {
        setFocus(Qt::OtherFocusReason);
    }
    cf->setEnabled(false);
    cd->setEnabled(false);
    // The window keeps painting while the word plays; keyboard and mouse
    // input waits until the word has been heard, and is handled here.
    PlayWord(word);
    QCoreApplication::processEvents();
    cf->setEnabled(SavedReadEnabled);
    cd->setEnabled(true);
    if (holdFocus && QApplication::focusWidget() == this && focused->isEnabled()) {
        focused->setFocus(Qt::OtherFocusReason);
    }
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
    const QString before = ch->text();
    const QString shown = DisplayedText(caption);
    ch->setText(shown);
    // Tell screen readers: the label keeps its name "Hasil", so Qt sends no
    // name change of its own; its text and description are the result.
    if (before != shown) {
        QAccessibleTextUpdateEvent update(ch, 0, before, shown);
        QAccessible::updateAccessibility(&update);
        QAccessibleEvent description(ch, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&description);
    }
}
