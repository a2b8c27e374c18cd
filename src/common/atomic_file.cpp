#include "common/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <system_error>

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

}  // namespace

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    return writeFileAtomically(path, contents, randomSuffix);
}

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                                const std::function<std::string()>& temporarySuffix) {
    const auto fail = [&](const std::string& what, int error) {
        return path.string() + ": " + what + " (" + reason(error) + ")";
    };
    const std::string target = path.filename().string();
    if (target.empty() || target == "." || target == "..") return path.string() + ": is not a file name";

    // A file being replaced keeps its permission bits; a new one gets
    // 0666 less the umask, which open applies.
    mode_t mode = 0666;
    bool keepMode = false;
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
        keepMode = true;
    }

    const std::filesystem::path folder = folderOf(path);
    TemporaryFile temporary;
    // Private until the permission bits are set.
    FileDescriptor fd(temporary.create(folder, target, keepMode ? 0600 : mode, temporarySuffix));
    if (fd.get() < 0) return fail("cannot create a temporary file in its folder", errno);
    if (keepMode && ::fchmod(fd.get(), mode) != 0)
        return fail("cannot set the permissions of the new file", errno);
    if (!writeAll(fd.get(), contents) || ::fsync(fd.get()) != 0 || fd.close() != 0)
        return fail("cannot write the file", errno);
    if (::rename(temporary.name().c_str(), path.c_str()) != 0)
        return fail("cannot replace the file", errno);
    temporary.keep();
    flushFolder(folder);
    return {};
}

}  // namespace quarlo
