/*
 * Opens a path for reading only when it is a regular file, and reads it whole with a byte limit. A
 * failure does not throw: the object keeps descriptor -1 and the message, which readAll hands back
 * unchanged. open checks the kind with stat before opening, opens without blocking, checks the
 * kind again with fstat on the descriptor, then clears O_NONBLOCK. readRegularFile puts open and
 * readAll together and returns either the bytes or the reason.
 */
#include "common/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace quarlo {

std::string fileKind(unsigned mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    // Reached for any mode that none of the tests above matches.
    return "not a regular file";
}

namespace {

std::string notAFile(const std::string& path, mode_t mode) {
    return path + ": is " + fileKind(mode) + ", not a file";
}

std::string cannotOpen(const std::string& path, int error) {
    return path + ": cannot be opened (" + std::generic_category().message(error) + ")";
}

}  // namespace

InputFile::InputFile(std::string path, int fd, std::uint64_t size, std::string error)
    : path_(std::move(path)), fd_(fd), size_(size), error_(std::move(error)) {}

// The source is left at -1, so only one destructor closes the descriptor.
InputFile::InputFile(InputFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      error_(std::move(other.error_)) {}

// The self-check keeps a self-move from closing the descriptor it would then take.
InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        error_ = std::move(other.error_);
    }
    return *this;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

// After this the destructor no longer closes it and isOpen() is false.
int InputFile::release() {
    return std::exchange(fd_, -1);
}

InputFile InputFile::open(const std::filesystem::path& path) {
    const std::string name = path.string();
    if (name.empty()) return InputFile(name, -1, 0, "no file name given");
    // Refused by its kind before it is opened: opening some devices acts.
    struct stat before {};
    // stat follows links, so a link to a regular file passes this check.
    if (::stat(name.c_str(), &before) != 0) return InputFile(name, -1, 0, cannotOpen(name, errno));
    if (!S_ISREG(before.st_mode)) return InputFile(name, -1, 0, notAFile(name, before.st_mode));
    // O_NONBLOCK: a named pipe put in its place meanwhile cannot make the
    // open wait; the kind is checked again on what was opened.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return InputFile(name, -1, 0, cannotOpen(name, errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        // errno is saved because close may change it before the message is built.
        const int error = errno;
        ::close(fd);
        return InputFile(name, -1, 0, cannotOpen(name, error));
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        return InputFile(name, -1, 0, notAFile(name, opened.st_mode));
    }
    // If F_GETFL fails, the descriptor stays non-blocking.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return InputFile(name, fd, static_cast<std::uint64_t>(opened.st_size), {});
}

std::string InputFile::readAll(std::string& bytes, std::uint64_t maxBytes) {
    bytes.clear();
    if (fd_ < 0) return error_;
    // Uses the size at open; a file that grows later is caught by the probe below.
    if (size_ > maxBytes)
        return path_ + ": is " + std::to_string(size_) + " bytes; at most " +
               std::to_string(maxBytes) + " can be read";
    bytes.resize(static_cast<std::size_t>(size_));
    std::size_t have = 0;
    while (true) {
        // A file that grows while it is read is read up to the limit.
        if (have == bytes.size()) {
            // At the limit, a one-byte read tells a file of exactly maxBytes (end of file) from a
            // longer one.
            if (bytes.size() >= maxBytes) {
                char probe;
                const ssize_t more = ::read(fd_, &probe, 1);
                if (more > 0)
                    return path_ + ": is more than " + std::to_string(maxBytes) +
                           " bytes; at most " + std::to_string(maxBytes) + " can be read";
                if (more < 0 && errno == EINTR) continue;
                if (more < 0) return path_ + ": cannot be read (" +
                                     std::generic_category().message(errno) + ")";
                break;
            }
            // Grows to twice the bytes held, at least 4096, never past maxBytes: an empty file
            // starts at 4096, and 5000 bytes held gives 10000.
            bytes.resize(static_cast<std::size_t>(
                std::min<std::uint64_t>(maxBytes, std::max<std::uint64_t>(4096, 2 * have))));
        }
        // Short reads add up across iterations; EINTR retries the same read.
        const ssize_t got = ::read(fd_, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            bytes.clear();
            return path_ + ": cannot be read (" + std::generic_category().message(error) + ")";
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    // Trims the buffer to what was read, which is shorter when the file shrank since open.
    bytes.resize(have);
    return {};
}

FileContents readRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
    InputFile file = InputFile::open(path);
    if (!file.isOpen()) return {std::nullopt, file.error()};
    std::string bytes;
    std::string error = file.readAll(bytes, maxBytes);
    if (!error.empty()) return {std::nullopt, std::move(error)};
    return {std::move(bytes), {}};
}

std::string pathKind(const std::filesystem::path& path) {
    struct stat st {};
    // Any stat failure, not only a missing path, is reported as "nothing".
    if (::stat(path.c_str(), &st) != 0) return "nothing";
    return fileKind(st.st_mode);
}

std::string truncatedText(std::uint64_t present, std::uint64_t expected, bool atLeast) {
    return "truncated: " + std::to_string(present) + " of " + (atLeast ? "at least " : "") +
           std::to_string(expected) + " bytes";
}

}  // namespace quarlo
