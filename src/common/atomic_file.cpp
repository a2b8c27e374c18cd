#include "common/atomic_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <system_error>

#include "common/input_file.hpp"

namespace quarlo {
namespace {

std::string reason(int error) {
    return std::generic_category().message(error);
}

// The folder that holds `path`, "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Six characters no other writer can foresee.
std::string randomSuffix() {
    static constexpr char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), static_cast<unsigned>(::getpid()),
                           static_cast<unsigned>(
                               std::chrono::steady_clock::now().time_since_epoch().count())};
        return std::mt19937_64(seed);
    }();
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kAlphabet[pick(engine)];
    return suffix;
}

// An open file descriptor, closed when the object goes.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now, for the error a delayed write may report at the close.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// The temporary file, removed again unless it was renamed into place.
class TemporaryFile {
  public:
    TemporaryFile() = default;
    ~TemporaryFile() {
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates a new file in `folder`, named after `target`. O_EXCL refuses
    // any name that exists, a link included, so nothing is ever followed or
    // overwritten; a taken name just means trying another one.
    int create(const std::filesystem::path& folder, const std::string& target, mode_t mode,
               const std::function<std::string()>& suffix) {
        // Cut so that the name stays within the usual 255-byte limit.
        const std::string base = "." + target.substr(0, 200) + ".";
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const std::string name = (folder / (base + suffix() + ".tmp")).string();
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  mode);
            if (fd >= 0) {
                name_ = name;
                return fd;
            }
            if (errno != EEXIST) return -1;
        }
        errno = EEXIST;
        return -1;
    }

    const std::string& name() const { return name_; }
    void keep() { name_.clear(); }

  private:
    static constexpr int kAttempts = 100;
    std::string name_;
};

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. The new file is in place already, so a
// folder that cannot be flushed (some file systems refuse) is no failure.
void flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Leftovers of writers killed mid-write: ".NAME.XXXXXX.tmp" files of ours,
// untouched for a day, are removed when the folder is written to again.
bool isOurTemporaryName(const std::string& name) {
    constexpr std::size_t kSuffix = 1 + 6 + 4;  // ".XXXXXX.tmp"
    if (name.size() < 2 + kSuffix || name[0] != '.') return false;
    if (name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
    const std::size_t dot = name.size() - kSuffix;
    if (name[dot] != '.') return false;
    for (std::size_t i = dot + 1; i < dot + 7; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

void removeStaleTemporaries(const std::filesystem::path& folder) {
    constexpr auto kStaleAfter = std::chrono::hours(24);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    const auto now = std::chrono::system_clock::now();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isOurTemporaryName(name)) continue;
        struct stat status {};
        if (::fstatat(dirFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        const auto modified = std::chrono::system_clock::from_time_t(status.st_mtime);
        if (S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && now - modified > kStaleAfter)
            ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir);
}

// Gives the new file the old one's owner and group where this process may
// (root writing a user's file), else at least its group.
void keepOwner(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// Where the contents go: `path`, or the file that a link at `path` names.
struct Destination {
    std::filesystem::path path;
    bool exists = false;
    struct stat status {};
    std::string error;
};

Destination destinationOf(const std::filesystem::path& path) {
    Destination d;
    d.path = path;
    if (::lstat(path.c_str(), &d.status) != 0) return d;  // a new file
    if (S_ISLNK(d.status.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) {
            const int error = errno;
            std::error_code ignored;
            const std::filesystem::path to = std::filesystem::read_symlink(path, ignored);
            d.error = error == ENOENT
                          ? path.string() + ": is a link to " + to.string() + ", which does not exist"
                          : path.string() + ": cannot follow the link (" + reason(error) + ")";
            return d;
        }
        d.path = resolved;
        std::free(resolved);
        if (::stat(d.path.c_str(), &d.status) != 0) {
            d.error = path.string() + ": cannot follow the link (" + reason(errno) + ")";
            return d;
        }
    }
    if (!S_ISREG(d.status.st_mode)) {
        d.error = path.string() + ": is " + fileKind(d.status.st_mode) + ", not a file";
        return d;
    }
    // Refused as the shell refuses "> file": a read-only file stays as it is.
    if (::faccessat(AT_FDCWD, d.path.c_str(), W_OK, AT_EACCESS) != 0) {
        d.error = path.string() + ": cannot write the file (" + reason(errno) + ")";
        return d;
    }
    d.exists = true;
    return d;
}

// A file with several names (hard links) is overwritten where it is, so
// that every name still shows it; the caller made sure the space is there.
std::string overwriteInPlace(const Destination& d, std::string_view contents) {
    FileDescriptor fd(::open(d.path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0) return reason(errno);
    if (opened.st_ino != d.status.st_ino || opened.st_dev != d.status.st_dev)
        return "it was replaced meanwhile";
    if (!writeAll(fd.get(), contents) ||
        ::ftruncate(fd.get(), static_cast<off_t>(contents.size())) != 0 ||
        ::fsync(fd.get()) != 0 || fd.close() != 0)
        return reason(errno);
    return {};
}

}  // namespace

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    return writeFileAtomically(path, contents, randomSuffix);
}

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                                const std::function<std::string()>& temporarySuffix) {
    const auto fail = [&](const std::string& what, int error) {
        return path.string() + ": " + what + " (" + reason(error) + ")";
    };
    const std::string name = path.filename().string();
    if (name.empty() || name == "." || name == "..") return path.string() + ": is not a file name";

    const Destination destination = destinationOf(path);
    if (!destination.error.empty()) return destination.error;
    // A file being replaced keeps its permission bits, less set-user-ID,
    // set-group-ID and sticky; a new one gets 0666 less the umask, which
    // open applies.
    const mode_t mode = destination.exists ? destination.status.st_mode & 0777 : 0666;

    const std::filesystem::path folder = folderOf(destination.path);
    removeStaleTemporaries(folder);
    TemporaryFile temporary;
    // Private until the owner and the permission bits are set.
    FileDescriptor fd(temporary.create(folder, destination.path.filename().string(),
                                       destination.exists ? 0600 : mode, temporarySuffix));
    if (fd.get() < 0) return fail("cannot create a temporary file in its folder", errno);
    if (destination.exists) {
        keepOwner(fd.get(), destination.status);
        if (::fchmod(fd.get(), mode) != 0)
            return fail("cannot set the permissions of the new file", errno);
    }
    if (!writeAll(fd.get(), contents) || ::fsync(fd.get()) != 0 || fd.close() != 0)
        return fail("cannot write the file", errno);
    if (destination.exists && destination.status.st_nlink > 1) {
        // The whole text fitted; its space is handed back before the file is overwritten.
        ::unlink(temporary.name().c_str());
        temporary.keep();
        const std::string error = overwriteInPlace(destination, contents);
        if (!error.empty()) return path.string() + ": cannot write the file (" + error + ")";
        return {};
    }
    if (::rename(temporary.name().c_str(), destination.path.c_str()) != 0)
        return fail("cannot replace the file", errno);
    temporary.keep();
    flushFolder(folder);
    return {};
}

}  // namespace quarlo
