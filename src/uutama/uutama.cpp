#include "uutama/uutama.h"

#include "core/terbilang.h"
#include "putarwav/putarwav.h"
#include "uutama/accessibility.h"
#include "uutama/entryfilter.h"
#include "uutama/layout.h"
#include "uutama/pastereading.h"
#include "uutama/resultcaption.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFont>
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
#include <QStyle>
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
        return button->fontMetrics().horizontalAdvance(button->text()) +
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

} // namespace

Tca::Tca(QWidget *parent)
    : QWidget(parent), cb(new QLineEdit(this)), cc(new QPushButton(this)),
      cf(new QPushButton(this)), cd(new QCheckBox(this)), cg(new QPushButton(this)),
      ce(new QCheckBox(this)), ch(new QLabel), chArea_(new QScrollArea(this)), cbNote_(new QLabel),
      cbFilter_(new DigitValidator(cb)), cbKeys_(new EntryFilter(cb)),
      relay_(new ControlRelay(this)), announcer_(new Announcer(this))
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

    MarkResultLabel(ch);
    ch->setObjectName(QStringLiteral("ch"));
    ch->setAccessibleName(QStringLiteral("Hasil"));
    ch->setTextFormat(Qt::PlainText);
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
    if (height() != requestedHeight_) {
        // The user (or the window manager) chose this size: it is the one
        // to come back to.
        roomGiven_ = 0;
        requestedHeight_ = -1;
    }
}

void Tca::fitResult()
{
    const QScreen *s = screen();
    const int frame = frameGeometry().height() - height();
    const int needed = chArea_->widget()->heightForWidth(chArea_->width());
    const windowlayout::ResultFit fit =
        s ? windowlayout::FitResult(height(), roomGiven_, chArea_->height(), needed,
                                    minimumHeight(), s->availableGeometry().height() - frame)
          : windowlayout::FitResult(height(), roomGiven_, chArea_->height(), needed,
                                    minimumHeight());
    roomGiven_ = fit.roomGiven;
    // The window system may apply the size later; resizeEvent() knows it as
    // this one by its height.
    requestedHeight_ = fit.height;
    if (fit.height != height()) {
        resize(width(), fit.height);
    }
    // Keep the grown window on the screen: move it up as far as needed.
    if (s) {
        const QRect available = s->availableGeometry();
        const int bottom = frameGeometry().top() + frame + fit.height;
        const int top = windowlayout::TopOnScreen(y(), bottom, available.top(), available.bottom());
        if (top != y()) {
            move(x(), top);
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
    const qsizetype kept = cb->text().size() - cb->selectedText().size();
    const PastedDigits pasted = ReadPaste(
        text, std::max<qsizetype>(0, static_cast<qsizetype>(terbilang::MaxDigits) - kept));
    // A paste with no digits to put in changes nothing.
    if (!pasted.digits.isEmpty()) {
        InsertAsOneStep(cb, pasted.digits);
    }
    showCbNote(PasteNote(pasted));
}

void Tca::showCbNote(const QString &note)
{
    if (note.isEmpty()) {
        return;
    }
    cbNote_->setText(note);
    cbNote_->show();
    fitResult();
    announcer_->say(note);
}

void Tca::openEntryMenu(const QPoint &globalPos)
{
    EntryMenu(cb, relay_, [this] {
        pasteIntoEntry(QGuiApplication::clipboard()->text());
    })->popup(globalPos);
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
        InsertAsOneStep(cb, QStringLiteral("0"));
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
    HandleHeldInput();
    cf->setEnabled(SavedReadEnabled);
    cd->setEnabled(true);
    if (holdFocus && QApplication::focusWidget() == this && focused->isEnabled()) {
        focused->setFocus(Qt::OtherFocusReason);
    }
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
    const QString before = ch->text();
    const QString shown = DisplayedText(caption);
    ch->setText(shown);
    if (before != shown) {
        AnnounceResultChange(ch, before, shown);
    }
    // Spoken as it appears, wherever the focus is; again for the same result.
    announcer_->say(shown);
}
