// The main window built: its controls created, captioned, placed, ordered
// and connected; the layout as the window's size and result change.
#include "uutama/uutama.h"

#include "putarwav/putarwav.h"
#include "uutama/accessibility.h"
#include "uutama/entryfilter.h"
#include "uutama/optionsettings.h"
#include "uutama/qtext.h"
#include "windowrules/amountoptions.h"
#include "windowrules/entryrules.h"
#include "windowrules/layout.h"
#include "windowrules/resultcaption.h"
#include "windowrules/windowtexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

Tca *ca = nullptr;

namespace {

using uutama::ToQRect;
using uutama::ToQSize;
using uutama::ToQString;
using uutama::ToSize;
using uutama::ToText;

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

// Font of the result: as heavy as the entry's digits, so the words read as
// easily as the number typed; the window's faces, bold, 20 pixels.
QFont ResultFont()
{
    QFont font = WindowFont();
    font.setPixelSize(20);
    font.setBold(true);
    return font;
}

// The width a button or check box needs to show its caption whole at its font:
// a button's caption with the button's padding, a check box's box, spacing
// and caption (only the box when it has no caption).
int ShownWidth(const QWidget *w)
{
    if (const auto *button = qobject_cast<const QPushButton *>(w)) {
        // The caption as shown: its mnemonic's "&" is an underline.
        return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) +
               windowrules::ButtonPadding;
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

// Room kept beside the widest word: the label's layout places glyphs at
// fractional positions that the font's integer advances round away.
constexpr int UnbreakableSlack = 2;

// The width of the widest piece of `text` that a word-wrapping label cannot
// break: its widest word (a nominal "1.234.567" is one word; a zero-width
// space is a place to break).
int WidestUnbreakable(const QString &text, const QFontMetrics &metrics)
{
    int widest = 0;
    for (const windowrules::TextView piece : windowrules::UnbreakablePieces(ToText(text))) {
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(piece)));
    }
    return widest;
}

} // namespace

Tca::Tca(QWidget *parent)
    : QWidget(parent), cb(new QLineEdit(this)), cc(createButton("cc")), cf(createButton("cf")),
      cd(createCheckBox("cd")), cg(createButton("cg")), ce(createCheckBox("ce")), ch(new QLabel),
      ci(new QToolButton(this)), chArea_(new QScrollArea(this)), cbNote_(new QLabel),
      cbFilter_(new uutama::DigitValidator(cb)), cbKeys_(new uutama::EntryEvents(cb)),
      relay_(new uutama::ControlRelay(this)), announcer_(new uutama::Announcer(this))
{
    // Before any accessible interface of the window exists.
    uutama::InstallWindowAccessibility();
    setObjectName(QStringLiteral("ca"));
    setFont(WindowFont());
    setWindowTitle(ToQString(windowrules::AppTitle));
    captionRow();
    setUpEntry();
    setUpResult();
    setUpOptions();
    placeControls();
    orderTabs();
    connectControls();
    startWithZero();
    FormCreate();
}

Tca::~Tca() = default;

void Tca::FormCreate()
{
    reading_.SyncMode = true; // matches the unticked "Threaded (async)" box
}

QPushButton *Tca::createButton(const char *name)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    // Enter presses the focused button, as on the desktops the program came from.
    button->setAutoDefault(true);
    return button;
}

QCheckBox *Tca::createCheckBox(const char *name)
{
    auto *box = new QCheckBox(this);
    box->setObjectName(QLatin1String(name));
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

void Tca::captionRow()
{
    // Once the window's accessible interfaces are installed: a caption or a
    // name set may make a screen reader ask for the control's interface.
    for (const windowrules::ControlText &text : windowrules::RowControls) {
        auto *control = findChild<QAbstractButton *>(QLatin1String(text.name));
        control->setText(ToQString(text.caption));
        control->setAccessibleName(ToQString(text.accessibleName));
        control->setToolTip(ToQString(text.hint));
    }
}

void Tca::setUpEntry()
{
    // Digits only, filtered as they arrive. The validator does the cutting
    // to 36 digits after filtering, so QLineEdit's own length limit stays out
    // of the way of a long pasted nominal.
    cb->setObjectName(QLatin1String(windowrules::EntryName));
    cb->setFont(EntryFont());
    cb->setMaxLength(std::numeric_limits<int>::max());
    cb->setValidator(cbFilter_);
    cb->setInputMethodHints(Qt::ImhDigitsOnly);
    cb->setToolTip(ToQString(windowrules::EntryHint));
    uutama::MarkEntry(cb);
    cb->setAccessibleName(ToQString(windowrules::EntryAccessibleName));
    // Locked during a synchronous word (eventFilter()).
    cf->installEventFilter(this);
    cd->installEventFilter(this);
}

void Tca::setUpResult()
{
    uutama::MarkResultLabel(ch);
    ch->setObjectName(QLatin1String(windowrules::ResultName));
    ch->setAccessibleName(ToQString(windowrules::ResultAccessibleName));
    ch->setTextFormat(Qt::PlainText);
    ch->setFont(ResultFont());
    // Selectable with the mouse, copied with Ctrl+C; no English menu.
    ch->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ch->setContextMenuPolicy(Qt::NoContextMenu);
    ch->setWordWrap(true);
    ch->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setChCaption(ToQString(windowrules::InitialResultText()));

    // The label's scroll area: frameless and transparent, so it looks like
    // the bare label until a result is taller than the screen allows.
    chArea_->setObjectName(QStringLiteral("chArea"));
    chArea_->setFrameShape(QFrame::NoFrame);
    chArea_->setWidgetResizable(true);
    chArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chArea_->setFocusPolicy(Qt::NoFocus); // the label takes no focus
    chArea_->viewport()->setAutoFillBackground(false);
    // Above the result, while it applies: what a paste left out.
    cbNote_->setObjectName(QLatin1String(windowrules::NoteName));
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
}

void Tca::setUpOptions()
{
    // In the result's top right corner; the note keeps clear of it.
    ci->setObjectName(QLatin1String(windowrules::OptionsMenuName));
    ci->setText(ToQString(windowrules::OptionsMenuCaption));
    ci->setAccessibleName(ToQString(windowrules::OptionsMenuAccessibleName));
    ci->setToolTip(ToQString(windowrules::OptionsMenuHint));
    ci->setPopupMode(QToolButton::InstantPopup);
    ci->setFocusPolicy(Qt::StrongFocus);
    ci->setCursor(Qt::PointingHandCursor);
    ci->setMenu(optionsMenu());
    ci->resize(ci->sizeHint());
    cbNote_->setContentsMargins(0, 0, ci->width(), 0);
}

void Tca::placeControls()
{
    // Absolute places at 96 dpi; the entry and the label follow the window's
    // size in resizeEvent().
    minimumClient_ = placeFixedControls();
    setMinimumSize(minimumClient_);
    resize(ToQSize(windowrules::ClientSize).expandedTo(minimumClient_));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Tca::orderTabs()
{
    // Tab follows the visual order: the entry, then the row left to right,
    // then "Pilihan".
    QWidget *previous = cb;
    for (const windowrules::ControlText &control : windowrules::RowControls) {
        auto *next = findChild<QWidget *>(QLatin1String(control.name));
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, ci);
}

void Tca::connectControls()
{
    // The handlers are reached through `relay_`, so that no control claims
    // to control the whole window.
    connect(cb, &QLineEdit::textChanged, relay_, [this] { cbChange(); });
    // A digit typed into a full entry is refused with a sign: a beep and the
    // note, once the keystroke has been handled.
    connect(
        cbFilter_, &uutama::DigitValidator::digitsRefused, relay_,
        [this](qsizetype count) {
            QApplication::beep();
            showCbNote(ToQString(windowrules::RefusedDigitsNote(count)));
        },
        Qt::QueuedConnection);
    connect(cbKeys_, &uutama::EntryEvents::pasted, relay_,
            [this](const QString &text) { pasteIntoEntry(text); });
    connect(cbKeys_, &uutama::EntryEvents::menuRequested, relay_, [this](const QPoint &globalPos) {
        cbContextPopup();
        openEntryMenu(globalPos);
    });
    connect(cb, &QLineEdit::returnPressed, relay_, [this] { ccClick(); });
    connect(cc, &QPushButton::clicked, relay_, [this] { ccClick(); });
    connect(cf, &QPushButton::clicked, relay_, [this] { cfClick(); });
    // The boxes' handlers run on every change of their state, by the user or
    // by the program, as ceClick() relies on when a No unticks its box.
    connect(cd, &QCheckBox::toggled, relay_, [this] { cdClick(); });
    connect(cg, &QPushButton::clicked, relay_, [this] { cgClick(); });
    connect(ce, &QCheckBox::toggled, relay_, [this] { ceClick(); });
}

void Tca::startWithZero()
{
    // The first digit typed replaces the "0".
    cb->setText(ToQString(windowrules::EmptyEntryText));
    setOptions(uutama::LoadOptions());
    cb->selectAll();
    cb->setFocus(Qt::OtherFocusReason);
}

QSize Tca::placeFixedControls()
{
    QVector<QWidget *> widgets;
    std::vector<windowrules::RowControl> row;
    for (const windowrules::Place &place : windowrules::FixedPlaces) {
        auto *w = findChild<QWidget *>(QLatin1String(place.name));
        widgets << w;
        row.push_back({place.rect, ShownWidth(w), qobject_cast<QCheckBox *>(w) != nullptr});
    }
    const std::vector<windowrules::Rect> places = windowrules::RowPlaces(row);
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        widgets[i]->setGeometry(ToQRect(places[static_cast<std::size_t>(i)]));
    }
    return ToQSize(windowrules::MinimumClientSize(places, ch->fontMetrics().lineSpacing()));
}

void Tca::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    cb->setGeometry(ToQRect(windowrules::EntryGeometry(ToSize(size()))));
    chArea_->setGeometry(ToQRect(windowrules::ResultGeometry(ToSize(size()))));
    ci->setGeometry(ToQRect(windowrules::OptionsGeometry(ToSize(size()), ToSize(ci->size()))));
    ci->raise();
    if (size() != requestedSize_) {
        // The user (or the window manager) chose this size: it is the one
        // to come back to.
        roomGiven_ = QSize(0, 0);
        requestedSize_ = QSize(-1, -1);
    }
}

QSize Tca::availableClient() const
{
    const QScreen *s = screen();
    if (s == nullptr) {
        return QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    }
    return s->availableGeometry().size() - (frameGeometry().size() - size());
}

int Tca::resultWidthNeeded(const QString &shown) const
{
    return WidestUnbreakable(shown, ch->fontMetrics()) + 2 * chArea_->frameWidth() +
           UnbreakableSlack;
}

void Tca::fitResult()
{
    const QSize most = availableClient();
    const int areaFrame = 2 * chArea_->frameWidth();
    // Wide enough for the result's widest word (the nominal), then tall
    // enough for all its lines at that width.
    const windowrules::ResultFit wide =
        windowrules::FitResult(width(), roomGiven_.width(), chArea_->width(),
                               resultWidthNeeded(ch->text()), minimumWidth(), most.width());
    const int areaWidth = chArea_->width() + (wide.height - width());
    const int needed = chArea_->widget()->heightForWidth(areaWidth - areaFrame) + areaFrame;
    const windowrules::ResultFit tall = windowrules::FitResult(
        height(), roomGiven_.height(), chArea_->height(), needed, minimumHeight(), most.height());
    roomGiven_ = QSize(wide.roomGiven, tall.roomGiven);
    // The window system may apply the size later; resizeEvent() knows it as
    // this one by its size.
    requestedSize_ = QSize(wide.height, tall.height);
    if (requestedSize_ != size()) {
        resize(requestedSize_);
    }
    // Keep the grown window on the screen: move it up and left as far as
    // needed.
    if (const QScreen *s = screen()) {
        const QRect available = s->availableGeometry();
        const QSize frame = frameGeometry().size() - size();
        const QPoint end = frameGeometry().topLeft() + QPoint(frame.width(), frame.height()) +
                           QPoint(requestedSize_.width(), requestedSize_.height());
        const int left =
            windowrules::TopOnScreen(x(), end.x(), available.left(), available.right());
        const int top = windowrules::TopOnScreen(y(), end.y(), available.top(), available.bottom());
        if (left != x() || top != y()) {
            move(left, top);
        }
    }
}

void Tca::setChCaption(const QString &caption)
{
    chCaption_ = caption;
    const QString before = ToQString(windowrules::ShownWithoutBreaks(ToText(ch->text())));
    const QString shown = ToQString(windowrules::DisplayedText(ToText(caption)));
    // A nominal wider than the screen allows wraps at its dots.
    const int most = windowrules::ResultGeometry(ToSize(availableClient())).width;
    ch->setText(resultWidthNeeded(shown) > most
                    ? ToQString(windowrules::BreakableAtDots(ToText(shown)))
                    : shown);
    if (before != shown) {
        uutama::AnnounceResultChange(ch, before, shown);
    }
    // Spoken as it appears, wherever the focus is; again for the same result.
    announcer_->say(shown);
}
