// The tool as a whole, apart from how the system starts it: the command line
// (as UTF-8) in, the exit status out. main.cpp and main_windows.cpp call it.
#pragma once

namespace cli {

/// Runs terbilang with argv[1..argc-1], already UTF-8, writing to standard
/// output and standard error. Returns the exit status: 0, 1 for a failed
/// amount or output, 2 for a usage error.
int Run(int argc, const char *const *argv);

} // namespace cli
