/*
 * Checks InputFile::open and readRegularFile against real file-system objects, made in a fresh
 * temporary folder for each test. A regular file, reached directly or through a symbolic link, is
 * opened; every other kind of path gets a one-line error naming what it is. The tests also cover
 * the read limit, handing the descriptor over with release, and the wording of truncatedText.
 */
#include "common/input_file.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace quarlo {
namespace {

namespace fs = std::filesystem;

class InputFileTest : public testing::Test {
  protected:
    // The folder is named after the test and emptied first, so tests share no files and leftovers
    // from an earlier run are removed.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / (std::string("quarlo_input_") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const char* name, const std::string& text) const {
        const fs::path path = dir_ / name;
        // Binary mode writes the text byte for byte, so the sizes checked below equal its length.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir_;
};

// Binds a socket file at `path`; the descriptor is closed at once, the file stays.
void makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array, so the name and its terminator must fit before strcpy copies it.
    // A failed ASSERT here returns from makeSocket only.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// Every kind of path that is not a regular file is refused with one line
// that says what it is, at once: a named pipe without a writer never blocks.
TEST_F(InputFileTest, OnlyRegularFilesAreOpened) {
    const fs::path regular = write("regular", "contents");
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path socket = dir_ / "s";
    makeSocket(socket);
    // Links are followed: one to the regular file opens, one to the FIFO is reported as a FIFO,
    // and a dangling one reads as missing.
    fs::create_symlink(regular, dir_ / "link");
    fs::create_symlink(fifo, dir_ / "fifo-link");
    fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");

    struct Case {
        fs::path path;
        std::string error;  // empty: opened
    };
    const Case cases[] = {
        {regular, ""},
        {dir_ / "link", ""},
        {dir_, dir_.string() + ": is a folder, not a file"},
        {fifo, fifo.string() + ": is a named pipe (FIFO), not a file"},
        {dir_ / "fifo-link", (dir_ / "fifo-link").string() + ": is a named pipe (FIFO), not a file"},
        {"/dev/null", "/dev/null: is a character device, not a file"},
        {socket, socket.string() + ": is a socket, not a file"},
        {dir_ / "missing",
         (dir_ / "missing").string() + ": cannot be opened (No such file or directory)"},
        {dir_ / "dangling",
         (dir_ / "dangling").string() + ": cannot be opened (No such file or directory)"},
        {"", "no file name given"},
    };
    // Each path must give the same error from open and from readRegularFile, and must be open
    // exactly when that error is empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        InputFile file = InputFile::open(c.path);
        EXPECT_EQ(file.error(), c.error);
        EXPECT_EQ(file.isOpen(), c.error.empty());
        const FileContents read = readRegularFile(c.path, 100);
        EXPECT_EQ(read.error, c.error);
        if (c.error.empty()) {
            // "contents" is 8 bytes.
            EXPECT_EQ(file.size(), 8u);
            EXPECT_EQ(read.bytes, "contents");
        }
    }
    // pathKind gives the bare kind used inside the messages, and "nothing" for a missing path.
    EXPECT_EQ(pathKind(fifo), "a named pipe (FIFO)");
    EXPECT_EQ(pathKind(dir_ / "missing"), "nothing");
}

// The limit is inclusive: 10000 bytes are read with a limit of 10000 but refused at 9999, with no
// bytes and a message giving both numbers. An empty file at limit 0 yields an empty string, not an
// absent value.
TEST_F(InputFileTest, ReadsUpToTheLimit) {
    const std::string text(10000, 'x');
    const fs::path path = write("big", text);
    EXPECT_EQ(readRegularFile(path, 10000).bytes, text);
    const FileContents refused = readRegularFile(path, 9999);
    EXPECT_FALSE(refused.bytes);
    EXPECT_EQ(refused.error, path.string() + ": is 10000 bytes; at most 9999 can be read");
    EXPECT_EQ(readRegularFile(write("empty", ""), 0).bytes, "");
}

TEST_F(InputFileTest, TheDescriptorCanBeHandedOver) {
    InputFile file = InputFile::open(write("f", "abc"));
    // release gives the descriptor to the caller, who must close it; the InputFile then reports
    // that it is not open.
    const int fd = file.release();
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(file.isOpen());
    char bytes[4] = {};
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 3);  // blocking again, and readable
    ::close(fd);
}

TEST(TruncatedText, SaysHowMuchIsThere) {
    // The third argument adds "at least" before the total.
    EXPECT_EQ(truncatedText(1200, 5000), "truncated: 1200 of 5000 bytes");
    EXPECT_EQ(truncatedText(1200, 5000, true), "truncated: 1200 of at least 5000 bytes");
}

}  // namespace
}  // namespace quarlo
