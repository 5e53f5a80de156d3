// The tool's standard streams on POSIX systems: ReadSome(), SameFile() and
// WriteAll().
#include "cli/io.h"

#include "cli/writer.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

long ReadSome(int fd, char *buffer, std::size_t size, int &error)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        // An interrupted read is retried; otherwise the count is returned, 0 at end of input or -1
        // with `error` set.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = errno;
        }
        return static_cast<long>(n);
    }
}

bool SameFile(int a, int b)
{
    struct stat first;
    struct stat second;
    if (::fstat(a, &first) != 0 || ::fstat(b, &second) != 0) {
        return false;
    }
    // Equal device and inode numbers are not enough for a character device unless `a` is a
    // terminal, so a shared /dev/null does not count as one file.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino &&
           (!S_ISCHR(first.st_mode) || ::isatty(a) != 0);
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that takes no bytes becomes EIO instead of looping forever.
            return n < 0 ? errno : EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace cli
