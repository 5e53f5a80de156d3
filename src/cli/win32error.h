// Win32 errors as the tool reports them: each common one as the errno value
// that means the same, so a Windows user reads the same Indonesian reason
// (messages.h) as a Linux user for the same fault.
#pragma once

#include <string>

namespace cli {

/// The errno value that means what the Win32 error `error` (GetLastError())
/// means, or 0 for one without a counterpart here.
int ErrnoOfWin32Error(unsigned long error);

/// The errno value of ErrnoOfWin32Error(), or EIO for one without a
/// counterpart: for the tool's streams, whose errors are errno values.
int StreamErrno(unsigned long error);

/// The reason of the Win32 error `error` in Indonesian: the text of its errno
/// counterpart, SystemReason(ERROR_ACCESS_DENIED's EACCES) "izin ditolak";
/// else "galat sistem N" and the system's own words.
std::string Win32Reason(unsigned long error);

} // namespace cli
