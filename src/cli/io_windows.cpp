// The tool's standard streams on Windows: ReadSome(), SameFile() and
// WriteAll(). A console is read and written as UTF-16 text (ReadConsoleW,
// WriteConsoleW), so the words show right whatever its code page; a pipe or
// a file gets the bytes as they are, UTF-8 with LF line ends as on Linux,
// with no translation of line ends.
#include "cli/io.h"
#include "cli/win32error.h"
#include "cli/writer.h"

#include <cerrno>
#include <cstring>
#include <io.h>
#include <string>
#include <windows.h>

namespace cli {

namespace {

HANDLE HandleOf(int fd)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

// `units` UTF-16 code units as UTF-8; what is not a character (a lone
// surrogate) becomes U+FFFD.
std::string Utf8Of(const wchar_t *text, int units)
{
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, units, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

// A high surrogate that ended the last console read, joined to the next.
wchar_t PendingHighSurrogate = 0;

// Reads the console as UTF-16 and hands it on as UTF-8. Ctrl+Z at the start
// of a read ends the input, as Windows programs do.
long ReadConsole(HANDLE handle, char *buffer, std::size_t size, int &error)
{
    // Each UTF-16 unit is at most 3 bytes of UTF-8 (a pair is 4 for two).
    wchar_t units[4096];
    std::size_t room = std::min<std::size_t>(size / 3, std::size(units));
    std::size_t have = 0;
    if (PendingHighSurrogate != 0) {
        units[have++] = PendingHighSurrogate;
        PendingHighSurrogate = 0;
    }
    DWORD read = 0;
    if (!::ReadConsoleW(handle, units + have, static_cast<DWORD>(room - have), &read, nullptr)) {
        error = StreamErrno(::GetLastError());
        return -1;
    }
    have += read;
    if (read == 0 || units[have - read] == L'\x1A') {
        return 0;
    }
    if (units[have - 1] >= 0xD800 && units[have - 1] < 0xDC00) {
        PendingHighSurrogate = units[--have];
    }
    const std::string utf8 = Utf8Of(units, static_cast<int>(have));
    std::copy(utf8.begin(), utf8.end(), buffer);
    return static_cast<long>(utf8.size());
}

// Writes UTF-8 to the console as UTF-16; 0 or an errno value.
int WriteConsole(HANDLE handle, std::string_view bytes)
{
    const int count = static_cast<int>(bytes.size());
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), count, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), count, text.data(), units);
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 16384));
        if (!::WriteConsoleW(handle, text.data() + done, chunk, &written, nullptr)) {
            return StreamErrno(::GetLastError());
        }
        if (written == 0) {
            return EIO;
        }
        done += written;
    }
    return 0;
}

// Whether two handles are one pipe (CompareObjectHandles, Windows 10 and
// later; false where the system lacks it).
bool SamePipe(HANDLE a, HANDLE b)
{
    using Compare = BOOL(WINAPI *)(HANDLE, HANDLE);
    static const Compare compare = [] {
        const HMODULE kernel = ::GetModuleHandleW(L"kernelbase.dll");
        return kernel != nullptr ? reinterpret_cast<Compare>(reinterpret_cast<void *>(
                                       ::GetProcAddress(kernel, "CompareObjectHandles")))
                                 : nullptr;
    }();
    return a == b || (compare != nullptr && compare(a, b));
}

} // namespace

long ReadSome(int fd, char *buffer, std::size_t size, int &error)
{
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        error = EBADF;
        return -1;
    }
    if (IsConsole(handle)) {
        return ReadConsole(handle, buffer, size, error);
    }
    DWORD read = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(handle, buffer, wanted, &read, nullptr)) {
        const DWORD failure = ::GetLastError();
        if (failure == ERROR_BROKEN_PIPE || failure == ERROR_HANDLE_EOF) {
            return 0; // the writing end closed: the end of the input
        }
        error = StreamErrno(failure);
        return -1;
    }
    return static_cast<long>(read);
}

bool SameFile(int a, int b)
{
    const HANDLE first = HandleOf(a);
    const HANDLE second = HandleOf(b);
    if (first == INVALID_HANDLE_VALUE || second == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (IsConsole(first) || IsConsole(second)) {
        return IsConsole(first) && IsConsole(second);
    }
    const DWORD type = ::GetFileType(first);
    if (type != ::GetFileType(second)) {
        return false;
    }
    if (type == FILE_TYPE_PIPE && SamePipe(first, second)) {
        return true;
    }
    // A file, or a pipe whose handles name it apart (wine gives each of the
    // POSIX descriptors it starts a program with a handle of its own): the
    // same volume and file id.
    FILE_ID_INFO one;
    FILE_ID_INFO other;
    return (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) &&
           ::GetFileInformationByHandleEx(first, FileIdInfo, &one, sizeof one) &&
           ::GetFileInformationByHandleEx(second, FileIdInfo, &other, sizeof other) &&
           one.VolumeSerialNumber == other.VolumeSerialNumber &&
           std::memcmp(&one.FileId, &other.FileId, sizeof one.FileId) == 0;
}

int WriteAll(int fd, std::string_view bytes)
{
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        return EBADF;
    }
    if (IsConsole(handle)) {
        return WriteConsole(handle, bytes);
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
            return StreamErrno(::GetLastError());
        }
        if (written == 0) {
            return EIO;
        }
        bytes.remove_prefix(written);
    }
    return 0;
}

} // namespace cli
