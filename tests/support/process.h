// A child process with pipes on its standard streams, for tests that drive the
// command-line tool as a user or a script would.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace testsupport {

struct Finished
{
    std::string out;
    std::string err;
    int status = -1; // exit status, or 128 + signal
};

class Process
{
public:
    Process(const std::string &exe, const std::vector<std::string> &args)
    {
        int in[2], out[2], err[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
            ::pipe2(err, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<std::string> argvStrings{exe};
        argvStrings.insert(argvStrings.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (std::string &s : argvStrings) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
        std::signal(SIGPIPE, SIG_IGN); // a child that exits early must not kill the test
    }

    ~Process()
    {
        closeInput();
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {out_, err_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    bool started() const { return pid_ > 0; }

    /// The child's process id, for signalling it; -1 once it has been waited for.
    pid_t pid() const { return pid_; }

    void write(const std::string &data)
    {
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(in_, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return;
            }
            done += static_cast<std::size_t>(n);
        }
    }

    void closeInput()
    {
        if (in_ >= 0) {
            ::close(in_);
            in_ = -1;
        }
    }

    /// Reads standard output until it holds `lines` newlines or `timeout`
    /// passes; returns what was read so far.
    std::string readLines(int lines, std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::count(pendingOut_.begin(), pendingOut_.end(), '\n') < lines) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readSome(out_, pendingOut_, static_cast<int>(left.count()))) {
                break;
            }
        }
        std::string result;
        result.swap(pendingOut_);
        return result;
    }

    /// Feeds `input` (if any), closes standard input and collects everything
    /// until the child exits.
    Finished finish(const std::string &input = {})
    {
        Finished done;
        done.out.swap(pendingOut_);
        // Write while reading, so a child that answers as it goes cannot
        // fill its output pipe and stall against our write.
        std::size_t written = 0;
        ::fcntl(in_, F_SETFL, O_NONBLOCK);
        while (out_ >= 0 || err_ >= 0) {
            std::vector<pollfd> fds;
            if (out_ >= 0)
                fds.push_back({out_, POLLIN, 0});
            if (err_ >= 0)
                fds.push_back({err_, POLLIN, 0});
            if (in_ >= 0 && written < input.size())
                fds.push_back({in_, POLLOUT, 0});
            if (in_ >= 0 && written >= input.size())
                closeInput();
            if (::poll(fds.data(), fds.size(), 30000) <= 0) {
                break;
            }
            for (const pollfd &p : fds) {
                if (p.revents == 0) {
                    continue;
                }
                if (p.fd == in_) {
                    const ssize_t n = ::write(in_, input.data() + written, input.size() - written);
                    if (n > 0) {
                        written += static_cast<std::size_t>(n);
                    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                        closeInput();
                    }
                } else {
                    int &fd = p.fd == out_ ? out_ : err_;
                    if (!readSome(fd, p.fd == out_ ? done.out : done.err, 0)) {
                        ::close(fd);
                        fd = -1;
                    }
                }
            }
        }
        closeInput();
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
            done.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        pid_ = -1;
        return done;
    }

private:
    static bool readSome(int fd, std::string &into, int timeoutMs)
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) {
            return timeoutMs == 0; // nothing yet is not the end
        }
        char chunk[65536];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) {
            return false;
        }
        into.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string pendingOut_;
};

/// Runs `exe` with `args`, feeding `input` on standard input.
inline Finished RunProcess(const std::string &exe, const std::vector<std::string> &args,
                           const std::string &input = {})
{
    Process process(exe, args);
    return process.finish(input);
}

} // namespace testsupport
