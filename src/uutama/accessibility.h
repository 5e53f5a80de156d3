// The window as screen readers (Orca, through AT-SPI) see it: the window is a
// frame named by its title, the result label "Hasil" carries the whole result
// as its text and description and announces each change, and the controls'
// signals go to a relay object so that no control claims to control the
// window. Everything else keeps Qt's own accessible interfaces.
#pragma once

#include <QObject>

class QLabel;
class QString;

/// Installs the window's accessible interfaces; call before any accessible
/// interface of the window exists. Installing twice does nothing more.
void InstallWindowAccessibility();

/// Marks `label` as the window's result, so screen readers get its text. Call
/// before the label's accessible name is set: setting it already makes Qt
/// look up (and keep) the label's accessible interface.
void MarkResultLabel(QLabel *label);

/// Tells screen readers that the result label now shows `shown` instead of
/// `before`: a text change and a description change. Qt sends no name change
/// of its own, as the label keeps its name "Hasil".
void AnnounceResultChange(QLabel *label, const QString &before, const QString &shown);

/// A plain object that receives the controls' signals for the window. A
/// control connected straight to the window would tell screen readers that it
/// "controls" the whole window; connected to this object, it claims nothing.
class ControlRelay final : public QObject
{
public:
    using QObject::QObject;
};
