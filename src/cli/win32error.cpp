// Win32 errors in Indonesian: ErrnoOfWin32Error(), Win32Reason().
#include "cli/win32error.h"

#include "cli/messages.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>
#include <windows.h>

namespace cli {

namespace {

// The Win32 errors a file, a directory or a stream meets, with the errno
// value whose text says the same.
constexpr std::pair<DWORD, int> Win32Errnos[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_BUSY, EBUSY},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
    {ERROR_FILE_TOO_LARGE, EFBIG},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_INVALID_NAME, EINVAL},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_NOT_SUPPORTED, EOPNOTSUPP},
    {ERROR_DEV_NOT_EXIST, ENODEV},
    {ERROR_NOT_READY, ENODEV},
    {ERROR_CRC, EIO},
    {ERROR_READ_FAULT, EIO},
    {ERROR_WRITE_FAULT, EIO},
    {ERROR_GEN_FAILURE, EIO},
    {ERROR_IO_DEVICE, EIO},
};

// The system's own words for `error`, UTF-8, without the line end.
std::string SystemWords(DWORD error)
{
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address
    // through this pointer, which is why the pointer's address is cast and passed; it stays null
    // when formatting fails, and LocalFree below releases it either way.
    wchar_t *text = nullptr;
    // The returned length counts wide characters without the terminating null, and is 0 on
    // failure; language 0 leaves the choice of language to the system.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string words;
    if (length > 0 && text != nullptr) {
        // The first call, with no output buffer, only measures the UTF-8 size in bytes; the second
        // fills the string. Passing an explicit length means no terminating null is counted or
        // written.
        const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr,
                                                0, nullptr, nullptr);
        // A failed size query returns 0, which leaves the words empty.
        words.resize(static_cast<std::size_t>(std::max(bytes, 0)));
        ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), words.data(), bytes,
                              nullptr, nullptr);
    }
    ::LocalFree(text);
    // System texts end with a full stop and a line end; trimming them lets the words sit inside
    // the parentheses of the reason. For example, a text ending in ".\r\n" loses all three bytes.
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' ||
                              words.back() == '.')) {
        words.pop_back();
    }
    return words;
}

} // namespace

int ErrnoOfWin32Error(unsigned long error)
{
    // A linear search of the table where the first match wins; a code absent from the table, 0
    // included, gives 0.
    const auto known = std::find_if(std::begin(Win32Errnos), std::end(Win32Errnos),
                                    [error](const auto &entry) { return entry.first == error; });
    return known != std::end(Win32Errnos) ? known->second : 0;
}

int StreamErrno(unsigned long error)
{
    const int known = ErrnoOfWin32Error(error);
    return known != 0 ? known : EIO;
}

std::string Win32Reason(unsigned long error)
{
    // A mapped error gets the same errno text a Linux user reads; any other code is shown by
    // number, e.g. "galat sistem 1234", with the system's words in parentheses only when there are
    // some.
    if (const int known = ErrnoOfWin32Error(error); known != 0) {
        return SystemReason(known);
    }
    const std::string words = SystemWords(error);
    return "galat sistem " + std::to_string(error) + (words.empty() ? "" : " (" + words + ")");
}

} // namespace cli
