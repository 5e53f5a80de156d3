// terbilang.exe: the tool started by Windows. The command line arrives as
// UTF-16 (wmain), as the user typed it whatever the console's code page, and
// is handed to the run (run.h) as UTF-8, so "−5" and "Rp 1 500 000" with a
// no-break space arrive whole.
#include "cli/run.h"

#include <string>
#include <vector>
#include <windows.h>

namespace {

// `text` as UTF-8; what is not a character (a lone surrogate) becomes U+FFFD.
std::string Utf8Of(const wchar_t *text)
{
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.pop_back(); // the NUL
    return utf8;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    // No dialog boxes for a drive that is not ready: a message and an exit
    // status, as from any console program.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(Utf8Of(argv[i]));
    }
    std::vector<const char *> pointers;
    for (const std::string &argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    pointers.push_back(nullptr);
    return cli::Run(argc, pointers.data());
}
