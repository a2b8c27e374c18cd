/*
 * Runs the pattern and zonemap commands with a picture option (--png, --bmp or --svg) and checks
 * the file on disk by its size and its first bytes, while the text list still goes to standard
 * output. A failed write must end with status 1, one line on standard error and no file or folder
 * left behind, which filesLeft checks by listing the test's folder recursively. Each test gets its
 * own folder, which is removed afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

namespace fs = std::filesystem;

class PictureFiles : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep the folders of parallel runs, and of the two
        // tests, apart.
        dir_ = fs::temp_directory_path() /
               ("quarlo_cli_pictures_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The owner's rights are added back so remove_all can delete what the folder holds.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Only file names are collected, so a file inside a subfolder shows as its bare name.
    std::vector<std::string> filesLeft() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }
    fs::path dir_;
};

const Args kPattern = {"pattern", "--cell", "4,4,4,90,90,90", "--lambda", "0.0251",
                       "--cc",    "25.1",   "--zone",         "0,0,1",    "--index"};
const Args kMap = {"zonemap", "--cell", "4,4,4,90,90,90", "--zone", "0,0,1"};

// Reads at most n bytes. The result is shorter when the file is, since gcount tells how many bytes
// arrived.
std::string head(const std::string& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

TEST_F(PictureFiles, EveryFormatIsWrittenAndTheListStillPrinted) {
    const struct {
        Args command;
        const char* option;
        const char* name;
        std::string magic;
    } cases[] = {
        {kPattern, "--png", "p.png", "\x89PNG"}, {kPattern, "--bmp", "p.bmp", "BM"},
        {kPattern, "--svg", "p.svg", "<?xml"},   {kMap, "--png", "m.png", "\x89PNG"},
        {kMap, "--bmp", "m.bmp", "BM"},          {kMap, "--svg", "m.svg", "<?xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        const CliResult r = runCliForTest(with(c.command, {c.option, file}));
        ASSERT_EQ(r.status, 0) << r.err;
        // The picture option is an addition: the list is printed just as it is without it.
        EXPECT_FALSE(r.out.empty());
        ASSERT_TRUE(fs::exists(file));
        // More than 100 bytes rules out an empty or cut-off file.
        EXPECT_GT(fs::file_size(file), 100u);
        EXPECT_EQ(head(file, c.magic.size()), c.magic);
    }
    // --size sets the pattern's side: a BMP of 100 x 100 pixels, 32 bits a pixel.
    const std::string small = path("small.bmp");
    ASSERT_EQ(runCliForTest(with(kPattern, {"--size", "100", "--bmp", small})).status, 0);
    // The lower bound is 3 bytes for each of the 100 x 100 pixels, 30000 bytes, and the
    // default-sized p.bmp from the loop must be larger.
    EXPECT_GE(fs::file_size(small), 100u * 100u * 3u);
    EXPECT_LT(fs::file_size(small), fs::file_size(path("p.bmp")));
}

TEST_F(PictureFiles, AFailedWriteExitsWithStatus1AndLeavesNothing) {
    // The arguments are views: the texts they show must outlive the runs.
    const std::string patternFile = path("missing/p.png"), mapFile = path("missing/m.svg");
    std::vector<std::pair<Args, std::string>> cases = {
        {with(kPattern, {"--png", patternFile}), "quarlo-cli pattern: --png: " + patternFile},
        {with(kMap, {"--svg", mapFile}), "quarlo-cli zonemap: --svg: " + mapFile},
    };
    // A folder without write permission stops everyone but the superuser.
    const fs::path locked = dir_ / "locked";
    fs::create_directory(locked);
    // The folder keeps read and search for the owner but not write, so creating p.bmp inside it
    // fails.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string lockedFile = (locked / "p.bmp").string();
    // Root is not stopped by the missing write permission, so for root the case would succeed and
    // is left out.
    if (::geteuid() != 0)
        cases.push_back(
            {with(kPattern, {"--bmp", lockedFile}), "quarlo-cli pattern: --bmp: " + lockedFile});
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        const CliResult r = runCliForTest(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        // rfind with position 0 is a prefix test: standard error must start with the message.
        EXPECT_EQ(r.err.rfind(message, 0), 0u) << r.err;
        // The first newline must be the last character, so standard error holds exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    // The missing folder was not created and nothing was left in the locked one.
    EXPECT_EQ(filesLeft(), std::vector<std::string>{"locked"});
}

}  // namespace
}  // namespace quarlo
