// What the program `sebutangka` does before and while Qt opens its display:
// the command line (--help, --version) and a plain message instead of Qt's
// abort when there is no display to open the window on.
#pragma once

namespace app {

/// The exit status for a command line that is handled without a window
/// (--help or -h prints the usage, --version the version, both on standard
/// output), or -1 when the window is to open. Qt's own options (-platform,
/// -style, ...) are left to QApplication.
/// CommandLineStatus({"sebutangka", "--version"}) prints
/// "sebutangka (Sebutangka) 1.0.0" and returns 0.
int CommandLineStatus(int argc, char *argv[]);

/// The exit status for what is left of the command line once QApplication
/// has taken its own options: -1 when nothing is left, else 2 after naming
/// the first unknown option or argument on standard error
/// ("sebutangka: pilihan tidak dikenal: --foo").
int UnknownArgumentsStatus(int argc, char *argv[]);

/// Until PlatformStarted(), holds back Qt's messages and turns a failed start
/// of the display platform into one line in Indonesian on standard error that
/// names what is missing, and exit status 1:
/// "sebutangka: tidak ada layar untuk jendela: DISPLAY tidak diatur ...".
/// Call it before creating the QApplication; `argv` is scanned for -platform.
void GuardPlatformStart(int argc, char *argv[]);

/// The display is open: Qt's messages go to standard error again, those
/// held back first.
void PlatformStarted();

} // namespace app
