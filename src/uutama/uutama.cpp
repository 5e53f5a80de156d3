#include "uutama/uutama.h"

#include "core/terbilang.h"
#include "putarwav/putarwav.h"
#include "uutama/accessibility.h"
#include "uutama/amountoptions.h"
#include "uutama/entryfilter.h"
#include "uutama/layout.h"
#include "uutama/pastereading.h"
#include "uutama/resultcaption.h"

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
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <string>

Tca *ca = nullptr;
bool SyncMode = true;
bool SavedReadEnabled = true;

namespace {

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
    return QSettings(QLatin1String(amountoptions::SettingsOrganization),
                     QLatin1String(amountoptions::SettingsApplication));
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
               windowlayout::ButtonPadding;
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
    static const QRegularExpression Breaks(QStringLiteral("[ \\n\\x{200B}]"));
    int widest = 0;
    for (const QString &word : text.split(Breaks, Qt::SkipEmptyParts)) {
        widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    return widest;
}

// The shown result with a zero-width space after every "." of a number,
// where the label may then break a nominal too wide for the screen.
QString BreakableAtDots(const QString &shown)
{
    static const QRegularExpression DotInNumber(QStringLiteral("(?<=\\d)\\.(?=\\d)"));
    QString out = shown;
    return out.replace(DotInNumber, QStringLiteral(".\u200B"));
}

} // namespace

Tca::Tca(QWidget *parent)
    : QWidget(parent), cb(new QLineEdit(this)), cc(new QPushButton(this)),
      cf(new QPushButton(this)), cd(new QCheckBox(this)), cg(new QPushButton(this)),
      ce(new QCheckBox(this)), ch(new QLabel), ci(new QToolButton(this)),
      chArea_(new QScrollArea(this)), cbNote_(new QLabel), cbFilter_(new DigitValidator(cb)),
      cbKeys_(new EntryFilter(cb)), relay_(new ControlRelay(this)), announcer_(new Announcer(this))
{
    // Before any accessible interface of the window exists.
    InstallWindowAccessibility();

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
    MarkEntry(cb);
    cb->setAccessibleName(QStringLiteral("Angka"));

    struct Caption
    {
        QAbstractButton *button; // the control
        const char *name;        // its objectName
        QString text;            // its caption
        QString accessibleName;  // what a screen reader calls it
        QString hint;            // its tooltip
    };
    const Caption captions[] = {
        {cc, "cc", QStringLiteral("&Terbilang"), QStringLiteral("Terbilang"),
         QStringLiteral("Tampilkan terbilang dari angka yang anda masukkan")},
        {cf, "cf", QStringLiteral("&Baca"), QStringLiteral("Baca"),
         QStringLiteral("Bacakan terbilang dari angka yang dimasukkan\n") + StopHint},
        {cd, "cd", QString(), QStringLiteral("Baca otomatis"),
         QStringLiteral("Langsung baca setelah menampilkan terbilang")},
        {cg, "cg", QStringLiteral("&Salin"), QStringLiteral("Salin"),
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
    // Locked during a synchronous word (PlayWordSync()).
    cf->installEventFilter(this);
    cd->installEventFilter(this);

    MarkResultLabel(ch);
    ch->setObjectName(QStringLiteral("ch"));
    ch->setAccessibleName(QStringLiteral("Hasil"));
    ch->setTextFormat(Qt::PlainText);
    ch->setFont(ResultFont());
    // Selectable with the mouse, copied with Ctrl+C; no English menu.
    ch->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ch->setContextMenuPolicy(Qt::NoContextMenu);
    ch->setWordWrap(true);
    ch->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setChCaption(InitialResultText());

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

    // The options, in the result's top right corner; the note keeps clear
    // of it.
    ci->setObjectName(QStringLiteral("ci"));
    ci->setText(QStringLiteral("&Pilihan"));
    ci->setAccessibleName(QStringLiteral("Pilihan"));
    ci->setToolTip(QStringLiteral("Rupiah, ejaan baku dan huruf terbilang"));
    ci->setPopupMode(QToolButton::InstantPopup);
    ci->setFocusPolicy(Qt::StrongFocus);
    ci->setCursor(Qt::PointingHandCursor);
    ci->setMenu(optionsMenu());
    ci->resize(ci->sizeHint());
    cbNote_->setContentsMargins(0, 0, ci->width(), 0);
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
    // Tab follows the visual order: the entry, then the row left to right.
    setTabOrder(cb, cc);
    setTabOrder(cc, cd);
    setTabOrder(cd, cf);
    setTabOrder(cf, ce);
    setTabOrder(ce, cg);
    setTabOrder(cg, ci);
    resize(windowlayout::ClientSize.expandedTo(minimumClient_));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    setWindowTitle(AppTitle);

    // The handlers are reached through `relay_`, so that no control claims
    // to control the whole window.
    connect(cb, &QLineEdit::textChanged, relay_, [this] { cbChange(); });
    // A digit typed into a full entry is refused with a sign: a beep and the
    // note, once the keystroke has been handled.
    connect(
        cbFilter_, &DigitValidator::digitsRefused, relay_,
        [this](qsizetype count) {
            QApplication::beep();
            showCbNote(PasteNote({{}, {DigitsBeyondLimit(count)}, {}}));
        },
        Qt::QueuedConnection);
    connect(cbKeys_, &EntryFilter::pasted, relay_,
            [this](const QString &text) { pasteIntoEntry(text); });
    connect(cbKeys_, &EntryFilter::menuRequested, relay_, [this](const QPoint &globalPos) {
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

    // The first digit typed replaces the "0".
    cb->setText(QStringLiteral("0"));
    setOptions(amountoptions::LoadOptions(OptionsSettings()));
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
    QVector<QWidget *> widgets;
    QVector<windowlayout::RowControl> row;
    for (const windowlayout::Place &place : windowlayout::FixedPlaces) {
        auto *w = findChild<QWidget *>(QLatin1String(place.name));
        widgets << w;
        row.push_back({place.rect, ShownWidth(w), qobject_cast<QCheckBox *>(w) != nullptr});
    }
    const QVector<QRect> places = windowlayout::RowPlaces(row);
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        widgets[i]->setGeometry(places[i]);
    }
    return windowlayout::MinimumClientSize(places, ch->fontMetrics().lineSpacing());
}

void Tca::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    cb->setGeometry(windowlayout::EntryGeometry(size()));
    chArea_->setGeometry(windowlayout::ResultGeometry(size()));
    ci->setGeometry(windowlayout::OptionsGeometry(size(), ci->size()));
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
    const windowlayout::ResultFit wide =
        windowlayout::FitResult(width(), roomGiven_.width(), chArea_->width(),
                                resultWidthNeeded(ch->text()), minimumWidth(), most.width());
    const int areaWidth = chArea_->width() + (wide.height - width());
    const int needed = chArea_->widget()->heightForWidth(areaWidth - areaFrame) + areaFrame;
    const windowlayout::ResultFit tall = windowlayout::FitResult(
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
            windowlayout::TopOnScreen(x(), end.x(), available.left(), available.right());
        const int top =
            windowlayout::TopOnScreen(y(), end.y(), available.top(), available.bottom());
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

void Tca::pasteIntoEntry(const QString &text)
{
    const qsizetype senDigits = amountoptions::SenDigits(options_);
    // The digits of the whole part that stay beside the paste.
    QString rest = cb->text();
    if (cb->hasSelectedText()) {
        rest.remove(cb->selectionStart(), cb->selectedText().size());
    }
    const qsizetype comma = rest.indexOf(u',');
    const qsizetype kept = comma < 0 ? rest.size() : comma;
    const qsizetype room = static_cast<qsizetype>(terbilang::MaxDigits);
    PastedDigits pasted = ReadPaste(text, std::max<qsizetype>(0, room - kept), senDigits);
    // An amount with sen is a whole amount: it takes the entry's place.
    if (pasted.digits.contains(u',')) {
        cb->selectAll();
        pasted = ReadPaste(text, room, senDigits);
    }
    // A paste with no digits to put in changes nothing.
    if (!pasted.digits.isEmpty()) {
        const QString before = cb->text();
        const bool same = cb->selectedText() == pasted.digits;
        InsertAsOneStep(cb, pasted.digits);
        // Digits the entry's filter refused whole (beyond the sen's two):
        // said, never silently lost.
        if (!same && cb->text() == before) {
            QApplication::beep();
            pasted.notes.prepend(pasted.digits);
            pasted.digits.clear();
        }
    }
    // The number that landed is said with the note, in one announcement.
    const QString note = PasteNote(pasted);
    showCbNote(note, note.isEmpty() ? cb->text() : cb->text() + QStringLiteral(". ") + note);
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
    EntryMenu(cb, relay_, [this] {
        pasteIntoEntry(QGuiApplication::clipboard()->text());
    })->popup(globalPos);
}

QMenu *Tca::optionsMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ciMenu"));
    const auto change = [this](auto edit) {
        return [this, edit](bool checked) {
            terbilang::SpellOptions options = options_;
            edit(options, checked);
            setOptions(options);
            QSettings settings = OptionsSettings();
            amountoptions::SaveOptions(settings, options);
            // The shown result follows at once, and the entry has the focus
            // back for the next number.
            showResult();
            cb->setFocus(Qt::OtherFocusReason);
        };
    };
    QAction *rupiah = menu->addAction(QStringLiteral("&Rupiah"));
    rupiah->setObjectName(QStringLiteral("rupiah"));
    rupiah->setCheckable(true);
    connect(rupiah, &QAction::triggered, relay_,
            change([](terbilang::SpellOptions &o, bool on) { o.rupiah = on; }));
    QAction *standard = menu->addAction(QStringLiteral("&Ejaan baku (Miliar)"));
    standard->setObjectName(QStringLiteral("standardSpelling"));
    standard->setCheckable(true);
    connect(standard, &QAction::triggered, relay_,
            change([](terbilang::SpellOptions &o, bool on) { o.standardSpelling = on; }));
    QMenu *letterCase = menu->addMenu(QStringLiteral("&Huruf"));
    letterCase->setObjectName(QStringLiteral("letterCase"));
    auto *cases = new QActionGroup(letterCase);
    for (const amountoptions::LetterCaseChoice &choice : amountoptions::LetterCases) {
        QAction *action = letterCase->addAction(QString::fromUtf8(choice.caption));
        action->setObjectName(QStringLiteral("letterCase-") + QLatin1String(choice.setting));
        action->setCheckable(true);
        cases->addAction(action);
        connect(action, &QAction::triggered, relay_,
                change([value = choice.letterCase](terbilang::SpellOptions &o, bool) {
                    o.letterCase = value;
                }));
    }
    return menu;
}

void Tca::setOptions(const terbilang::SpellOptions &options)
{
    options_ = options;
    const bool sen = amountoptions::SenDigits(options) > 0;
    if (!sen && cb->text().contains(u',')) {
        // Without rupiah the entry is digits only: its sen go.
        cbFilter_->setSenDigits(0);
        cb->setText(cb->text().section(u',', 0, 0));
    }
    cbFilter_->setSenDigits(amountoptions::SenDigits(options));
    cbKeys_->setCommaAllowed(sen);
    cb->setInputMethodHints(sen ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    const QMenu *menu = ci->menu();
    menu->findChild<QAction *>(QStringLiteral("rupiah"))->setChecked(options.rupiah);
    menu->findChild<QAction *>(QStringLiteral("standardSpelling"))
        ->setChecked(options.standardSpelling);
    for (const amountoptions::LetterCaseChoice &choice : amountoptions::LetterCases) {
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
    if (cb->text() != QLatin1String("0")) {
        cb->selectAll();
        InsertAsOneStep(cb, QStringLiteral("0"));
    }
    cb->selectAll();
}

void Tca::showResult()
{
    const amountoptions::EntryResult result = amountoptions::ResultOfEntry(cb->text(), options_);
    setChCaption(BuildResultText(result.nominal, result.words));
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
    QGuiApplication::clipboard()->setText(ClipboardText(chCaption_));
    QMessageBox box(QMessageBox::NoIcon, AppTitle, CopiedMessage, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("copiedMessage"));
    box.setDefaultButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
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
        question.button(QMessageBox::Yes)->setText(QStringLiteral("Ya"));
        question.button(QMessageBox::No)->setText(QStringLiteral("Tidak"));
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
    // A server that does not answer one word is asked only briefly for the
    // next ones, and the note says so once, after the reading.
    WordReading reading;
    // Each word once, in order, until Esc asks to stop.
    for (const QString &name : amountoptions::SpokenWordsOfEntry(cb->text(), options_)) {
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
        showCbNote(SilenceNotes[static_cast<int>(reading.silence())]);
    } else if (std::find(std::begin(SilenceNotes) + 1, std::end(SilenceNotes), cbNote_->text()) !=
               std::end(SilenceNotes)) {
        hideCbNote(); // heard now: the server's note is no longer true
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
    // "Baca" and the auto-read box stay as they are, and so does the focus:
    // greying out the focused control or moving the focus away would have a
    // screen reader announce it over the word. The input that waited for the
    // word and reaches either of them is dropped instead (eventFilter()).
    readLocked_ = true;
    // The window keeps painting while the word plays; keyboard and mouse
    // input waits until the word has been heard, and is handled here.
    PlayWord(word);
    HandleHeldInput();
    readLocked_ = false;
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
    if (!readLocked_ || (watched != cf && watched != cd)) {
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
    if (readings_ > 0) {
        closeAfterReading_ = true;
        stopReading_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Tca::setChCaption(const QString &caption)
{
    chCaption_ = caption;
    const QString before = ShownWithoutBreaks(ch->text());
    const QString shown = DisplayedText(caption);
    // A nominal wider than the screen allows wraps at its dots.
    const int most = windowlayout::ResultGeometry(availableClient()).width();
    ch->setText(resultWidthNeeded(shown) > most ? BreakableAtDots(shown) : shown);
    if (before != shown) {
        AnnounceResultChange(ch, before, shown);
    }
    // Spoken as it appears, wherever the focus is; again for the same result.
    announcer_->say(shown);
}
