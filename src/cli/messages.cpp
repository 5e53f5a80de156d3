// The tool's messages and the Indonesian reasons for system errors.
#include "cli/messages.h"

#include "cli/writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <unistd.h>
#include <utility>

namespace cli {

namespace {

// The errors a file, a directory or a stream meets, in Indonesian.
constexpr std::pair<int, std::string_view> SystemReasons[] = {
    {EACCES, "izin ditolak"},
    {EPERM, "operasi tidak diizinkan"},
    {ENOENT, "berkas atau direktori tidak ada"},
    {ENOTDIR, "bukan direktori"},
    {EISDIR, "adalah direktori"},
    {EEXIST, "berkas sudah ada"},
    {ENOSPC, "ruang penyimpanan penuh"},
#ifdef EDQUOT // not on Windows
    {EDQUOT, "kuota penyimpanan habis"},
#endif
    {EFBIG, "berkas terlalu besar"},
    {EROFS, "sistem berkas hanya-baca"},
    {ENAMETOOLONG, "nama berkas terlalu panjang"},
    {ELOOP, "terlalu banyak tautan simbolik"},
    {EXDEV, "beda sistem berkas"},
    {ETXTBSY, "berkas sedang dijalankan"},
    {EBUSY, "sedang dipakai"},
    {EIO, "galat masukan/keluaran"},
    {EPIPE, "pipa terputus"},
    {EBADF, "deskriptor berkas tidak sah"},
    {EINVAL, "argumen tidak sah"},
    {ENOMEM, "memori tidak cukup"},
    {EMFILE, "terlalu banyak berkas terbuka"},
    {ENFILE, "terlalu banyak berkas terbuka di sistem"},
    {EAGAIN, "sumber daya sementara tidak tersedia"},
    {ENXIO, "perangkat atau alamat tidak ada"},
    {ENODEV, "perangkat tidak ada"},
    {EOPNOTSUPP, "operasi tidak didukung"},
#ifdef ESTALE // not on Windows
    {ESTALE, "berkas NFS kedaluwarsa"},
#endif
};

} // namespace

// Builds the line as ProgramName, ": ", where, ": ", reason and a newline, so ErrorLine("baris 2",
// "izin ditolak") gives "terbilang: baris 2: izin ditolak\n"; the reserved 5 extra bytes are the
// two ": " separators and the newline.
std::string ErrorLine(std::string_view where, std::string_view reason)
{
    std::string line;
    line.reserve(ProgramName.size() + where.size() + reason.size() + 5);
    line.append(ProgramName).append(": ").append(where).append(": ").append(reason).append("\n");
    return line;
}

void Report(std::string_view where, std::string_view reason)
{
    // Builds the whole line first so it goes out in a single WriteAll call; the status WriteAll
    // returns is not used here.
    WriteAll(STDERR_FILENO, ErrorLine(where, reason));
}

std::string SystemReason(int error)
{
    // A linear search over the small table; the first entry whose errno equals `error` gives the
    // Indonesian text, so an errno listed twice would only ever show its first text.
    const auto known = std::find_if(std::begin(SystemReasons), std::end(SystemReasons),
                                    [error](const auto &entry) { return entry.first == error; });
    if (known != std::end(SystemReasons)) {
        return std::string(known->second);
    }
    // For an errno outside the table, with N its number, the result is "galat sistem N (...)" with
    // the C library's strerror text in the parentheses, so no error ends up without a reason.
    return "galat sistem " + std::to_string(error) + " (" + std::strerror(error) + ")";
}

} // namespace cli
