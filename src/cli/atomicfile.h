// Writing a file whole or not at all, as --wav does: the bytes go to a
// temporary file beside the target, which takes the target's name only once
// it is complete and on disk.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Where WriteFileAtomically() keeps the bytes until they take the target's name.
enum class TemporaryFile {
    UnnamedWherePossible, // an O_TMPFILE file, else a named one (the normal choice)
    Named,                // always a named hidden file beside the target
};

/// Writes `bytes` to the file `path` whole or not at all, and returns "" or
/// the reason it could not, in Indonesian.
///
/// The bytes go into an unnamed temporary file (O_TMPFILE) in the target's
/// directory and are flushed to disk. A new file then takes its name at
/// once. An existing file is replaced by a rename, which needs a name to
/// rename from: the complete file is linked as a hidden ".NAME.tmpPID-N"
/// beside it first, so a SIGKILL in the instant between the link and the
/// rename leaves that complete hidden file behind (and the old file as it
/// was). Where the file system has no unnamed files, the bytes go into that
/// hidden file from the start; it is removed on failure and on every
/// catchable signal that would end the program, but a SIGKILL while it is
/// written leaves it, partial.
///
/// A symbolic link is followed: the file it points to is replaced, and the
/// link stays. A link to nothing is refused. A replaced file keeps its
/// permission bits, its owner and its group; where the owner or group
/// cannot be kept (a user replacing another user's file), nothing is
/// written. A device, a pipe or a file of /proc or /sys is refused as
/// "bukan berkas biasa". On failure `path` is left as it was.
std::string WriteFileAtomically(const std::string &path, std::string_view bytes,
                                TemporaryFile temporary = TemporaryFile::UnnamedWherePossible);

} // namespace cli
