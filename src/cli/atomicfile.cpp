// Writing a file whole or not at all: WriteFileAtomically().
#include "cli/atomicfile.h"

#include "cli/messages.h"
#include "cli/writer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <linux/magic.h>
#include <optional>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace cli {

namespace {

// The reason given for a target that is a device, a pipe, or a kernel
// interface (a "regular" file of /proc or /sys): writing a file there would
// either fail or replace something that is not a file.
constexpr const char *NotARegularFile = "bukan berkas biasa";

// The reason given for a symbolic link that points to nothing.
constexpr const char *DanglingLink = "tautan simbolik ke berkas yang tidak ada";

// The start of the reason given when a replaced file's owner or group cannot
// be kept; the system's reason and ")" follow.
const std::string OwnerNotKept = "pemilik dan grup berkas tidak dapat dipertahankan (";

// File systems whose files are kernel interfaces rather than stored data.
constexpr unsigned long PseudoFileSystems[] = {
    PROC_SUPER_MAGIC,    // /proc
    SYSFS_MAGIC,         // /sys
    DEBUGFS_MAGIC,       // /sys/kernel/debug
    TRACEFS_MAGIC,       // /sys/kernel/tracing
    SECURITYFS_MAGIC,    // /sys/kernel/security
    CGROUP_SUPER_MAGIC,  // /sys/fs/cgroup (v1)
    CGROUP2_SUPER_MAGIC, // /sys/fs/cgroup (v2)
    DEVPTS_SUPER_MAGIC,  // /dev/pts
};

bool IsOnPseudoFileSystem(const std::string &path)
{
    struct statfs fs;
    if (::statfs(path.c_str(), &fs) != 0) {
        return false;
    }
    const auto type = static_cast<unsigned long>(fs.f_type);
    return std::find(std::begin(PseudoFileSystems), std::end(PseudoFileSystems), type) !=
           std::end(PseudoFileSystems);
}

// Signals that end the program by default and can be caught: a named
// temporary file is removed before any of them ends it.
constexpr int EndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGALRM,
                                 SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
constexpr std::size_t EndingSignalCount = std::size(EndingSignals);

// The named temporary file being written, for the signal handler.
char PendingTemporary[PATH_MAX + 1];
volatile std::sig_atomic_t HasPendingTemporary = 0;

extern "C" void RemoveTemporaryAndEnd(int signal)
{
    if (HasPendingTemporary != 0) {
        ::unlink(PendingTemporary);
    }
    // SA_RESETHAND put the default action back; the signal is blocked while
    // this handler runs and ends the program as soon as it returns.
    ::raise(signal);
}

sigset_t EndingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

// While alive, a catchable signal that would end the program removes the
// pending named temporary file first. Signals the program ignores or handles
// itself are left alone.
class TemporaryFileGuard
{
public:
    TemporaryFileGuard()
    {
        for (std::size_t i = 0; i < EndingSignalCount; ++i) {
            struct sigaction current;
            installed_[i] = ::sigaction(EndingSignals[i], nullptr, &current) == 0 &&
                            current.sa_handler == SIG_DFL;
            if (!installed_[i]) {
                continue;
            }
            struct sigaction removing = {};
            removing.sa_handler = RemoveTemporaryAndEnd;
            removing.sa_flags = SA_RESETHAND;
            sigfillset(&removing.sa_mask);
            ::sigaction(EndingSignals[i], &removing, &saved_[i]);
        }
    }

    ~TemporaryFileGuard()
    {
        forget();
        for (std::size_t i = 0; i < EndingSignalCount; ++i) {
            if (installed_[i]) {
                ::sigaction(EndingSignals[i], &saved_[i], nullptr);
            }
        }
    }

    /// Creates the file `name` (O_EXCL) and makes it the pending temporary
    /// file, with the ending signals held off so that none finds it created
    /// but not yet known. Returns the descriptor, or -1 with errno set.
    int create(const std::string &name, mode_t mode)
    {
        if (name.size() >= sizeof PendingTemporary) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const Blocked blocked;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            std::memcpy(PendingTemporary, name.c_str(), name.size() + 1);
            HasPendingTemporary = 1;
        }
        return fd;
    }

    /// Links the open unnamed file `fd` as `name` (O_TMPFILE); pending like
    /// create(). Returns false with errno set when it cannot.
    bool link(int fd, const std::string &name)
    {
        if (name.size() >= sizeof PendingTemporary) {
            errno = ENAMETOOLONG;
            return false;
        }
        const Blocked blocked;
        if (!LinkUnnamed(fd, name)) {
            return false;
        }
        std::memcpy(PendingTemporary, name.c_str(), name.size() + 1);
        HasPendingTemporary = 1;
        return true;
    }

    /// Renames the pending temporary file to `path`; returns 0 or errno.
    int renameTo(const std::string &path)
    {
        const Blocked blocked;
        if (::rename(PendingTemporary, path.c_str()) != 0) {
            return errno;
        }
        HasPendingTemporary = 0;
        return 0;
    }

    /// Removes the pending temporary file, if any.
    void forget()
    {
        const Blocked blocked;
        if (HasPendingTemporary != 0) {
            ::unlink(PendingTemporary);
            HasPendingTemporary = 0;
        }
    }

    /// Gives an unnamed file (O_TMPFILE) the name `name`; false with errno.
    static bool LinkUnnamed(int fd, const std::string &name)
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }

private:
    // Holds the ending signals off for its lifetime.
    class Blocked
    {
    public:
        Blocked()
        {
            const sigset_t set = EndingSignalSet();
            ::sigprocmask(SIG_BLOCK, &set, &saved_);
        }
        ~Blocked() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }
        Blocked(const Blocked &) = delete;
        Blocked &operator=(const Blocked &) = delete;

    private:
        sigset_t saved_;
    };

    bool installed_[EndingSignalCount] = {};
    struct sigaction saved_[EndingSignalCount];
};

// Writes all of `bytes` to `fd` and flushes them to disk; 0 or errno.
int WriteAllAndSync(int fd, std::string_view bytes)
{
    const int error = WriteAll(fd, bytes);
    if (error != 0) {
        return error;
    }
    return ::fsync(fd) != 0 ? errno : 0;
}

// The longest file name the directory takes.
std::size_t LongestName(const std::string &dir)
{
    const long longest = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// A hidden name beside `base` for a temporary file, within `longest` bytes:
// as much of the target's name as fits, then a suffix of its own.
std::string TemporaryName(const std::string &base, std::size_t longest, unsigned attempt)
{
    const std::string suffix = ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const std::size_t room = longest > suffix.size() + 1 ? longest - suffix.size() - 1 : 0;
    return "." + base.substr(0, room) + suffix;
}

} // namespace

namespace {

// The file to write, and where its temporary files go.
struct Target
{
    std::string path;
    std::string dir;  // "" or ending in "/": prefix for names beside the target
    std::string base; // the target's own name
    bool exists = false;
    mode_t mode = 0666;      // the permission bits to give the new file
    uid_t owner = 0;         // an existing file's owner ...
    gid_t group = 0;         // ... and group, which the new file takes
    std::size_t longest = 0; // longest name in the directory
};

// Gives the new file `fd` what the file it replaces had: its owner and group
// (as far as this user may give them), then its permission bits (a change of
// owner clears the set-user-ID bit). Returns "" or the reason it cannot.
std::string TakeOverAttributes(int fd, const Target &target)
{
    if (!target.exists) {
        return {};
    }
    struct stat made;
    if (::fstat(fd, &made) != 0) {
        return SystemReason(errno);
    }
    if ((made.st_uid != target.owner || made.st_gid != target.group) &&
        ::fchown(fd, target.owner, target.group) != 0) {
        return OwnerNotKept + SystemReason(errno) + ")";
    }
    return ::fchmod(fd, target.mode) != 0 ? SystemReason(errno) : std::string();
}

// Writes through an unnamed file, which gets a name only once it is complete:
// a new file its own at once, so nothing can leave it behind, not even
// SIGKILL; a replacement first a hidden name to be renamed from, where a
// SIGKILL between the two steps leaves it complete under that name. nullopt
// when the file system has no unnamed files (or there is no /proc to name
// one through), so that a named file must do; otherwise the outcome.
std::optional<std::string> WriteThroughUnnamedFile(const Target &target, std::string_view bytes,
                                                   TemporaryFileGuard &guard)
{
    const int fd = ::open(target.dir.empty() ? "." : target.dir.c_str(),
                          O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            return std::nullopt;
        }
        return SystemReason(errno); // no directory, no permission
    }
    std::string problem = TakeOverAttributes(fd, target);
    if (problem.empty()) {
        const int error = WriteAllAndSync(fd, bytes);
        problem = error != 0 ? SystemReason(error) : std::string();
    }
    if (!problem.empty()) {
        ::close(fd);
        return problem;
    }
    // A new file takes its name at once; an existing one is replaced by a
    // rename, which needs a name to rename from.
    if (!target.exists && TemporaryFileGuard::LinkUnnamed(fd, target.path)) {
        ::close(fd);
        return std::string();
    }
    bool linked = false;
    for (unsigned attempt = 0; !linked && attempt < 100; ++attempt) {
        linked = guard.link(fd, target.dir + TemporaryName(target.base, target.longest, attempt));
        if (!linked && errno != EEXIST) {
            break;
        }
    }
    ::close(fd);
    if (!linked) {
        return std::nullopt;
    }
    const int error = guard.renameTo(target.path);
    if (error != 0) {
        guard.forget();
        return SystemReason(error);
    }
    return std::string();
}

// Writes through a named hidden file beside the target, removed on failure
// and, through `guard`, on every catchable signal that would end the program.
std::string WriteThroughNamedFile(const Target &target, std::string_view bytes,
                                  TemporaryFileGuard &guard)
{
    int fd = -1;
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        fd = guard.create(target.dir + TemporaryName(target.base, target.longest, attempt),
                          target.mode);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return SystemReason(errno);
    }
    // open() applied the umask to the old bits.
    std::string problem = TakeOverAttributes(fd, target);
    int error = problem.empty() ? WriteAllAndSync(fd, bytes) : 0;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (problem.empty() && error == 0) {
        error = guard.renameTo(target.path);
    }
    if (problem.empty() && error != 0) {
        problem = SystemReason(error);
    }
    if (!problem.empty()) {
        guard.forget();
    }
    return problem;
}

} // namespace

std::string WriteFileAtomically(const std::string &path, std::string_view bytes,
                                TemporaryFile temporary)
{
    // A symbolic link stays; the file it points to is replaced.
    Target target;
    target.path = path;
    struct stat link;
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char *const resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            return errno == ENOENT ? DanglingLink : SystemReason(errno);
        }
        target.path = resolved;
        std::free(resolved);
    }
    // A device, a directory, a pipe or a kernel interface must not be
    // replaced by a regular file.
    struct stat existing;
    target.exists = ::stat(target.path.c_str(), &existing) == 0;
    if (target.exists && S_ISDIR(existing.st_mode)) {
        return SystemReason(EISDIR);
    }
    if (target.exists && (!S_ISREG(existing.st_mode) || IsOnPseudoFileSystem(target.path))) {
        return NotARegularFile;
    }
    const std::size_t slash = target.path.rfind('/');
    target.dir = slash == std::string::npos ? "" : target.path.substr(0, slash + 1);
    target.base = slash == std::string::npos ? target.path : target.path.substr(slash + 1);
    // The replaced file keeps its permission bits, owner and group; a new
    // one gets what open() gives under the umask.
    target.mode = target.exists ? existing.st_mode & 07777 : 0666;
    if (target.exists) {
        target.owner = existing.st_uid;
        target.group = existing.st_gid;
    }
    target.longest = LongestName(target.dir.empty() ? "." : target.dir);

    TemporaryFileGuard guard;
    if (temporary == TemporaryFile::UnnamedWherePossible) {
        if (const std::optional<std::string> outcome =
                WriteThroughUnnamedFile(target, bytes, guard)) {
            return *outcome;
        }
    }
    return WriteThroughNamedFile(target, bytes, guard);
}

} // namespace cli
