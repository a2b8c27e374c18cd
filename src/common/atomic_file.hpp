#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quarlo {

// Replaces the file at `path` with `contents` so that it is either wholly the
// old file or wholly the new one, also after a crash or a full disk.
//
// The contents go to a new temporary file beside `path`, created under a
// unique name that no existing file or link may hold (a link planted there is
// never followed), flushed to the disk and then renamed over `path`; the
// folder is flushed after the rename. A replaced file keeps its permission
// bits; a new one gets the usual ones (0666 less the umask). A link at `path`
// itself is replaced, not followed. On every failure the temporary file is
// removed and the previous file stays as it was.
//
// Returns an empty text on success, else a message that names `path` and
// says what failed and why, e.g.
// "/data/gold.cell: cannot write the file (No space left on device)".
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The same with the parts of the temporary names given: each name tried is
// ".NAME." + temporarySuffix() + ".tmp" beside `path` (six random characters
// above), which lets tests plant files and links at the very names tried.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                                const std::function<std::string()>& temporarySuffix);

}  // namespace quarlo
