#include "crystal/parameter_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "common/number_text.hpp"
#include "file_size_limit.hpp"

namespace quarlo {
namespace {

class ParameterFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("quarlo_param_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        path_ = dir_ / "Parameter_for_Quarlo";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& text) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
    std::filesystem::path path_;
};

TEST_F(ParameterFileTest, ReadsTheFirstNumberInEveryAcceptedForm) {
    struct Case {
        std::string text;
        float value;
    };
    const Case cases[] = {
        {"0.02\r\n", 0.02f}, {".02\r\n", 0.02f}, {"2E-2\r\n", 0.02f}, {"0.02\n", 0.02f},
        {"0.02", 0.02f},     {" 0.025,7\r\n", 0.025f}, {"0.03\r\n9\r\n", 0.03f},
        {"1.5e-2\n", 0.015f},
        // The ends of the range of a 32-bit real.
        {"3.4e38\r\n", 3.4e38f}, {"1e-45\r\n", 1e-45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.text);
        const std::optional<float> value = readParameterFile(path_);
        ASSERT_TRUE(value.has_value());
        EXPECT_FLOAT_EQ(*value, c.value);
    }
}

TEST_F(ParameterFileTest, GivesNothingForAFileWithoutANumber) {
    EXPECT_FALSE(readParameterFile(path_).has_value());  // missing
    for (const std::string text : {"", "\r\n", "abc\r\n", ",0.02\r\n", "-\r\n"}) {
        SCOPED_TRACE(text);
        write(text);
        EXPECT_FALSE(readParameterFile(path_).has_value());
    }
    EXPECT_FALSE(readParameterFile(dir_).has_value());  // a folder, not a file
}

TEST_F(ParameterFileTest, GivesNothingForANumberThatIsNoMagnification) {
    const char* texts[] = {
        "1e39\r\n",   // beyond a 32-bit real: would become infinite
        "3.5e38\r\n", // just beyond
        "1e999\r\n",  // beyond even a 64-bit real
        "1e-50\r\n",  // would become 0
        "0\r\n",      "-5\r\n", "-0.02\r\n", "nan\r\n", "inf\r\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        write(text);
        EXPECT_FALSE(readParameterFile(path_).has_value());
    }
}

// Only the start of the file is read (a sparse file of 100 MB costs no time
// to make): a first value that ends within it counts, one that does not is
// no magnification.
TEST_F(ParameterFileTest, ReadsOnlyTheStartOfALargeFile) {
    constexpr std::uintmax_t kLarge = 100'000'000;
    struct Case {
        std::string start;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"0.02\r\n", 0.02f},
        {"0.02,", 0.02f},
        {"", std::nullopt},      // zero bytes throughout
        {"0.02", std::nullopt},  // then zero bytes: the value never ends
        {std::string(kParameterFileReadLimit, '7') + "\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.substr(0, 10));
        write(c.start);
        std::filesystem::resize_file(path_, kLarge);
        EXPECT_EQ(readParameterFile(path_), c.value);
    }
    // A file no longer than the limit is read whole, also without a line end.
    write("0.5" + std::string(kParameterFileReadLimit - 3, ' '));
    EXPECT_EQ(readParameterFile(path_), 0.5f);
}

TEST_F(ParameterFileTest, WriteThenReadGivesTheSameValue) {
    for (float value : {0.01643f, 0.02f, 1.25e-5f, 3.4e38f, 3.0f}) {
        ASSERT_EQ(writeParameterFile(path_, value), "");
        EXPECT_EQ(readParameterFile(path_), value);
    }
    std::ifstream in(path_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "3\r\n");
}

TEST_F(ParameterFileTest, FailedWriteKeepsThePreviousFile) {
    write("0.02\r\n");
    {
        FileSizeLimit fullDisk(1);
        EXPECT_EQ(writeParameterFile(path_, 0.5f),
                  path_.string() + ": cannot write the file (File too large)");
    }
    EXPECT_EQ(readParameterFile(path_), 0.02f);
}

TEST_F(ParameterFileTest, RefusesToWriteWhatCouldNotBeReadBack) {
    write("0.02\r\n");
    const float values[] = {std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), 0.0f, -5.0f};
    for (const float value : values) {
        SCOPED_TRACE(value);
        const std::string error = writeParameterFile(path_, value);
        EXPECT_EQ(error, path_.string() + ": not stored: the magnification " + plainText(value) +
                             " is not a positive number within the range of a 32-bit real");
        EXPECT_EQ(readParameterFile(path_), 0.02f);
    }
}

}  // namespace
}  // namespace quarlo
