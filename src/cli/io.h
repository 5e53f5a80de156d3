// The tool's standard streams as the system has them: reading a chunk of
// input, and whether two streams reach the same file. WriteAll() (writer.h)
// is the third. io.cpp has them for POSIX systems, io_windows.cpp for
// Windows, where a console is read and written as text in UTF-16.
#pragma once

#include <cstddef>

namespace cli {

/// Reads up to `size` bytes (at least 4) of `fd` into `buffer`, again after
/// an interruption: the number read, 0 at the end of the input, or -1 with
/// `error` set to an errno value.
long ReadSome(int fd, char *buffer, std::size_t size, int &error);

/// Whether two descriptors reach the same file: the same terminal or
/// console, pipe or file (not the null device, where order means nothing).
bool SameFile(int a, int b);

} // namespace cli
