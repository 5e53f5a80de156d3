// Writing the tool's output: the buffered Writer, and standard output and
// standard error paired as Streams (WriteAll() is the system's, io.h).
#include "cli/writer.h"

#include "cli/io.h"
#include "cli/messages.h"

#include <unistd.h>

namespace cli {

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
