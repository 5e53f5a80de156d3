// Writing a file whole or not at all on Windows: WriteFileAtomically(). The
// bytes go to a hidden-by-name temporary file beside the target, are flushed
// to disk, and the file then takes the target's name in one step
// (MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH); the
// temporary file is removed on failure and on Ctrl+C, Ctrl+Break or the
// console's closing.
#include "cli/atomicfile.h"
#include "cli/messages.h"
#include "cli/win32error.h"

#include <cerrno>
#include <mutex>
#include <windows.h>

namespace cli {

namespace {

// The reason given for a target that is a device (CON, NUL, COM1) or a pipe.
constexpr const char *NotARegularFile = "bukan berkas biasa";

// `text` (UTF-8) as UTF-16, or nothing when it is not UTF-8.
bool Widen(const std::string &text, std::wstring &wide)
{
    const int count = static_cast<int>(text.size());
    const int units =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), count, nullptr, 0);
    if (units <= 0 && !text.empty()) {
        return false;
    }
    wide.assign(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), count, wide.data(), units);
    return true;
}

// The temporary file being written, for the console's control handler.
std::mutex PendingLock;
std::wstring PendingTemporary;

BOOL WINAPI RemoveTemporaryAndEnd(DWORD)
{
    std::lock_guard<std::mutex> lock(PendingLock);
    if (!PendingTemporary.empty()) {
        ::DeleteFileW(PendingTemporary.c_str());
        PendingTemporary.clear();
    }
    return FALSE; // the next handler, in the end the system's, ends the program
}

// While alive, Ctrl+C and the other console events remove the pending
// temporary file before the program ends.
class TemporaryFileGuard
{
public:
    TemporaryFileGuard() { ::SetConsoleCtrlHandler(RemoveTemporaryAndEnd, TRUE); }
    ~TemporaryFileGuard()
    {
        forget();
        ::SetConsoleCtrlHandler(RemoveTemporaryAndEnd, FALSE);
    }
    TemporaryFileGuard(const TemporaryFileGuard &) = delete;
    TemporaryFileGuard &operator=(const TemporaryFileGuard &) = delete;

    /// Creates the new file `name` and makes it the pending temporary file.
    HANDLE create(const std::wstring &name)
    {
        std::lock_guard<std::mutex> lock(PendingLock);
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            PendingTemporary = name;
        }
        return file;
    }

    /// Gives the pending temporary file the name `path`; 0 or a Win32 error.
    DWORD renameTo(const std::wstring &path)
    {
        std::lock_guard<std::mutex> lock(PendingLock);
        if (!::MoveFileExW(PendingTemporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return ::GetLastError();
        }
        PendingTemporary.clear();
        return 0;
    }

    /// Removes the pending temporary file, if any.
    void forget()
    {
        std::lock_guard<std::mutex> lock(PendingLock);
        if (!PendingTemporary.empty()) {
            ::DeleteFileW(PendingTemporary.c_str());
            PendingTemporary.clear();
        }
    }
};

// Writes all of `bytes` to `file` and flushes them to disk; 0 or a Win32 error.
DWORD WriteAllAndFlush(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
            return ::GetLastError();
        }
        if (written == 0) {
            return ERROR_WRITE_FAULT;
        }
        bytes.remove_prefix(written);
    }
    return ::FlushFileBuffers(file) ? 0 : ::GetLastError();
}

// Whether `path` names a device or a pipe rather than a file on a disk.
bool IsDevice(const std::wstring &path)
{
    const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool device = ::GetFileType(file) != FILE_TYPE_DISK;
    ::CloseHandle(file);
    return device;
}

} // namespace

std::string WriteFileAtomically(const std::string &path, std::string_view bytes, TemporaryFile)
{
    std::wstring target;
    if (path.empty() || !Widen(path, target)) {
        return SystemReason(EINVAL);
    }
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return SystemReason(EISDIR);
    }
    if (IsDevice(target)) {
        return NotARegularFile;
    }
    // The temporary file goes beside the target, named after it.
    const std::size_t slash = target.find_last_of(L"\\/:");
    const std::wstring dir = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
    const std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
    if (base.empty()) {
        return SystemReason(EISDIR);
    }

    TemporaryFileGuard guard;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = 0;
    for (unsigned attempt = 0; file == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        const std::wstring name = dir + L"." + base + L".tmp" +
                                  std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(attempt);
        file = guard.create(name);
        error = file == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        return Win32Reason(error);
    }
    error = WriteAllAndFlush(file, bytes);
    if (!::CloseHandle(file) && error == 0) {
        error = ::GetLastError();
    }
    if (error == 0) {
        error = guard.renameTo(target);
    }
    if (error != 0) {
        guard.forget();
        return Win32Reason(error);
    }
    return {};
}

} // namespace cli
