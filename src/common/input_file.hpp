#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quarlo {

// A file opened for reading, and only when it is a regular file: a named
// pipe, a device, a socket or a folder is refused with a message that says
// what the path is, without ever waiting on it (opening a named pipe for
// reading would block until a writer comes). Links are followed.
class InputFile {
  public:
    // Opens `path`. On failure the object holds no file and `error()` names
    // the path and says why, e.g. "/tmp/in: is a named pipe (FIFO), not a
    // file" or "/tmp/x.bmp: cannot be opened (No such file or directory)".
    static InputFile open(const std::filesystem::path& path);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    bool isOpen() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }
    // The open descriptor (blocking, close-on-exec), -1 when not open.
    int descriptor() const { return fd_; }
    // The size when it was opened.
    std::uint64_t size() const { return size_; }
    // Hands the descriptor over: the caller closes it.
    int release();

    // Reads the rest of the file into `bytes`, refusing a file of more than
    // `maxBytes`; returns an empty text or the reason, naming the path.
    std::string readAll(std::string& bytes, std::uint64_t maxBytes);

  private:
    InputFile(std::string path, int fd, std::uint64_t size, std::string error);

    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string error_;
};

// The whole of a regular file, or the reason (naming the path) it was not read.
struct FileContents {
    std::optional<std::string> bytes;
    std::string error;
};

// Reads the regular file at `path`, of at most `maxBytes`.
FileContents readRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes);

// What a file of this st_mode is, for messages: "a folder", "a named pipe
// (FIFO)", "a character device", "a block device", "a socket", "a regular file".
std::string fileKind(unsigned mode);

// What the path names, for messages: "a folder", "a named pipe (FIFO)",
// "a character device", "a block device", "a socket", "a regular file",
// "nothing" when it does not exist.
std::string pathKind(const std::filesystem::path& path);

// How every reader says a file ends before its data does:
// "truncated: 1200 of 5000 bytes", or, when the format tells only a lower
// bound of its length, "truncated: 1200 of at least 5000 bytes".
std::string truncatedText(std::uint64_t present, std::uint64_t expected, bool atLeast = false);

}  // namespace quarlo
