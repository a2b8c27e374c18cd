#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quarlo {

// Replaces the file at `path` with `contents` so that it is either wholly the
// old file or wholly the new one, also after a crash or a full disk.
//
// The contents go to a new temporary file beside the target, created under a
// unique name that no existing file or link may hold (a link planted there is
// never followed), flushed to the disk and then renamed over the target; the
// folder is flushed after the rename.
//
// What is at `path` decides:
// - nothing: a new file with the usual permissions (0666 less the umask);
// - a regular file: replaced; it keeps its permission bits (set-user-ID,
//   set-group-ID and sticky dropped) and, where this process may, its owner
//   and group. A file this process may not write (read-only, 0444) is
//   refused with "Permission denied", as the shell refuses it;
// - a regular file with several hard links: the new contents are first
//   written in full to the temporary file (so that a full disk shows before
//   anything changes), then written over the file in place, so that every
//   link keeps naming it;
// - a symbolic link: written through, as editors do: the file it names is
//   replaced in its own folder and the link stays. A link to nothing, or to
//   something that is not a regular file, is refused;
// - anything else (a folder, a named pipe, a device, a socket) is refused with
//   one line that says what it is; nothing is created or renamed.
// Temporary files of this naming pattern (".NAME.XXXXXX.tmp", left by a writer
// killed mid-write) that belong to this user and were untouched for a day are
// removed from the target's folder when it is written to again.
// On every failure the temporary file is removed and the previous file stays
// as it was.
//
// Returns an empty text on success, else a message that names `path` and
// says what failed and why, e.g.
// "/data/gold.cell: cannot write the file (No space left on device)".
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The same with the parts of the temporary names given: each name tried is
// ".NAME." + temporarySuffix() + ".tmp" beside the target (six random characters
// above), which lets tests plant files and links at the very names tried.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                                const std::function<std::string()>& temporarySuffix);

}  // namespace quarlo
