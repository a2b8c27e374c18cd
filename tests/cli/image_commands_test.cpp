/*
 * Writes synthetic recordings and small images to a per-test temporary folder, then runs the
 * spots, measure and image-info commands on them. Found positions are checked against the recipe
 * that made the recording, and statistics against known samples. Unreadable files must give a
 * one-line error with status 2. JSON values are pulled out by text search, not by parsing.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "diffraction_recording.hpp"
#include "synthetic_recording.hpp"

namespace quarlo {
namespace {

// The number after "key": in a JSON text, from `from` on.
double jsonNumber(const std::string& json, const std::string& key, std::size_t from = 0) {
    // Finds the first occurrence of the key after `from`, so callers pass the start of the object
    // they mean. Skipping the key, its two quotes and the colon leaves the number for std::stod,
    // which stops at the first character that cannot belong to it.
    const std::size_t at = json.find("\"" + key + "\":", from);
    // A missing key yields NaN, which fails every EXPECT_NEAR, EXPECT_GT and EXPECT_LT it reaches.
    if (at == std::string::npos) return NAN;
    return std::stod(json.substr(at + key.size() + 3));
}

class ImageCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("quarlo_image_commands_") + info->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A 16-bit grey recording as a PNG file.
    std::string savePng(const SampleRaster& values, const char* name) {
        // Rows are copied as raw bytes into a 16-bit grey image, so the raster's rows must hold
        // 16-bit samples.
        QImage image(values.width(), values.height(), QImage::Format_Grayscale16);
        for (int y = 0; y < values.height(); ++y)
            std::memcpy(image.scanLine(y), values.row(y), values.rowBytes());
        const std::string path = (folder_ / name).string();
        QImageWriter writer(QString::fromStdString(path), "png");
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return path;
    }
    std::string path(const char* name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

TEST_F(ImageCommands, SpotsListsTheBeamAndTheReflectionsOfARecording) {
    RecordingRecipe recipe;
    recipe.width = 320;
    recipe.height = 300;
    recipe.centreX = 150.4;
    recipe.centreY = 160.8;
    const DiffractionRecording recording = makeRecording(recipe);
    const std::string image = savePng(recording.raster, "recording.png");

    const CliResult json = runCliForTest({"spots", image, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const std::size_t centre = json.out.find("\"center\":");
    // The search starts at "center":, so x and y are the centre's coordinates and not the first
    // spot's.
    EXPECT_NEAR(jsonNumber(json.out, "x", centre), recording.centreX, 1.0);
    EXPECT_NEAR(jsonNumber(json.out, "y", centre), recording.centreY, 1.0);
    // Every spot listed is a reflection of the recording, with its figures.
    int listed = 0;
    const std::size_t list = json.out.find("\"spots\":[");
    ASSERT_NE(list, std::string::npos);
    for (std::size_t at = json.out.find("{\"x\":", list); at != std::string::npos;
         at = json.out.find("{\"x\":", at + 1)) {
        ++listed;
        const double x = jsonNumber(json.out, "x", at), y = jsonNumber(json.out, "y", at);
        double nearest = 1e9;
        for (const RecordedSpot& s : recording.spots)
            nearest = std::min(nearest, std::hypot(s.x - x, s.y - y));
        // Each listed spot must lie within 1.5 pixels of some spot the recording was made with.
        EXPECT_LT(nearest, 1.5) << x << "," << y;
        EXPECT_GT(jsonNumber(json.out, "intensity", at), 0);
        EXPECT_GT(jsonNumber(json.out, "snr", at), 5);
    }
    EXPECT_GT(listed, 10);

    const CliResult text = runCliForTest({"spots", image});
    ASSERT_EQ(text.status, 0) << text.err;
    // With a centre x of 150.4 the text begins with "center 15".
    EXPECT_EQ(text.out.rfind("center 15", 0), 0u) << text.out.substr(0, 200);
    // The text's spot count must equal the number of spots the JSON listed.
    EXPECT_NE(text.out.find(std::to_string(listed) + " spots\nx y intensity snr\n"),
              std::string::npos)
        << text.out.substr(0, 200);

    // measure --auto takes its pair from the same list.
    const CliResult measured = runCliForTest({"measure", image, "--auto", "--json"});
    ASSERT_EQ(measured.status, 0) << measured.err;
    const std::size_t at = measured.out.find("\"center\":[");
    ASSERT_NE(at, std::string::npos);
    // Ten characters skip "center":[ to reach the first coordinate.
    EXPECT_NEAR(std::stod(measured.out.substr(at + 10)), recording.centreX, 1.0);
}

TEST_F(ImageCommands, SpotsSaysSoWhenThereAreNone) {
    RecordingRecipe recipe;
    recipe.width = recipe.height = 200;
    recipe.spots = false;
    const std::string image = savePng(makeRecording(recipe).raster, "halo.png");
    const CliResult json = runCliForTest({"spots", image, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"spots\":[]"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"reason\":\"no spots"), std::string::npos) << json.out;
    const CliResult text = runCliForTest({"spots", image});
    EXPECT_NE(text.out.find("\nno spots"), std::string::npos) << text.out;

    const CliResult none = runCliForTest({"measure", image, "--auto"});
    // With no spots, measure --auto fails with status 1, not the 2 given for unreadable input.
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no spots"), std::string::npos) << none.err;
}

TEST_F(ImageCommands, ImageInfoTellsSizeKindRangeAndSum) {
    SampleRaster values(3, 2, SampleType::UInt16);
    const double samples[] = {0, 7, 65535, 1000, 2, 3};
    // Fills the 3 × 2 raster row by row; the sum is 0 + 7 + 65535 + 1000 + 2 + 3 = 66547.
    for (int i = 0; i < 6; ++i) values.set(i % 3, i / 3, samples[i]);
    const std::string image = savePng(values, "small.png");
    const CliResult json = runCliForTest({"image-info", image, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
              "{\"width\":3,\"height\":2,\"sample_type\":\"uint16\",\"minimum\":0,"
              "\"maximum\":65535,\"sum\":66547}\n");
    const CliResult text = runCliForTest({"image-info", image});
    EXPECT_EQ(text.out,
              "width 3\nheight 2\nsample type uint16\nminimum 0\nmaximum 65535\nsum 66547\n");

    // An 8-bit grey BMP holds uint8 values; a coloured one rgb8.
    Raster grey(2, 1, 0);
    grey.set(1, 0, 200 * 65793);
    std::ofstream(path("grey.bmp"), std::ios::binary) << bmpFile(grey);
    const CliResult g = runCliForTest({"image-info", path("grey.bmp"), "--json"});
    EXPECT_NE(g.out.find("\"sample_type\":\"uint8\",\"minimum\":0,\"maximum\":200,\"sum\":200"),
              std::string::npos)
        << g.out;
    Raster colour(1, 1, pixelValue({10, 20, 30}));
    std::ofstream(path("colour.bmp"), std::ios::binary) << bmpFile(colour);
    const CliResult c = runCliForTest({"image-info", path("colour.bmp"), "--json"});
    // For the single colour pixel the expected minimum, maximum and sum are all 60 = 10 + 20 + 30.
    EXPECT_NE(c.out.find("\"sample_type\":\"rgb8\",\"minimum\":60,\"maximum\":60,\"sum\":60"),
              std::string::npos)
        << c.out;
}

TEST_F(ImageCommands, UnreadableFilesGiveOneLineAndStatusTwo) {
    std::ofstream(path("text.png")) << "not an image\n";
    // A missing file and a text file named .png must both fail for each command: status 2, empty
    // output, and one line naming the path.
    for (const std::string& file : {path("missing.tif"), path("text.png")})
        for (const char* command : {"image-info", "spots"}) {
            const CliResult r = runCliForTest({command, file});
            EXPECT_EQ(r.status, 2) << command << " " << file;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
            EXPECT_NE(r.err.find(": " + file + ": "), std::string::npos) << r.err;
        }
}

}  // namespace
}  // namespace quarlo
