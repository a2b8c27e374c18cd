#include "common/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "file_size_limit.hpp"

namespace quarlo {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / (std::string("quarlo_atomic_") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "crystal.cell";
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static mode_t permissions(const fs::path& path) {
        struct stat status {};
        EXPECT_EQ(::lstat(path.c_str(), &status), 0);
        return status.st_mode & 07777;
    }
    // The names in the folder: after any write, only what the test made and
    // the target, never a temporary file.
    std::set<std::string> names() const {
        std::set<std::string> result;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
            result.insert(entry.path().filename().string());
        return result;
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(AtomicFileTest, WritesAndReplacesTheWholeContents) {
    const std::string texts[] = {"4.08,4.08\r\n", "", std::string(1 << 20, 'x'), "short"};
    for (const std::string& text : texts) {
        ASSERT_EQ(writeFileAtomically(path_, text), "");
        EXPECT_EQ(contents(path_), text);
        EXPECT_EQ(names(), std::set<std::string>{"crystal.cell"});
    }
}

TEST_F(AtomicFileTest, NewFileGetsTheUsualPermissions) {
    const mode_t previous = ::umask(022);
    EXPECT_EQ(writeFileAtomically(path_, "1"), "");
    ::umask(previous);
    EXPECT_EQ(permissions(path_), 0644u);
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsPermissionBits) {
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        SCOPED_TRACE(mode);
        write(path_, "old");
        ASSERT_EQ(::chmod(path_.c_str(), mode), 0);
        ASSERT_EQ(writeFileAtomically(path_, "new"), "");
        EXPECT_EQ(contents(path_), "new");
        EXPECT_EQ(permissions(path_), mode);
    }
}

// Links and files planted at the temporary names the writer tries: each is
// passed over, so neither the file a link points to nor an unrelated file
// of that name changes.
TEST_F(AtomicFileTest, NamesAlreadyTakenAreNeverUsed) {
    const fs::path victim = dir_ / "victim";
    write(victim, "precious");
    fs::create_symlink(victim, dir_ / ".crystal.cell.A.tmp");
    fs::create_symlink(dir_ / "dangling", dir_ / ".crystal.cell.B.tmp");
    write(dir_ / ".crystal.cell.C.tmp", "someone else's");
    const char* suffixes[] = {"A", "B", "C", "D"};
    int tried = 0;
    ASSERT_EQ(writeFileAtomically(path_, "new", [&] { return suffixes[tried++]; }), "");
    EXPECT_EQ(tried, 4);
    EXPECT_EQ(contents(path_), "new");
    EXPECT_EQ(contents(victim), "precious");
    EXPECT_FALSE(fs::exists(dir_ / "dangling"));
    EXPECT_EQ(contents(dir_ / ".crystal.cell.C.tmp"), "someone else's");
    EXPECT_EQ(names(), (std::set<std::string>{"crystal.cell", "victim", ".crystal.cell.A.tmp",
                                              ".crystal.cell.B.tmp", ".crystal.cell.C.tmp"}));
}

TEST_F(AtomicFileTest, GivesUpWhenEveryNameTriedIsTaken) {
    const fs::path victim = dir_ / "victim";
    write(victim, "precious");
    write(path_, "old");
    fs::create_symlink(victim, dir_ / ".crystal.cell.A.tmp");
    const std::string error = writeFileAtomically(path_, "new", [] { return "A"; });
    EXPECT_EQ(error, path_.string() +
                         ": cannot create a temporary file in its folder (File exists)");
    EXPECT_EQ(contents(path_), "old");
    EXPECT_EQ(contents(victim), "precious");
}

TEST_F(AtomicFileTest, LinkAtTheTargetIsReplacedNotFollowed) {
    const fs::path victim = dir_ / "victim";
    write(victim, "precious");
    fs::create_symlink(victim, path_);
    ASSERT_EQ(writeFileAtomically(path_, "new"), "");
    EXPECT_FALSE(fs::is_symlink(path_));
    EXPECT_EQ(contents(path_), "new");
    EXPECT_EQ(contents(victim), "precious");
}

TEST_F(AtomicFileTest, FailuresNameTheFileSayWhyAndLeaveNothingBehind) {
    write(path_, "old");
    {
        // A full disk: every write past the first byte fails.
        FileSizeLimit limit(1);
        EXPECT_EQ(writeFileAtomically(path_, "new contents"),
                  path_.string() + ": cannot write the file (File too large)");
    }
    EXPECT_EQ(contents(path_), "old");
    EXPECT_EQ(names(), std::set<std::string>{"crystal.cell"});

    // The rename fails: a folder stands where the file should go.
    const fs::path folder = dir_ / "taken";
    fs::create_directories(folder / "inside");
    EXPECT_EQ(writeFileAtomically(folder, "new"),
              folder.string() + ": cannot replace the file (Is a directory)");
    EXPECT_EQ(names(), (std::set<std::string>{"crystal.cell", "taken"}));

    const fs::path nowhere = dir_ / "no such folder" / "crystal.cell";
    EXPECT_EQ(writeFileAtomically(nowhere, "new"),
              nowhere.string() +
                  ": cannot create a temporary file in its folder (No such file or directory)");
    EXPECT_EQ(names(), (std::set<std::string>{"crystal.cell", "taken"}));
}

TEST_F(AtomicFileTest, PathWithoutAFileName) {
    for (const fs::path& path : {fs::path(), dir_ / "", dir_ / "."}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(writeFileAtomically(path, "new"), path.string() + ": is not a file name");
    }
    EXPECT_TRUE(names().empty());
}

TEST_F(AtomicFileTest, BareNameIsWrittenInTheWorkingFolder) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    const std::string error = writeFileAtomically("bare", "text");
    fs::current_path(previous);
    EXPECT_EQ(error, "");
    EXPECT_EQ(contents(dir_ / "bare"), "text");
}

}  // namespace
}  // namespace quarlo
