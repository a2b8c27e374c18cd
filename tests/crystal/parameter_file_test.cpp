#include "crystal/parameter_file.hpp"

#include <gtest/gtest.h>

#include <fstream>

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
        {"1.5e-2\n", 0.015f}, {"0\r\n", 0.0f},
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

TEST_F(ParameterFileTest, WriteThenReadGivesTheSameValue) {
    for (float value : {0.01643f, 0.02f, 1.25e-5f, 3.0f}) {
        ASSERT_EQ(writeParameterFile(path_, value), "");
        EXPECT_EQ(readParameterFile(path_), value);
    }
    std::ifstream in(path_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "3\r\n");
}

TEST_F(ParameterFileTest, FailedWriteKeepsThePreviousFile) {
    write("0.02\r\n");
    // A folder in place of the temporary file makes the write fail half way.
    std::filesystem::create_directories(dir_ / "Parameter_for_Quarlo.tmp");
    EXPECT_NE(writeParameterFile(path_, 0.5f), "");
    EXPECT_EQ(readParameterFile(path_), 0.02f);
}

}  // namespace
}  // namespace quarlo
