// Writing the tool's output: WriteAll, the buffered Writer, and standard
// output and standard error paired as Streams.
#include "cli/writer.h"

#include "cli/messages.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

Writer::Writer(int fd) : fd_(fd)
{
    buffer_.reserve(Capacity + 1024);
}

void Writer::flush()
{
    if (error_ == 0) {
        error_ = WriteAll(fd_, buffer_);
    }
    buffer_.clear();
}

namespace {

// Whether two descriptors reach the same file: the same terminal, pipe or
// file (not /dev/null, where order means nothing).
bool SameFile(int a, int b)
{
    struct stat first;
    struct stat second;
    if (::fstat(a, &first) != 0 || ::fstat(b, &second) != 0) {
        return false;
    }
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino &&
           (!S_ISCHR(first.st_mode) || ::isatty(a) != 0);
}

} // namespace

Streams::Streams()
    : out_(STDOUT_FILENO), err_(STDERR_FILENO), shared_(SameFile(STDOUT_FILENO, STDERR_FILENO))
{}

void Streams::report(std::string_view where, std::string_view reason)
{
    (shared_ ? out_ : err_).buffer().append(ErrorLine(where, reason));
}

void Streams::flush()
{
    out_.flush();
    err_.flush();
}

} // namespace cli
