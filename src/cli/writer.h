// Writing the tool's output: every byte of a buffer to a file descriptor
// despite interrupted and partial writes, and the buffered standard output
// and standard error of a run that converts many amounts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

/// Writes all of `bytes` to `fd`, again after EINTR and after a partial
/// write. Returns 0, or the errno of the write that failed (EIO for a write
/// that took nothing).
int WriteAll(int fd, std::string_view bytes);

// Buffered writer over a file descriptor; remembers the first write error
// and writes nothing after it.
class Writer
{
public:
    explicit Writer(int fd);

    std::string &buffer() { return buffer_; }

    void flushIfFull()
    {
        if (buffer_.size() >= Capacity) {
            flush();
        }
    }

    void flush();

    /// 0, or the errno of the first write that failed.
    int error() const { return error_; }

private:
    static constexpr std::size_t Capacity = 64 * 1024;
    int fd_;
    int error_ = 0;
    std::string buffer_;
};

// Standard output and standard error of a conversion, both buffered, so that
// a bad line costs no more system calls than a good one. When the two reach
// the same file (2>&1, one terminal, one pipe), a message goes into the
// output's buffer instead, and stays in order with the lines around it.
class Streams
{
public:
    Streams();

    std::string &out() { return out_.buffer(); }

    /// Appends the message "terbilang: WHERE: REASON" as a line.
    void report(std::string_view where, std::string_view reason);

    void flushIfFull()
    {
        out_.flushIfFull();
        err_.flushIfFull();
    }

    void flush();

    /// 0, or the errno of the first failed write to standard output.
    int outError() const { return out_.error(); }

private:
    Writer out_;
    Writer err_;
    bool shared_; // standard error is the same file as standard output
};

} // namespace cli
