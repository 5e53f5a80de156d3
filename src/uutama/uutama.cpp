// The main window: its controls built, placed and connected, and what each
// of them does, by the window's rules.
#include "uutama/uutama.h"

#include "putarwav/putarwav.h"
#include "uutama/accessibility.h"
#include "uutama/entryfilter.h"
#include "uutama/qtext.h"
#include "windowrules/amountoptions.h"
#include "windowrules/entryrules.h"
#include "windowrules/layout.h"
#include "windowrules/resultcaption.h"
#include "windowrules/windowtexts.h"

#include <QAbstractEventDispatcher>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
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

// The settings that keep the options for amounts.
QSettings OptionsSettings()
{
    return QSettings(QLatin1String(windowrules::SettingsOrganization),
                     QLatin1String(windowrules::SettingsApplication));
}

// The options kept in the user's settings.
terbilang::SpellOptions LoadOptions()
{
    const QSettings settings = OptionsSettings();
    return windowrules::OptionsFromSettings([&settings](const char *key) {
        const QVariant value = settings.value(QLatin1String(key));
        return value.isValid() ? std::optional<std::string>(value.toString().toStdString())
                               : std::nullopt;
    });
}

// Keeps `options` in the user's settings.
void SaveOptions(const terbilang::SpellOptions &options)
{
    QSettings settings = OptionsSettings();
    for (const windowrules::OptionSetting &setting : windowrules::OptionSettings(options)) {
        settings.setValue(QLatin1String(setting.key), QString::fromStdString(setting.value));
    }
}

// Handles the input held back while a word played. The X11 connection keeps
// keys and clicks held back by ExcludeUserInputEvents in a queue of its own,
// which Qt's glib event loop dispatches only once the connection is woken
// again (by the next event from the X server); the wake-up makes this
// processEvents() deliver them now, between two words.
void HandleHeldInput()
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp();
    }
    QCoreApplication::processEvents();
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
    setOptions(LoadOptions());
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

void Tca::keyPressEvent(QKeyEvent *event)
{
    // Esc stops reading: a synchronous reading after the word that plays, a
    // threaded one at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reading_.escape();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tca::pasteIntoEntry(const QString &text)
{
    const windowrules::PastePlan plan =
        windowrules::PlanPaste(ToText(cb->text()), cb->hasSelectedText() ? cb->selectionStart() : 0,
                               cb->selectedText().size(), ToText(text), options_);
    // An amount with sen is a whole amount: it takes the entry's place.
    if (plan.replaceWhole) {
        cb->selectAll();
    }
    // A paste with no digits to put in changes nothing; digits the entry's
    // filter refused whole (beyond the sen's two) are said, never silently
    // lost.
    bool refused = false;
    if (!plan.pasted.digits.empty()) {
        const QString digits = ToQString(plan.pasted.digits);
        const QString before = cb->text();
        const bool same = cb->selectedText() == digits;
        uutama::InsertAsOneStep(cb, digits);
        refused = !same && cb->text() == before;
        if (refused) {
            QApplication::beep();
        }
    }
    const windowrules::PasteOutcome outcome =
        windowrules::PasteAnnouncement(plan.pasted, refused, ToText(cb->text()));
    showCbNote(ToQString(outcome.note), ToQString(outcome.said));
}

void Tca::showCbNote(const QString &note, const QString &said)
{
    if (!note.isEmpty()) {
        cbNote_->setText(note);
        cbNote_->show();
        fitResult();
    }
    if (!said.isEmpty()) {
        announcer_->say(said);
    }
}

void Tca::hideCbNote()
{
    if (cbNote_->isVisible()) {
        cbNote_->hide();
        cbNote_->clear();
        fitResult();
    }
}

void Tca::openEntryMenu(const QPoint &globalPos)
{
    uutama::EntryMenu(cb, relay_, [this] {
        pasteIntoEntry(QGuiApplication::clipboard()->text());
    })->popup(globalPos);
}

QMenu *Tca::optionsMenu()
{
    using Item = windowrules::OptionToggle::Item;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ciMenu"));
    const auto checkItem = [this](QMenu *in, const windowrules::OptionItem &item, Item which) {
        QAction *action = in->addAction(ToQString(item.caption));
        action->setObjectName(QLatin1String(item.name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, relay_, [this, which](bool checked) {
            chooseOption({which, checked});
        });
    };
    checkItem(menu, windowrules::RupiahItem, Item::Rupiah);
    checkItem(menu, windowrules::StandardSpellingItem, Item::StandardSpelling);
    QMenu *letterCase = menu->addMenu(ToQString(windowrules::LetterCaseMenu.caption));
    letterCase->setObjectName(QLatin1String(windowrules::LetterCaseMenu.name));
    auto *cases = new QActionGroup(letterCase);
    for (const windowrules::LetterCaseChoice &choice : windowrules::LetterCases) {
        QAction *action = letterCase->addAction(ToQString(choice.caption));
        action->setObjectName(QStringLiteral("letterCase-") + QLatin1String(choice.setting));
        action->setCheckable(true);
        cases->addAction(action);
        connect(action, &QAction::triggered, relay_, [this, value = choice.letterCase] {
            chooseOption({Item::LetterCase, false, value});
        });
    }
    return menu;
}

void Tca::chooseOption(const windowrules::OptionToggle &toggle)
{
    const terbilang::SpellOptions options = windowrules::Toggled(options_, toggle);
    setOptions(options);
    SaveOptions(options);
    // The shown result follows at once, and the entry has the focus back for
    // the next number.
    showResult();
    cb->setFocus(Qt::OtherFocusReason);
}

void Tca::setOptions(const terbilang::SpellOptions &options)
{
    options_ = options;
    const int senDigits = windowrules::SenDigits(options);
    if (senDigits == 0 && cb->text().contains(u',')) {
        // Without rupiah the entry is digits only: its sen go.
        cbFilter_->setSenDigits(0);
        cb->setText(ToQString(windowrules::WithoutSen(ToText(cb->text()))));
    }
    cbFilter_->setSenDigits(senDigits);
    cbKeys_->setCommaAllowed(senDigits > 0);
    cb->setInputMethodHints(senDigits > 0 ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    const QMenu *menu = ci->menu();
    menu->findChild<QAction *>(QLatin1String(windowrules::RupiahItem.name))
        ->setChecked(options.rupiah);
    menu->findChild<QAction *>(QLatin1String(windowrules::StandardSpellingItem.name))
        ->setChecked(options.standardSpelling);
    for (const windowrules::LetterCaseChoice &choice : windowrules::LetterCases) {
        menu->findChild<QAction *>(QStringLiteral("letterCase-") + QLatin1String(choice.setting))
            ->setChecked(choice.letterCase == options.letterCase);
    }
}

void Tca::cbChange()
{
    // A note about a paste holds until the next change of the entry.
    hideCbNote();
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
    const QString zero = ToQString(windowrules::EmptyEntryText);
    if (cb->text() != zero) {
        cb->selectAll();
        uutama::InsertAsOneStep(cb, zero);
    }
    cb->selectAll();
}

void Tca::showResult()
{
    setChCaption(ToQString(windowrules::ResultCaptionOfEntry(ToText(cb->text()), options_)));
    fitResult();
}

void Tca::ccClick()
{
    showResult();
    QCoreApplication::processEvents(); // paint the new result now
    if (cd->isChecked()) {
        ReadAloud();
    }
}

void Tca::cgClick()
{
    QGuiApplication::clipboard()->setText(
        ToQString(windowrules::ClipboardText(ToText(chCaption_))));
    QMessageBox box(QMessageBox::NoIcon, ToQString(windowrules::AppTitle),
                    ToQString(windowrules::CopiedMessage), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("copiedMessage"));
    box.setDefaultButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(ToQString(windowrules::CopiedOk));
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
        QMessageBox question(
            QMessageBox::Warning, ToQString(windowrules::ThreadedQuestionCaption),
            ToQString(windowrules::DisplayedText(windowrules::ThreadedQuestionText)),
            QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("threadedQuestion"));
        question.setDefaultButton(QMessageBox::Yes);
        question.button(QMessageBox::Yes)->setText(ToQString(windowrules::QuestionYes));
        question.button(QMessageBox::No)->setText(ToQString(windowrules::QuestionNo));
        // A No unticks the box, which runs this handler again, nested.
        ce->setChecked(question.exec() == QMessageBox::Yes);
    }
    reading_.setThreaded(ce->isChecked());
}

void Tca::ReadAloud()
{
    reading_.read(windowrules::SpokenWordsOfEntry(ToText(cb->text()), options_));
}

void Tca::playWordSync(const std::string &word)
{
    // The window keeps painting while the word plays; keyboard and mouse
    // input waits until the word has been heard, and is handled here.
    putarwav::PlayWord(QString::fromStdString(word));
    HandleHeldInput();
}

void Tca::startWordWorker(const std::string &word)
{
    putarwav::StartWordWorker(QString::fromStdString(word));
}

bool Tca::wordWorkersLive()
{
    return putarwav::LiveWordWorkers() > 0;
}

void Tca::stopAllWordSounds()
{
    putarwav::StopAllWordSounds();
}

void Tca::readingBegun()
{
    // A server that does not answer one word is asked only briefly for the
    // next ones of this reading.
    wordReadings_.push_back(std::make_unique<putarwav::WordReading>());
}

windowrules::ReadingSilence Tca::readingEnded()
{
    static constexpr struct
    {
        putarwav::ReadingSilence heard;
        windowrules::ReadingSilence said;
    } Silences[] = {
        {putarwav::ReadingSilence::None, windowrules::ReadingSilence::None},
        {putarwav::ReadingSilence::NoServer, windowrules::ReadingSilence::NoServer},
        {putarwav::ReadingSilence::NoLibrary, windowrules::ReadingSilence::NoLibrary},
    };
    const putarwav::ReadingSilence heard = wordReadings_.back()->silence();
    wordReadings_.pop_back();
    for (const auto &row : Silences) {
        if (row.heard == heard) {
            return row.said;
        }
    }
    return windowrules::ReadingSilence::None;
}

bool Tca::readButtonEnabled()
{
    return cf->isEnabled();
}

windowrules::Text Tca::shownNote()
{
    return cbNote_->isVisible() ? windowrules::Text(ToText(cbNote_->text())) : windowrules::Text();
}

void Tca::showNote(const windowrules::Text &note)
{
    showCbNote(ToQString(note));
}

void Tca::hideNote()
{
    hideCbNote();
}

void Tca::closeWindow()
{
    close();
}

bool Tca::eventFilter(QObject *watched, QEvent *event)
{
    // Input that would press "Baca" or tick the auto-read box: clicks, their
    // Alt keys, and the keys that press a focused button or box. Esc and Tab
    // go on as ever.
    static constexpr QEvent::Type Clicking[] = {
        QEvent::MouseButtonPress,
        QEvent::MouseButtonRelease,
        QEvent::MouseButtonDblClick,
        QEvent::Shortcut,
    };
    static constexpr int PressingKeys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,
                                           Qt::Key_Select};
    if (!reading_.readLocked() || (watched != cf && watched != cd)) {
        return QWidget::eventFilter(watched, event);
    }
    if (std::find(std::begin(Clicking), std::end(Clicking), event->type()) != std::end(Clicking)) {
        return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return std::find(std::begin(PressingKeys), std::end(PressingKeys), key) !=
               std::end(PressingKeys);
    }
    return QWidget::eventFilter(watched, event);
}

void Tca::closeEvent(QCloseEvent *event)
{
    // A reading in progress stops after the word that plays, as for Esc; the
    // window closes then.
    if (!reading_.closeRequested()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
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
