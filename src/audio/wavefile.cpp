#include "audio/wavefile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <linux/magic.h>
#include <optional>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace wavefile {

namespace {

// Format tags of the "fmt " chunk.
constexpr std::uint16_t FormatPcm = 1;             // WAVE_FORMAT_PCM
constexpr std::uint16_t FormatExtensible = 0xFFFE; // WAVE_FORMAT_EXTENSIBLE

// Sub-format GUID of KSDATAFORMAT_SUBTYPE_PCM after its first two bytes (which
// hold the format tag 1).
constexpr std::array<unsigned char, 14> PcmGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Lengths of the "fmt " chunk and what they hold.
constexpr std::uint32_t FmtBasic = 16;      // PCMWAVEFORMAT
constexpr std::uint32_t FmtExtended = 18;   // WAVEFORMATEX: + extension size
constexpr std::uint32_t FmtExtensible = 40; // WAVEFORMATEXTENSIBLE: + 22 bytes

constexpr std::size_t ChunkHeader = 8; // four-letter id + 32-bit size

std::uint16_t U16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(U16(bytes, at)) |
           static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

void PutU16(std::string &out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(std::string &out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The format a valid "fmt " chunk body describes, or nullopt.
std::optional<PcmFormat> ReadFormat(std::string_view body)
{
    if (body.size() != FmtBasic && body.size() != FmtExtended && body.size() != FmtExtensible) {
        return std::nullopt;
    }
    const std::uint16_t tag = U16(body, 0);
    PcmFormat format;
    format.channels = U16(body, 2);
    format.sampleRate = U32(body, 4);
    const std::uint32_t byteRate = U32(body, 8);
    const std::uint16_t blockAlign = U16(body, 12);
    format.bitsPerSample = U16(body, 14);

    if (body.size() >= FmtExtended) {
        const std::uint16_t extension = U16(body, 16);
        if (extension != body.size() - FmtExtended) {
            return std::nullopt;
        }
    }
    if (tag == FormatExtensible) {
        if (body.size() != FmtExtensible || U16(body, 18) != format.bitsPerSample ||
            U16(body, 24) != FormatPcm ||
            std::memcmp(body.data() + 26, PcmGuidTail.data(), PcmGuidTail.size()) != 0) {
            return std::nullopt;
        }
    } else if (tag != FormatPcm) {
        return std::nullopt;
    }
    if (format.channels == 0 || format.sampleRate == 0 ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16 && format.bitsPerSample != 32)) {
        return std::nullopt;
    }
    if (blockAlign != format.bytesPerFrame() ||
        byteRate != static_cast<std::uint64_t>(format.sampleRate) * blockAlign) {
        return std::nullopt;
    }
    return format;
}

} // namespace

std::optional<Wave> ReadWave(std::string_view image)
{
    if (image.size() < 12 || image.substr(0, 4) != "RIFF" || image.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    const std::uint32_t riffSize = U32(image, 4);
    if (riffSize < 4 || riffSize > image.size() - ChunkHeader) {
        return std::nullopt; // truncated, or too short to hold "WAVE"
    }
    // Bytes after the RIFF chunk (some tools leave them) are not part of it.
    const std::string_view chunks = image.substr(12, riffSize - 4);

    std::optional<PcmFormat> format;
    std::optional<std::string_view> samples;
    std::size_t at = 0;
    while (at < chunks.size()) {
        if (chunks.size() - at < ChunkHeader) {
            return std::nullopt; // a partial chunk header
        }
        const std::string_view id = chunks.substr(at, 4);
        const std::uint32_t size = U32(chunks, at + 4);
        at += ChunkHeader;
        if (size > chunks.size() - at) {
            return std::nullopt; // the chunk runs past the end
        }
        const std::string_view body = chunks.substr(at, size);
        if (id == "fmt ") {
            if (format || !(format = ReadFormat(body))) {
                return std::nullopt;
            }
        } else if (id == "data") {
            if (!format || samples || body.size() % format->bytesPerFrame() != 0) {
                return std::nullopt;
            }
            samples = body;
        }
        at += size;
        // An odd-sized chunk is followed by a pad byte; a writer may leave it
        // out after the last chunk.
        if (size % 2 != 0 && at < chunks.size()) {
            ++at;
        }
    }
    if (!format || !samples) {
        return std::nullopt;
    }
    return Wave{*format, *samples};
}

std::string WriteWave(const PcmFormat &format, std::string_view samples)
{
    const std::uint32_t frame = format.bytesPerFrame();
    if (frame != 0) {
        samples = samples.substr(0, samples.size() - samples.size() % frame);
    }
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    std::string out;
    out.reserve(46 + samples.size() + 1);
    out.append("RIFF");
    PutU32(out, 4 + ChunkHeader + FmtExtended + ChunkHeader + dataSize + dataSize % 2);
    out.append("WAVE");
    out.append("fmt ");
    PutU32(out, FmtExtended);
    PutU16(out, FormatPcm);
    PutU16(out, format.channels);
    PutU32(out, format.sampleRate);
    PutU32(out, format.sampleRate * frame);
    PutU16(out, frame);
    PutU16(out, format.bitsPerSample);
    PutU16(out, 0); // no format extension
    out.append("data");
    PutU32(out, dataSize);
    out.append(samples);
    if (dataSize % 2 != 0) {
        out.push_back('\0');
    }
    return out;
}

namespace {

// The reason given for a target that is a device, a pipe, or a kernel
// interface (a "regular" file of /proc or /sys): writing a file there would
// either fail or replace something that is not a file.
constexpr const char *NotARegularFile = "bukan berkas biasa";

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
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        done += static_cast<std::size_t>(n);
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
    std::size_t longest = 0; // longest name in the directory
};

// Writes through an unnamed file, which nothing can leave behind, not even
// SIGKILL: it gets a name only once it is complete. nullopt when the file
// system has no unnamed files (or there is no /proc to name one through), so
// that a named file must do; otherwise the outcome.
std::optional<std::string> WriteThroughUnnamedFile(const Target &target, std::string_view bytes,
                                                   TemporaryFileGuard &guard)
{
    const int fd = ::open(target.dir.empty() ? "." : target.dir.c_str(),
                          O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            return std::nullopt;
        }
        return std::string(std::strerror(errno)); // no directory, no permission
    }
    int error = target.exists && ::fchmod(fd, target.mode) != 0 ? errno : 0;
    if (error == 0) {
        error = WriteAllAndSync(fd, bytes);
    }
    if (error != 0) {
        ::close(fd);
        return std::string(std::strerror(error));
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
    error = guard.renameTo(target.path);
    if (error != 0) {
        guard.forget();
        return std::string(std::strerror(error));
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
        return std::strerror(errno);
    }
    // open() applied the umask to the old bits.
    int error = target.exists && ::fchmod(fd, target.mode) != 0 ? errno : 0;
    if (error == 0) {
        error = WriteAllAndSync(fd, bytes);
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0) {
        error = guard.renameTo(target.path);
    }
    if (error != 0) {
        guard.forget();
        return std::strerror(error);
    }
    return {};
}

} // namespace

std::string WriteFileAtomically(const std::string &path, std::string_view bytes,
                                TemporaryFile temporary)
{
    // A device, a directory, a pipe or a kernel interface must not be
    // replaced by a regular file.
    struct stat existing;
    Target target;
    target.path = path;
    target.exists = ::stat(path.c_str(), &existing) == 0;
    if (target.exists && S_ISDIR(existing.st_mode)) {
        return std::strerror(EISDIR);
    }
    if (target.exists && (!S_ISREG(existing.st_mode) || IsOnPseudoFileSystem(path))) {
        return NotARegularFile;
    }
    const std::size_t slash = path.rfind('/');
    target.dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    target.base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The replaced file keeps its permission bits; a new one gets what
    // open() gives under the umask.
    target.mode = target.exists ? existing.st_mode & 07777 : 0666;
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

} // namespace wavefile
