// The window as screen readers (Orca, through AT-SPI) see it: the window is a
// frame named by its title; the entry "Angka" and the result label "Hasil"
// answer text requests with the window's own text interfaces, which know the
// shown lines and never loop; an announcer makes Orca speak a new result or
// paste note; and the controls' signals go to a relay object so that no
// control claims to control the window. Everything else keeps Qt's own
// accessible interfaces.
#pragma once

#include <QObject>
#include <QWidget>

class QLabel;
class QLineEdit;
class QString;

namespace uutama {

/// Installs the window's accessible interfaces; call before any accessible
/// interface of the window exists. Installing twice does nothing more.
void InstallWindowAccessibility();

/// Marks `label` as the window's result, so screen readers get its text.
void MarkResultLabel(QLabel *label);

/// Marks `entry` as the window's entry, read through the window's own text
/// interface.
void MarkEntry(QLineEdit *entry);

/// Selects the whole of `entry` without telling screen readers the selection
/// changed: for the selection made as the entry takes the focus, which the
/// focus event that follows tells along with the text (else Orca says the
/// number twice, "1234567 selected" before the entry and again with it).
void SelectAllUntold(QLineEdit *entry);

/// Tells screen readers that the result label now shows `shown` instead of
/// `before`: a text change and a description change. Qt sends no name change
/// of its own, as the label keeps its name "Hasil".
void AnnounceResultChange(QLabel *label, const QString &before, const QString &shown);

/// Speaks a text through the screen reader without moving the focus: a
/// notification (an invisible child of no size), shown anew with the text as
/// its name for each announcement. Orca speaks a notification when it
/// appears, whatever has the focus, and keeps it in its list of messages.
class Announcer final : public QWidget
{
public:
    explicit Announcer(QWidget *parent);

    /// Has `text` spoken now (when the window is shown).
    void say(const QString &text);
};

/// A plain object that receives the controls' signals for the window. A
/// control connected straight to the window would tell screen readers that it
/// "controls" the whole window; connected to this object, it claims nothing.
class ControlRelay final : public QObject
{
public:
    using QObject::QObject;
};

} // namespace uutama
