// What the window's controls do: a paste into the entry and its note, the
// entry's edit menu and right click, the options menu, "Terbilang",
// "Salin", the boxes.
#include "uutama/accessibility.h"
#include "uutama/entryfilter.h"
#include "uutama/optionsettings.h"
#include "uutama/qtext.h"
#include "uutama/uutama.h"
#include "windowrules/amountoptions.h"
#include "windowrules/entryrules.h"
#include "windowrules/resultcaption.h"
#include "windowrules/windowtexts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

using uutama::ToQString;
using uutama::ToText;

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
    uutama::SaveOptions(options);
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
