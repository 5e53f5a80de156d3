// Helpers shared by the window tests: reaching the controls by objectName,
// typing token lists, and answering the modal message boxes.
#pragma once

#include "uutama/qtext.h"
#include "uutama/uutama.h"
#include "windowrules/amountoptions.h"
#include "windowrules/resultcaption.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>

namespace windowtest {

// The result's caption "Terbilang" builds, and the text the label shows,
// as the window's QStrings.
inline QString BuildResultText(const QString &nominal, const QString &words)
{
    return uutama::ToQString(
        windowrules::BuildResultText(uutama::ToText(nominal), uutama::ToText(words)));
}

inline QString DisplayedText(const QString &caption)
{
    return uutama::ToQString(windowrules::DisplayedText(uutama::ToText(caption)));
}

// The controls of a window, found by their objectName.
struct Controls
{
    explicit Controls(Tca &window)
        : cb(window.findChild<QLineEdit *>(QStringLiteral("cb"))),
          cc(window.findChild<QPushButton *>(QStringLiteral("cc"))),
          cf(window.findChild<QPushButton *>(QStringLiteral("cf"))),
          cd(window.findChild<QCheckBox *>(QStringLiteral("cd"))),
          cg(window.findChild<QPushButton *>(QStringLiteral("cg"))),
          ce(window.findChild<QCheckBox *>(QStringLiteral("ce"))),
          ch(window.findChild<QLabel *>(QStringLiteral("ch")))
    {}

    bool complete() const { return cb && cc && cf && cd && cg && ce && ch; }

    QLineEdit *cb;
    QPushButton *cc;
    QPushButton *cf;
    QCheckBox *cd;
    QPushButton *cg;
    QCheckBox *ce;
    QLabel *ch;
};

// The fixture of the window tests: a new window with the default options,
// shown and active (on Wayland: shown), and its controls; false when a control is missing or the
// window never became active. The options as the user left them, in the test's own settings (its
// XDG_CONFIG_HOME): none, so a window starts with its defaults.
inline void ForgetOptions()
{
    // Run by hand, without ctest's private XDG_CONFIG_HOME: Qt's test
    // location (~/.qttest), never the user's own settings.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) {
        QStandardPaths::setTestModeEnabled(true);
    }
    QSettings(QLatin1String(windowrules::SettingsOrganization),
              QLatin1String(windowrules::SettingsApplication))
        .clear();
}

// The options menu's action of objectName `name` ("rupiah",
// "standardSpelling", "letterCase-upper"…).
inline QAction *OptionAction(const Tca &window, const QString &name)
{
    return window.findChild<QAction *>(name);
}

// Whether the window runs on Wayland, where the compositor alone gives the
// focus and places windows.
inline bool OnWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

inline bool OpenWindow(std::unique_ptr<Tca> &window, std::unique_ptr<Controls> &c)
{
    ForgetOptions();
    window = std::make_unique<Tca>();
    c = std::make_unique<Controls>(*window);
    if (!c->complete()) {
        return false;
    }
    window->show();
    // A Wayland compositor gives the focus only to a keyboard's window, and a
    // headless one has no keyboard: there the window need only be shown.
    if (OnWayland()) {
        return QTest::qWaitForWindowExposed(window.get());
    }
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
}

// The entry menu's action of objectName `name` ("edit-undo", "edit-paste"…).
inline QAction *MenuAction(const QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
}

// Named keys a token list may hold; any other token is typed as text, one
// key event per character (carrying that character, as a keyboard layout or
// input method would deliver it).
struct NamedKey
{
    const char *token;          // how a test row writes it
    Qt::Key key;                // the key pressed
    Qt::KeyboardModifiers mods; // with these modifiers
};
inline const NamedKey NamedKeys[] = {
    {"<Backspace>", Qt::Key_Backspace, Qt::NoModifier},             // delete left of the caret
    {"<Delete>", Qt::Key_Delete, Qt::NoModifier},                   // delete right of the caret
    {"<Home>", Qt::Key_Home, Qt::NoModifier},                       // caret to the start
    {"<End>", Qt::Key_End, Qt::NoModifier},                         // caret to the end
    {"<Left>", Qt::Key_Left, Qt::NoModifier},                       // caret one left
    {"<SelectAll>", Qt::Key_A, Qt::ControlModifier},                // select the whole text
    {"<Paste>", Qt::Key_V, Qt::ControlModifier},                    // paste the clipboard
    {"<Undo>", Qt::Key_Z, Qt::ControlModifier},                     // undo the last edit
    {"<Redo>", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}, // redo it
};

inline void TypeTokens(QWidget *widget, const QStringList &tokens)
{
    for (const QString &token : tokens) {
        bool named = false;
        for (const NamedKey &k : NamedKeys) {
            if (token == QLatin1String(k.token)) {
                QTest::keyClick(widget, k.key, k.mods);
                named = true;
            }
        }
        if (named) {
            continue;
        }
        for (QChar c : token) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(widget, char(c.unicode()));
                continue;
            }
            // A character no key of a Latin keyboard names: the event only
            // carries its text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
}

// What a modal message box showed, and whether the key closed it.
struct SeenBox
{
    bool shown = false;
    bool closedByKey = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Notes what a message box shows.
inline void NoteBox(const QMessageBox &box, SeenBox &seen)
{
    seen.shown = true;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.icon = box.icon();
    for (QAbstractButton *b : box.buttons()) {
        seen.buttons << b->text();
    }
}

// Answers the next message box by clicking its `button`, noting what the box
// showed.
inline void ClickInNextBox(QMessageBox::StandardButton button, std::shared_ptr<SeenBox> seen)
{
    QTimer::singleShot(0, [button, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ClickInNextBox(button, seen); // not shown yet: look again
            return;
        }
        NoteBox(*box, *seen);
        QTest::mouseClick(box->button(button), Qt::LeftButton);
        seen->closedByKey = !box->isVisible();
    });
}

// Waits (within the event loop of the box's exec()) for the next modal
// QMessageBox, notes what it shows and presses `key` in it. A box that the key
// does not close is closed by the helper, so a test fails instead of hanging.
inline void AnswerNextBox(Qt::Key key, std::shared_ptr<SeenBox> seen)
{
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, key, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (++*tries > 500) { // 5 seconds: no box came
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        NoteBox(*box, *seen);
        QWidget *target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, key);
        seen->closedByKey = !box->isVisible();
        if (!seen->closedByKey) {
            box->done(0);
        }
    });
    timer->start();
}

} // namespace windowtest
