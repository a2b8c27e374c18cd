// quarlo-cli run as a program: what reaches its error output, and that a
// path which is not a file never makes it wait.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QImageWriter>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// environ is the POSIX process environment, passed to posix_spawn so the child inherits the test's
// variables.
extern char** environ;

namespace quarlo {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when spawning fails, when the child is killed at the deadline, or when it
// ends by a signal.
struct ProcessResult {
    int status = -1;  // exit status; -1 when it had to be killed
    std::string out, err;
};

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs quarlo-cli with `args`, killing it after 20 s.
ProcessResult runProgram(const fs::path& folder, const std::vector<std::string>& args) {
    const fs::path out = folder / "stdout", err = folder / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, so the program can never block reading from the terminal.
    // stdout and stderr go to files in `folder`, truncated on each call so a run never sees the
    // previous run's text.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv[0] is the program path and the vector ends in a null pointer, as posix_spawn requires.
    // The const_casts are needed only because posix_spawn takes char*.
    std::vector<char*> argv{const_cast<char*>(QUARLO_CLI_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUARLO_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    ProcessResult result;
    if (spawned != 0) return result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 10 ms with WNOHANG instead of blocking. A child that is stuck, for example
    // opening a named pipe, is then killed at the 20 s deadline and reported as a failure, instead
    // of hanging the suite.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "quarlo-cli did not end within 20 s";
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Only a normal exit sets result.status. A kill or another signal leaves -1, which the
    // callers' EXPECT_NE(status, 0) still counts as non-zero.
    if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = contents(out);
    result.err = contents(err);
    return result;
}

class CliProcess : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quarlo_cli_process_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removing the folder first clears leftovers of an earlier interrupted run, such as the
        // fifo, which mkfifo would otherwise refuse to create again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const char* name, const std::string& bytes) const {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path save(const QImage& image, const char* name, const char* format) const {
        const fs::path path = dir_ / name;
        EXPECT_TRUE(QImageWriter(QString::fromStdString(path.string()), format).write(image));
        return path;
    }

    fs::path dir_;
};

// Whatever goes wrong, the error output is one line of ours, naming the path:
// never a library's note beside it, and never a wait on a named pipe.
TEST_F(CliProcess, OneLineOnTheErrorOutput) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(qRgb(40, 40, 40));
    // Whole files are saved by Qt and then damaged byte-wise: a PNG with its width zeroed, a JPEG
    // cut in half, a TIFF cut to nine tenths, and a PNG whose valid opening is followed by filler.
    const std::string png = contents(save(image, "whole.png", "png"));
    std::string zeroWidth = png;
    // Offset 16 lies past the 8-byte PNG signature and the IHDR chunk's 4-byte length and 4-byte
    // type, so these four bytes are the width.
    zeroWidth.replace(16, 4, std::string(4, '\0'));  // IHDR width 0 (and a wrong CRC)
    const fs::path zeroWidthPng = write("zero.png", zeroWidth);
    const std::string jpeg = contents(save(image, "whole.jpg", "jpeg"));
    const fs::path halfJpeg = write("half.jpg", jpeg.substr(0, jpeg.size() / 2));
    const std::string tiff = contents(save(image, "whole.tif", "tiff"));
    const fs::path cutTiff = write("cut.tif", tiff.substr(0, tiff.size() * 9 / 10));
    const fs::path garbage = write("garbage.png", png.substr(0, 40) + std::string(200, 'x'));

    struct Case {
        std::vector<std::string> args;
        std::string error;  // how the line after "quarlo-cli COMMAND: " begins
    };
    const std::string zone = "1,1,0";
    const Case cases[] = {
        {{"measure", fifo.string(), "--auto"}, fifo.string() + ": is a named pipe (FIFO), not a file"},
        {{"cell", "--cif", fifo.string()},
         "--cif: " + fifo.string() + ": is a named pipe (FIFO), not a file"},
        {{"measure", dir_.string(), "--auto"}, dir_.string() + ": is a folder, not a file"},
        {{"measure", "", "--auto"}, "no file name given"},
        {{"measure", halfJpeg.string(), "--auto"},
         halfJpeg.string() + ": truncated: " + std::to_string(jpeg.size() / 2) + " of at least "},
        {{"measure", zeroWidthPng.string(), "--auto"}, zeroWidthPng.string() + ": cannot read"},
        {{"measure", cutTiff.string(), "--auto"}, cutTiff.string() + ": truncated: "},
        {{"measure", garbage.string(), "--auto"}, garbage.string() + ": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.at(0) + " " + c.args.at(1));
        const ProcessResult r = runProgram(dir_, c.args);
        EXPECT_NE(r.status, 0);
        ASSERT_FALSE(r.err.empty());
        // The first newline must be the last character, which means exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        // rfind with position 0 returns 0 only when the error starts with the program name, the
        // command and the expected text.
        EXPECT_EQ(r.err.rfind("quarlo-cli " + c.args.at(0) + ": " + c.error, 0), 0u) << r.err;
        // The path must appear as well; for the empty-name case find("") returns 0, so this check
        // always passes.
        EXPECT_NE(r.err.find(c.args.at(1)), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace quarlo
