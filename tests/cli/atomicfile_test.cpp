// Writing a file whole or not at all: every promise of WriteFileAtomically()
// checked in one place, both ways it can write (an unnamed temporary file or
// a named one) and through the tool's --wav, where users meet it.
#include "audio/wavefile.h"
#include "cli/atomicfile.h"
#include "recordings/wordsound.h"
#include "support/process.h"
#include "support/scratch_dir.h"
#include "support/table.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testsupport::FileContents;
using testsupport::Finished;
using testsupport::RunProcess;
using testsupport::ScratchDir;

// Who writes the file.
enum class Way {
    Unnamed, // WriteFileAtomically() as the tool calls it
    Named,   // WriteFileAtomically() with a named temporary file
    Tool,    // terbilang --wav FILE 7
};

std::string WayName(Way way)
{
    return way == Way::Unnamed ? "Unnamed" : way == Way::Named ? "Named" : "Tool";
}

void PrintTo(Way way, std::ostream *os)
{
    *os << WayName(way);
}

// The bytes `way` writes.
std::string NewBytes(Way way)
{
    if (way != Way::Tool) {
        return std::string(4096, 'n');
    }
    return wavefile::WriteWave(wavefile::RecordingFormat,
                               wordsound::RecordingSamples("Tujuh").value_or(""));
}

// Writes the file `path` the way `way` does; returns "" or the reason given.
std::string Write(Way way, const std::string &path)
{
    if (way != Way::Tool) {
        return cli::WriteFileAtomically(path, NewBytes(way),
                                        way == Way::Named
                                            ? cli::TemporaryFile::Named
                                            : cli::TemporaryFile::UnnamedWherePossible);
    }
    const Finished done = RunProcess(TERBILANG_EXE, {"--wav", path, "7"});
    EXPECT_EQ(done.out, "");
    if (done.status == 0 && done.err.empty()) {
        return "";
    }
    EXPECT_EQ(done.status, 1) << done.err;
    const std::string prefix = "terbilang: " + path + ": ";
    EXPECT_EQ(done.err.rfind(prefix, 0), 0u) << done.err;
    if (done.err.rfind(prefix, 0) != 0 || done.err.back() != '\n') {
        return done.err;
    }
    return done.err.substr(prefix.size(), done.err.size() - prefix.size() - 1);
}

struct stat StatOf(const std::string &path)
{
    struct stat st = {};
    ::stat(path.c_str(), &st);
    return st;
}

class AtomicWriteTest : public testing::TestWithParam<Way>
{
};

TEST_P(AtomicWriteTest, ReplacedFileKeepsItsPermissionBits)
{
    for (const mode_t bits : {0600, 0640, 0755}) {
        ScratchDir dir;
        const std::string file = dir.path() + "/reading.wav";
        std::ofstream(file) << "old";
        ::chmod(file.c_str(), bits);
        EXPECT_EQ(Write(GetParam(), file), "");
        EXPECT_TRUE(FileContents(file) == NewBytes(GetParam()));
        EXPECT_EQ(StatOf(file).st_mode & 07777, bits) << std::oct << bits;
        EXPECT_EQ(dir.names(), std::set<std::string>{"reading.wav"});
    }
}

// Root replacing a user's private file leaves it the user's, not root's.
TEST_P(AtomicWriteTest, ReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a file to another user";
    }
    constexpr uid_t Nobody = 65534;
    constexpr gid_t NoGroup = 65534;
    ScratchDir dir;
    const std::string file = dir.path() + "/reading.wav";
    std::ofstream(file) << "old";
    ASSERT_EQ(::chown(file.c_str(), Nobody, NoGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(Write(GetParam(), file), "");
    const struct stat st = StatOf(file);
    EXPECT_EQ(st.st_uid, Nobody);
    EXPECT_EQ(st.st_gid, NoGroup);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(FileContents(file) == NewBytes(GetParam()));
    EXPECT_EQ(dir.names(), std::set<std::string>{"reading.wav"});
}

// A user replacing a file it may write but not own writes nothing: the
// file would otherwise change hands.
TEST_P(AtomicWriteTest, FileWhoseOwnerCannotBeKeptIsLeftAsItWas)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    ScratchDir dir;
    const std::string file = dir.path() + "/reading.wav";
    std::ofstream(file) << "old";
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string expected =
        "pemilik dan grup berkas tidak dapat dipertahankan (operasi tidak diizinkan)";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) { // as nobody: the file stays root's
        const bool asNobody = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(asNobody && Write(GetParam(), file) == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not refused: " << expected;
    EXPECT_EQ(FileContents(file), "old");
    EXPECT_EQ(StatOf(file).st_uid, 0u);
    EXPECT_EQ(dir.names(), std::set<std::string>{"reading.wav"});
}

TEST_P(AtomicWriteTest, NewFileTakesTheUmask)
{
    ScratchDir dir;
    const std::string file = dir.path() + "/reading.wav";
    const mode_t saved = ::umask(027);
    const std::string error = Write(GetParam(), file);
    ::umask(saved);
    EXPECT_EQ(error, "");
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0640u);
}

// The temporary name is made to fit: the longest legal names work, new or
// replaced, and nothing else is left.
TEST_P(AtomicWriteTest, LongestLegalNamesWork)
{
    for (const std::size_t length : {std::size_t{254}, std::size_t{255}}) {
        for (const bool existing : {false, true}) {
            ScratchDir dir;
            const std::string name = std::string(length - 4, 'a') + ".wav";
            const std::string file = dir.path() + "/" + name;
            if (existing) {
                std::ofstream(file) << "old";
            }
            EXPECT_EQ(Write(GetParam(), file), "") << length << (existing ? " replacing" : " new");
            EXPECT_TRUE(FileContents(file) == NewBytes(GetParam()));
            EXPECT_EQ(dir.names(), std::set<std::string>{name});
        }
    }
}

// A symbolic link stays a link, and the file it points to (here in another
// directory) gets the new bytes.
TEST_P(AtomicWriteTest, SymbolicLinkWritesTheFileItPointsTo)
{
    ScratchDir dir;
    ASSERT_EQ(::mkdir((dir.path() + "/links").c_str(), 0755), 0);
    const std::string target = dir.path() + "/reading.wav";
    const std::string link = dir.path() + "/links/link.wav";
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), 0640);
    ASSERT_EQ(::symlink("../reading.wav", link.c_str()), 0);
    EXPECT_EQ(Write(GetParam(), link), "");
    struct stat st = {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(FileContents(target) == NewBytes(GetParam()));
    EXPECT_EQ(StatOf(target).st_mode & 07777, 0640u);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"links", "reading.wav"}));
    EXPECT_EQ(testsupport::NamesIn(dir.path() + "/links"), std::set<std::string>{"link.wav"});
}

TEST_P(AtomicWriteTest, DanglingLinkIsRefused)
{
    ScratchDir dir;
    const std::string link = dir.path() + "/link.wav";
    ASSERT_EQ(::symlink("missing.wav", link.c_str()), 0);
    EXPECT_EQ(Write(GetParam(), link), "tautan simbolik ke berkas yang tidak ada");
    EXPECT_EQ(dir.names(), std::set<std::string>{"link.wav"});
}

TEST_P(AtomicWriteTest, DevicesPipesAndKernelFilesAreNotRegularFiles)
{
    ScratchDir dir;
    const std::string fifo = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &target :
         {fifo, std::string("/dev/null"), std::string("/proc/self/status"),
          std::string("/sys/kernel/mm/transparent_hugepage/enabled")}) {
        struct stat st = {};
        if (::stat(target.c_str(), &st) != 0) {
            continue; // not on this machine
        }
        EXPECT_EQ(Write(GetParam(), target), "bukan berkas biasa") << target;
    }
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
    EXPECT_EQ(dir.names(), std::set<std::string>{"pipe"});
}

INSTANTIATE_TEST_SUITE_P(Ways, AtomicWriteTest,
                         testing::Values(Way::Unnamed, Way::Named, Way::Tool),
                         [](const testing::TestParamInfo<Way> &info) {
                             return WayName(info.param);
                         });

struct FailRow : table::Row
{
    std::string target; // relative to a fresh directory unless absolute
    bool existingFile;  // the target exists as a regular file first
    long sizeLimit;     // RLIMIT_FSIZE while writing, 0 for none
    const char *reason; // the reason given ("" for any)
};

class AtomicWriteFailTest : public testing::TestWithParam<std::tuple<FailRow, Way>>
{
};

// A failed write leaves no half file nor temporary file, keeps an existing
// file as it was, and says why in Indonesian.
TEST_P(AtomicWriteFailTest, FailedWriteLeavesNothingAndSaysWhy)
{
    const auto &[row, way] = GetParam();
    ScratchDir dir;
    const std::string target = row.target[0] == '/' ? row.target : dir.path() + "/" + row.target;
    if (row.target == "dir") {
        ::mkdir(target.c_str(), 0755);
    }
    if (row.existingFile) {
        std::ofstream(target) << "old content";
    }
    const std::set<std::string> before = dir.names();

    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    if (row.sizeLimit > 0) {
        std::signal(SIGXFSZ, SIG_IGN); // the tool inherits it: a write fails instead
        rlimit limit = saved;
        limit.rlim_cur = static_cast<rlim_t>(row.sizeLimit);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const std::string error = Write(way, target);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_NE(error, "");
    EXPECT_EQ(error.find(row.reason), 0u) << error;
    EXPECT_EQ(dir.names(), before);
    if (row.existingFile) {
        EXPECT_EQ(FileContents(target), "old content");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AtomicWriteFailTest,
    testing::Combine(
        testing::Values(FailRow{"DirectoryInTheWay", "dir", false, 0, "adalah direktori"},
                        FailRow{"NoSuchDirectory", "missing/reading.wav", false, 0,
                                "berkas atau direktori tidak ada"},
                        // /sys takes no new files, not even from root (the reason
                        // depends on how it is mounted).
                        FailRow{"SystemDirectoryNotWritable", "/sys/reading.wav", false, 0, ""},
                        // The disk filling up: writes past the size limit fail.
                        FailRow{"NoRoomLeft", "reading.wav", false, 1024, "berkas terlalu besar"},
                        FailRow{"NoRoomLeftExistingFileKept", "reading.wav", true, 1024,
                                "berkas terlalu besar"}),
        testing::Values(Way::Unnamed, Way::Named, Way::Tool)),
    [](const testing::TestParamInfo<std::tuple<FailRow, Way>> &info) {
        return std::string(std::get<0>(info.param).name) + WayName(std::get<1>(info.param));
    });

// A signal that ends the program while a named temporary file is being
// written removes it. A child writes one large file after another until the
// signal arrives, which the parent sends once it sees a temporary file.
TEST(AtomicWriteSignals, NamedTemporaryFileIsRemovedWhenASignalEndsTheProgram)
{
    const std::string bytes(16 << 20, 'x');
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ScratchDir dir;
        const std::string file = dir.path() + "/reading.wav";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                if (!cli::WriteFileAtomically(file, bytes, cli::TemporaryFile::Named).empty()) {
                    ::_exit(3);
                }
            }
        }
        bool sawTemporary = false;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!sawTemporary && std::chrono::steady_clock::now() < deadline) {
            for (const std::string &name : dir.names()) {
                sawTemporary = sawTemporary || name.rfind(".reading.wav.tmp", 0) == 0;
            }
            std::this_thread::yield();
        }
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(sawTemporary) << "signal " << signal;
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal << ", status " << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        for (const std::string &name : dir.names()) {
            EXPECT_EQ(name, "reading.wav") << "left behind after signal " << signal;
        }
    }
}

// Whether `pid` has a file open in `dir` (an unnamed one shows as
// "dir/#inode (deleted)").
bool HasFileOpenIn(pid_t pid, const std::string &dir)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const std::string &fd : testsupport::NamesIn(fds)) {
        char target[4096];
        const ssize_t n = ::readlink((fds + "/" + fd).c_str(), target, sizeof target);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)).rfind(dir + "/", 0) == 0) {
            return true;
        }
    }
    return false;
}

// Ending the tool while it writes a new file leaves nothing behind, not even
// SIGKILL: at most the complete file, if it already had its name.
TEST(AtomicWriteSignals, EndingTheToolWhileItWritesANewFileLeavesNothingBehind)
{
    int caught = 0;
    for (const int signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP}) {
        // Each signal gets a few tries at catching the file open.
        for (int attempt = 0; attempt < 5; ++attempt) {
            ScratchDir dir;
            const std::string file = dir.path() + "/reading.wav";
            testsupport::Process tool(TERBILANG_EXE, {"--wav", file, std::string(36, '9')});
            ASSERT_TRUE(tool.started());
            bool open = false;
            const auto deadline = std::chrono::steady_clock::now() + 30s;
            while (!open && ::kill(tool.pid(), 0) == 0 &&
                   std::chrono::steady_clock::now() < deadline) {
                open = HasFileOpenIn(tool.pid(), dir.path());
            }
            ::kill(tool.pid(), signal);
            const Finished done = tool.finish();
            std::set<std::string> left = dir.names();
            if (left.erase("reading.wav") == 1) {
                EXPECT_TRUE(wavefile::ReadWave(FileContents(file)).has_value()) << "a partial file";
            }
            EXPECT_EQ(left, std::set<std::string>{}) << "signal " << signal;
            if (open && done.status == 128 + signal) {
                ++caught;
                break;
            }
        }
    }
    // The write of several MB with its flush to disk takes long enough to be
    // caught open at least once.
    EXPECT_GT(caught, 0);
}

} // namespace
