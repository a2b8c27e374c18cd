/*
 * Tests writeFileAtomically, which returns an empty string once the text has replaced the file,
 * and otherwise one line starting with the path, with the system's reason in parentheses for
 * system failures. The text is first written under a hidden temporary name in the same folder,
 * ".crystal.cell.<suffix>.tmp" for crystal.cell, and then put in place; an optional third argument
 * supplies each suffix to try. The tests check the contents, permission bits, owner, links and
 * hard links of the target. They also check the refusal of anything that is not a writable file,
 * the skipping of temporary names already taken and the removal of stale temporaries. No temporary
 * may survive a success or a failure.
 */
#include "common/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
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
        // The folder is named by the test alone, so it is cleared first in case an earlier run
        // left it.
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
    // lstat reports on a link itself. The mask keeps the set-user-ID, set-group-ID and sticky bits
    // with the nine rwx bits, and drops the file type.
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
    // An empty text and a 1 MiB one (1 << 20 bytes) are written too. Writing "short" after the
    // long text shows that nothing of the earlier contents remains.
    const std::string texts[] = {"4.08,4.08\r\n", "", std::string(1 << 20, 'x'), "short"};
    for (const std::string& text : texts) {
        ASSERT_EQ(writeFileAtomically(path_, text), "");
        EXPECT_EQ(contents(path_), text);
        EXPECT_EQ(names(), std::set<std::string>{"crystal.cell"});
    }
}

TEST_F(AtomicFileTest, NewFileGetsTheUsualPermissions) {
    // With umask 022, a new file of mode 0666 ends as 0666 & ~022 = 0644. The old mask is restored
    // before the check.
    const mode_t previous = ::umask(022);
    EXPECT_EQ(writeFileAtomically(path_, "1"), "");
    ::umask(previous);
    EXPECT_EQ(permissions(path_), 0644u);
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsPermissionBits) {
    // Owner-only, group-readable, other-readable and executable modes, each of which must survive
    // replacement.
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
    // The generator returns A, B, C and D in turn. The three taken names are passed over and D is
    // used, so it is called 4 times, and the D temporary is gone after the write.
    ASSERT_EQ(writeFileAtomically(path_, "new", [&] { return suffixes[tried++]; }), "");
    EXPECT_EQ(tried, 4);
    EXPECT_EQ(contents(path_), "new");
    EXPECT_EQ(contents(victim), "precious");
    // The dangling link's target is not created through the link.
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
    // Every try yields the taken name A, so the writer gives up with the reason File exists, and
    // the old contents stay.
    const std::string error = writeFileAtomically(path_, "new", [] { return "A"; });
    EXPECT_EQ(error, path_.string() +
                         ": cannot create a temporary file in its folder (File exists)");
    EXPECT_EQ(contents(path_), "old");
    EXPECT_EQ(contents(victim), "precious");
}

// What stands at the target decides: a file is replaced (through a link to
// it, and in place when it has several names); anything that is not a file,
// a link to nothing and a file this user may not write are refused with one
// line, and nothing changes.
TEST_F(AtomicFileTest, TargetsOfEveryKind) {
    const fs::path real = dir_ / "real.cell";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string error;  // after the path; empty: written
        // Runs after the write, whether it succeeded or was refused.
        std::function<void(const fs::path&)> check;
    };
    const auto noCheck = [](const fs::path&) {};
    // Decides how the device case makes its character device.
    const bool root = ::geteuid() == 0;
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}, "", noCheck},
        {"file", [&](const fs::path& p) { write(p, "old"); }, "", noCheck},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, ": is a folder, not a file",
         [](const fs::path& p) { EXPECT_TRUE(fs::is_directory(p)); }},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         ": is a named pipe (FIFO), not a file",
         [](const fs::path& p) { EXPECT_TRUE(fs::is_fifo(p)); }},
        {"socket",
         [](const fs::path& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // The address is value-initialized and strncpy copies at most one byte fewer than
             // sun_path holds, so the path stays terminated.
             std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
             // bind creates the socket in the folder, and it stays there after close.
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         ": is a socket, not a file", [](const fs::path& p) { EXPECT_TRUE(fs::is_socket(p)); }},
        // A device made here when this user may (root), else one of the system's.
        {"device",
         [&](const fs::path& p) {
             if (root) ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);  // /dev/full
             else fs::create_symlink("/dev/full", p);
         },
         ": is a character device, not a file",
         [](const fs::path& p) { EXPECT_TRUE(fs::is_character_file(p)); }},
        {"link to a file",
         [&](const fs::path& p) {
             write(real, "old");
             // A relative target resolves against the link's folder, so the link points at the
             // real.cell beside it.
             fs::create_symlink("real.cell", p);
         },
         "",
         [&](const fs::path& p) {
             // The link survives, and the file it names gets the new text.
             EXPECT_TRUE(fs::is_symlink(p));
             EXPECT_EQ(contents(real), "new");
         }},
        {"link to nothing", [](const fs::path& p) { fs::create_symlink("nowhere", p); },
         ": is a link to nowhere, which does not exist",
         [&](const fs::path& p) {
             EXPECT_TRUE(fs::is_symlink(p));
             EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
         }},
        {"link to a fifo",
         [&](const fs::path& p) {
             ASSERT_EQ(::mkfifo(real.c_str(), 0600), 0);
             // A link to a FIFO is refused just like a FIFO named directly.
             fs::create_symlink(real, p);
         },
         ": is a named pipe (FIFO), not a file", [&](const fs::path&) { EXPECT_TRUE(fs::is_fifo(real)); }},
        {"hard link",
         [&](const fs::path& p) {
             write(real, "old");
             // Two names for one file: the write must change it in place so both names still share
             // it, as fs::equivalent checks.
             fs::create_hard_link(real, p);
         },
         "",
         [&](const fs::path& p) {
             EXPECT_EQ(contents(real), "new");
             EXPECT_TRUE(fs::equivalent(real, p));
         }},
        {"set-user-ID",
         [](const fs::path& p) {
             write(p, "old");
             // 06755 is set-user-ID plus set-group-ID over 0755. The replacement keeps 0755 but
             // drops both special bits.
             ASSERT_EQ(::chmod(p.c_str(), 06755), 0);
         },
         "", [](const fs::path& p) { EXPECT_EQ(permissions(p), 0755u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, which also removes any real.cell left by an
        // earlier case.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        const std::string error = writeFileAtomically(path_, "new");
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(contents(path_), "new");
        } else {
            EXPECT_EQ(error, path_.string() + c.error);
        }
        c.check(path_);
        // Never a temporary file left behind.
        for (const std::string& name : names()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

// Runs `test` as the unprivileged user "nobody" when this is root, in a
// child process; its exit status tells whether every check held.
void asUnprivilegedUser(const fs::path& dir, const std::function<bool()>& test) {
    // Without root, permissions already apply, so the test runs in this process.
    if (::geteuid() != 0) {
        EXPECT_TRUE(test());
        return;
    }
    constexpr uid_t kNobody = 65534;
    // The child, running as nobody, must be able to create files in the folder.
    ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is set first, since once the user is nobody setgid would be refused. Exit code
        // 2 marks a failed switch, and _exit skips the exit handlers the child shares with the
        // parent.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        ::_exit(test() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child's checks report only through its exit status, which must be 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A file its user may not write is refused as the shell refuses "> file".
TEST_F(AtomicFileTest, ReadOnlyFileIsRefused) {
    const fs::path path = path_;
    // The lambda copies the path and returns a bool, because gtest assertions made in a child
    // would not reach the parent.
    asUnprivilegedUser(dir_, [path] {
        // The file is made by the unprivileged user, who then drops its own write permission with
        // mode 0444.
        std::ofstream(path) << "old";
        ::chmod(path.c_str(), 0444);
        const std::string error = writeFileAtomically(path, "new");
        std::ifstream in(path);
        const std::string now{std::istreambuf_iterator<char>(in), {}};
        // The refusal names the reason, and the old text stays.
        return error == path.string() + ": cannot write the file (Permission denied)" && now == "old";
    });
}

// Root writing a user's file leaves it the user's.
TEST_F(AtomicFileTest, ReplacedFileKeepsItsOwner) {
    // Giving a file to another owner needs root.
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
    write(path_, "old");
    ASSERT_EQ(::chown(path_.c_str(), 65534, 65534), 0);
    ASSERT_EQ(writeFileAtomically(path_, "new"), "");
    struct stat status {};
    ASSERT_EQ(::stat(path_.c_str(), &status), 0);
    // Owner and group stay those of the replaced file, not root's.
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
}

// Leftovers of a writer killed mid-write: this naming pattern, this user's,
// a day old. Nothing else in the folder is touched.
TEST_F(AtomicFileTest, StaleTemporariesAreRemoved) {
    // Writes a file and sets its modification time the given number of hours back.
    const auto age = [&](const char* name, std::chrono::hours hours) {
        const fs::path p = dir_ / name;
        write(p, "left");
        fs::last_write_time(p, fs::file_time_type::clock::now() - hours);
    };
    age(".other.cell.Ab3xY9.tmp", std::chrono::hours(25));  // stale: removed
    age(".crystal.cell.Qw12er.tmp", std::chrono::hours(30));  // stale: removed
    age(".crystal.cell.Zx98cv.tmp", std::chrono::hours(2));   // maybe still being written
    age(".crystal.cell.toolong.tmp", std::chrono::hours(30));  // not our pattern
    age("crystal.cell.Qw12er.tmp", std::chrono::hours(30));    // not hidden
    age(".crystal.cell.Qw12er.bak", std::chrono::hours(30));
    // A folder that matches the pattern and is two days old is kept: only files are removed.
    fs::create_directory(dir_ / ".dir.Ab3xY9.tmp");
    fs::last_write_time(dir_ / ".dir.Ab3xY9.tmp", fs::file_time_type::clock::now() - std::chrono::hours(48));
    // The cleanup happens as part of this write.
    ASSERT_EQ(writeFileAtomically(path_, "new"), "");
    // Old enough temporaries with six-character suffixes are removed; the seven-character
    // "toolong" is not.
    EXPECT_EQ(names(), (std::set<std::string>{"crystal.cell", ".crystal.cell.Zx98cv.tmp",
                                              ".crystal.cell.toolong.tmp", "crystal.cell.Qw12er.tmp",
                                              ".crystal.cell.Qw12er.bak", ".dir.Ab3xY9.tmp"}));
}

TEST_F(AtomicFileTest, FailuresNameTheFileSayWhyAndLeaveNothingBehind) {
    write(path_, "old");
    {
        // A full disk: every write past the first byte fails.
        FileSizeLimit limit(1);
        // The limit holds only inside this block.
        EXPECT_EQ(writeFileAtomically(path_, "new contents"),
                  path_.string() + ": cannot write the file (File too large)");
    }
    // The failed write leaves the old text and no temporary.
    EXPECT_EQ(contents(path_), "old");
    EXPECT_EQ(names(), std::set<std::string>{"crystal.cell"});

    // The rename fails: a folder is put where the file should go while
    // the temporary file is written.
    const fs::path folder = dir_ / "taken";
    // On the first try, the generator puts a non-empty folder at the target, so the temporary is
    // written but cannot take the folder's place.
    int tried = 0;
    EXPECT_EQ(writeFileAtomically(folder, "new",
                                  [&] {
                                      if (tried++ == 0) fs::create_directories(folder / "inside");
                                      return "A";
                                  }),
              folder.string() + ": cannot replace the file (Is a directory)");
    // The temporary is removed after the failed replacement, and the folder stays.
    EXPECT_EQ(names(), (std::set<std::string>{"crystal.cell", "taken"}));

    const fs::path nowhere = dir_ / "no such folder" / "crystal.cell";
    // With no parent folder, even the temporary cannot be made.
    EXPECT_EQ(writeFileAtomically(nowhere, "new"),
              nowhere.string() +
                  ": cannot create a temporary file in its folder (No such file or directory)");
    EXPECT_EQ(names(), (std::set<std::string>{"crystal.cell", "taken"}));
}

TEST_F(AtomicFileTest, PathWithoutAFileName) {
    // An empty path, one ending in a separator and one ending in "." name no file.
    for (const fs::path& path : {fs::path(), dir_ / "", dir_ / "."}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(writeFileAtomically(path, "new"), path.string() + ": is not a file name");
    }
    // Nothing is created for any of them.
    EXPECT_TRUE(names().empty());
}

TEST_F(AtomicFileTest, BareNameIsWrittenInTheWorkingFolder) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    // A name without a folder part resolves against the working folder.
    const std::string error = writeFileAtomically("bare", "text");
    // The working folder is restored before any check, so a failing check cannot leave it changed.
    fs::current_path(previous);
    EXPECT_EQ(error, "");
    EXPECT_EQ(contents(dir_ / "bare"), "text");
}

}  // namespace
}  // namespace quarlo
