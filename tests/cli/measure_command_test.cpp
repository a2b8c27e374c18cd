/*
 * Runs the measure command on BMP images that the MeasureCommand fixture writes into a temporary
 * folder for each test. Tests either put white dots on a plain 300 by 200 raster or use the
 * synthetic aluminium 001 recording. They check the printed labels, the JSON points, distances and
 * texts, and the effect of --mag, --cc and --interval. They also check refusals of bad input,
 * indexing with --index and box finding with --auto. SetUp creates the folder and TearDown removes
 * it with every file saved there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "image/auto_spots.hpp"
#include "synthetic_recording.hpp"

namespace quarlo {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The number after "key": in a JSON text.
double jsonNumber(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return NAN;
    // Gives NaN if the key is absent. Otherwise stod reads the number after the key, its quotes
    // and its colon.
    return std::stod(json.substr(at + key.size() + 3));
}

// A picture with white dots, saved as a BMP file of its own.
class MeasureCommand : public ::testing::Test {
  protected:
    // The folder is named after the current test, so tests in this fixture do not share files.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("quarlo_measure_") + info->name());
        std::filesystem::create_directories(folder_);
    }
    // remove_all deletes the folder together with every image saved in it.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string save(const Raster& raster, const char* name = "pattern.bmp") {
        const std::filesystem::path path = folder_ / name;
        // Writes the bytes bmpFile returns. The temporary stream is closed at the end of this
        // statement, before the path is handed to the command.
        std::ofstream(path, std::ios::binary) << bmpFile(raster);
        return path.string();
    }
    static Raster dots(PixelValue background, std::initializer_list<std::pair<int, int>> at) {
        // Every pixel gets the background value, then kWhitePixel is set at each given x, y.
        Raster raster(300, 200, background);
        for (const auto& [x, y] : at) raster.set(x, y, kWhitePixel);
        return raster;
    }
    // measure with boxes of 8 pixels around the three points.
    CliResult measure(const std::string& image, std::vector<std::string_view> extra = {}) {
        // The boxes are centred on (100,100), (150,100) and (100,130), where the dot tests put
        // their dots. Extra options follow the boxes.
        std::vector<std::string_view> args = {"measure",       image,           "--center",
                                              "92,92,108,108", "--spot1",       "142,92,158,108",
                                              "--spot2",       "92,122,108,138"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCliForTest(args);
    }

    std::filesystem::path folder_;
};

TEST_F(MeasureCommand, PrintsTheLabelsAsTheWindowShowsThem) {
    const std::string image = save(dots(10 * 65793, {{100, 100}, {150, 100}, {100, 130}}));
    const CliResult r = measure(image, {"--mag", "0.02", "--cc", "20"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Spot 1 is 50 pixels and spot 2 is 30 pixels from the centre, so at --mag 0.02 they are 1 mm
    // and 0.6 mm. The spots are hypot(50, 30) = 58.3 pixels, or 1.17 mm, apart. With --cc 20 the
    // spacings are 20, 33.333 and 17.094. The last equals 20 / 1.17, the rounded text, not 20 /
    // 1.16619.
    EXPECT_EQ(linesOf(r.out),
              (std::vector<std::string>{"CENTER X= 100", "CENTER Y= 100", "Diff 1 X= 150",
                                        "Diff 1 Y= 100", "Diff 2 X= 100", "Diff 2 Y= 130",
                                        "D1(mm)=1.", "D2(mm)=0.6", "D1-D2(mm)=1.17", "D1(A)=20.",
                                        "D2(A)=33.333", "D1-D2(A)=17.094"}));
}

TEST_F(MeasureCommand, JsonHoldsThePointsDistancesAndTexts) {
    const std::string image = save(dots(10 * 65793, {{100, 100}, {150, 100}, {100, 130}}));
    const CliResult r = measure(image, {"--mag", "0.02", "--cc", "20", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"center\":[100,100],\"spot1\":[150,100],\"spot2\":[100,130]"),
              std::string::npos)
        << r.out;
    EXPECT_FLOAT_EQ(jsonNumber(r.out, "d1"), 1);
    EXPECT_FLOAT_EQ(jsonNumber(r.out, "d2"), 0.6f);
    EXPECT_NEAR(jsonNumber(r.out, "d12"), 1.16619, 1e-5);
    EXPECT_FLOAT_EQ(jsonNumber(r.out, "derror"), 0.05f);
    // Spot 1 lies on the positive x axis from the centre, so the observed angle is 0.
    EXPECT_EQ(jsonNumber(r.out, "angle_observed"), 0);
    EXPECT_NE(r.out.find("\"texts\":{\"d1\":\"1.\",\"d2\":\"0.6\",\"d12\":\"1.17\","
                         "\"derror\":\"0.05\"}"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"labels\":{\"d1\":\"D1(mm)=1.\",\"d2\":\"D2(mm)=0.6\","
                         "\"d12\":\"D1-D2(mm)=1.17\",\"d1_spacing\":\"D1(A)=20.\","),
              std::string::npos)
        << r.out;
    // No key names a control of the window.
    EXPECT_EQ(r.out.find("\"Text"), std::string::npos);
    EXPECT_EQ(r.out.find("\"Label"), std::string::npos);
    EXPECT_EQ(r.out.find("\"index\""), std::string::npos);
}

TEST_F(MeasureCommand, DefaultMagnificationAndIntervals) {
    const std::string image = save(dots(10 * 65793, {{100, 100}, {150, 100}, {100, 130}}));
    const CliResult plain = measure(image, {"--json"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // With no --mag, the 50-pixel distance is scaled by 0.01643.
    EXPECT_FLOAT_EQ(jsonNumber(plain.out, "d1"), 50 * 0.01643f);
    const CliResult halved = measure(image, {"--json", "--interval", "2,1"});
    ASSERT_EQ(halved.status, 0) << halved.err;
    // --interval 2,1 halves x distances only. Spot 1 becomes 25, and the spot 1 to spot 2 vector
    // (50, -30) becomes (25, -30).
    EXPECT_FLOAT_EQ(jsonNumber(halved.out, "d1"), 25 * 0.01643f);
    EXPECT_NEAR(jsonNumber(halved.out, "d12"), std::hypot(25, 30) * 0.01643, 1e-6);
}

TEST_F(MeasureCommand, LaterBoxesReadTheMarksAndZeroDistancesKeepTheirLabels) {
    // On black, the red mark of spot 1 is all a second box over it finds:
    // spot 2 lands on spot 1, D1-D2 is 0, and its spacing keeps the text
    // it had after spot 1.
    const std::string image = save(dots(0, {{100, 100}, {150, 100}}));
    const CliResult r =
        runCliForTest({"measure", image, "--center", "92,92,108,108", "--spot1", "142,92,158,108",
                       "--spot2", "145,95,155,105", "--mag", "0.02", "--cc", "20"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[4], "Diff 2 X= 150");
    EXPECT_EQ(lines[8], "D1-D2(mm)=0.");
    EXPECT_EQ(lines[11], "D1-D2(A)=5.54");  // 20 / 3.61, with spot 2 still at (0, 0)
}

TEST_F(MeasureCommand, RefusesWhatItCannotMeasure) {
    const std::string image = save(dots(0, {{100, 100}}));
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    const std::string missing = (folder_ / "missing.bmp").string();
    // Each case names text the error must contain. The cases are a missing --center, a box outside
    // the image, a box of three numbers, a missing file with the system's message, a zero
    // interval, and a negative magnification. The rest are --rerror without --index, --index
    // without a cell, and a magnification so large that the distances overflow.
    const std::vector<Case> cases = {
        {{"measure", image, "--spot1", "1,1,2,2", "--spot2", "1,1,2,2"}, "--center"},
        {{"measure", image, "--center", "1,1,2,2", "--spot1", "400,10,500,20", "--spot2",
          "1,1,2,2"},
         "--spot1: the box 400,10,500,20 lies outside the image"},
        {{"measure", image, "--center", "1,1,2", "--spot1", "1,1,2,2", "--spot2", "1,1,2,2"},
         "--center"},
        {{"measure", missing, "--center", "1,1,2,2", "--spot1", "1,1,2,2", "--spot2", "1,1,2,2"},
         missing + ": cannot be opened (No such file or directory)"},
        {{"measure", image, "--center", "1,1,2,2", "--spot1", "1,1,2,2", "--spot2", "1,1,2,2",
          "--interval", "0,1"},
         "--interval"},
        {{"measure", image, "--center", "1,1,2,2", "--spot1", "1,1,2,2", "--spot2", "1,1,2,2",
          "--mag", "-1"},
         "--mag"},
        {{"measure", image, "--center", "1,1,2,2", "--spot1", "1,1,2,2", "--spot2", "1,1,2,2",
          "--rerror", "5"},
         "--rerror: only with --index"},
        {{"measure", image, "--center", "1,1,2,2", "--spot1", "1,1,2,2", "--spot2", "1,1,2,2",
          "--index"},
         "--cell"},
        {{"measure", image, "--center", "99,99,101,101", "--spot1", "1,1,2,2", "--spot2", "1,1,2,2",
          "--mag", "3e38"},
         "--mag: the distances are not finite"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCliForTest(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A refusal prints nothing on standard output.
        EXPECT_EQ(r.out, "");
    }
}

// A recording of a real zone axis is measured and indexed in one command.
TEST_F(MeasureCommand, RecordedPatternIsIndexed) {
    const SyntheticPattern pattern = aluminium001Pattern();
    const std::string image = save(pattern.image, "aluminium.bmp");
    // Builds an 18-pixel box around the rounded spot position, as x0,y0,x1,y1.
    const auto box = [](const GaussianSpot& s) {
        const long x = std::lround(s.x);
        const long y = std::lround(s.y);
        return std::to_string(x - 9) + "," + std::to_string(y - 9) + "," + std::to_string(x + 9) +
               "," + std::to_string(y + 9);
    };
    const std::string centre = box(pattern.centre);
    const std::string spot1 = box(pattern.spot1);
    const std::string spot2 = box(pattern.spot2);
    // Measures and indexes in one command, with the 4.05 cubic cell and space group 225.
    const CliResult r = runCliForTest(
        {"measure", image, "--center", centre, "--spot1", spot1, "--spot2", spot2, "--mag", "0.05",
         "--cell", "4.05,4.05,4.05,90,90,90", "--sg", "225", "--index", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t centreAt = r.out.find("\"center\":[");
    ASSERT_NE(centreAt, std::string::npos);
    double x = 0, y = 0;
    char comma = 0;
    // Parses the two numbers after "key":[ into x and y, with comma taking the separator.
    const auto point = [&](const std::string& key) {
        std::istringstream in(r.out.substr(r.out.find("\"" + key + "\":[") + key.size() + 4));
        in >> x >> comma >> y;
    };
    for (const auto& [key, spot] :
         {std::pair{"center", pattern.centre}, std::pair{"spot1", pattern.spot1},
          std::pair{"spot2", pattern.spot2}}) {
        point(key);
        // Each measured position must lie within half a pixel of the synthetic spot centre.
        EXPECT_NEAR(x, spot.x, 0.5) << key;
        EXPECT_NEAR(y, spot.y, 0.5) << key;
    }
    // The observed angle must be 25 degrees in radians, within 0.005.
    EXPECT_NEAR(jsonNumber(r.out, "angle_observed"), 25 * 3.14159 / 180, 0.005);
    // Either sign of the zone axis is accepted.
    const bool listed = r.out.find("\"zone\":[0,0,1]") != std::string::npos ||
                        r.out.find("\"zone\":[0,0,-1]") != std::string::npos;
    EXPECT_TRUE(listed) << r.out.substr(0, 2000);

    const CliResult text = runCliForTest({"measure", image, "--center", centre, "--spot1", spot1,
                                          "--spot2", spot2, "--mag", "0.05", "--cell",
                                          "4.05,4.05,4.05,90,90,90", "--sg", "225", "--index"});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = linesOf(text.out);
    ASSERT_GT(lines.size(), 12u);
    // The 12 measure lines come first, so the 13th line is the header of the first candidate list.
    EXPECT_EQ(lines[12], "h   k   l    d    Dcalc(mm)");
}

// --auto measures the boxes it finds exactly as if they had been given.
TEST_F(MeasureCommand, AutoMeasuresTheBoxesItFinds) {
    const SyntheticPattern pattern = aluminium001Pattern();
    const std::string image = save(pattern.image, "aluminium.bmp");
    // findAutoBoxes is called on the same raster to get the boxes that the command should find.
    const auto found = findAutoBoxes(pattern.image);
    ASSERT_TRUE(std::holds_alternative<AutoBoxes>(found));
    const AutoBoxes& boxes = std::get<AutoBoxes>(found);
    const auto text = [](const ViewBox& b) {
        return std::to_string(b.x0) + "," + std::to_string(b.y0) + "," + std::to_string(b.x1) +
               "," + std::to_string(b.y1);
    };
    const std::string centre = text(boxes.center), spot1 = text(boxes.spot1),
                      spot2 = text(boxes.spot2);
    for (const bool json : {false, true}) {
        std::vector<std::string_view> manual = {"measure", image,   "--center", centre, "--spot1",
                                                spot1,     "--spot2", spot2,    "--mag", "0.05"};
        std::vector<std::string_view> automatic = {"measure", image, "--auto", "--mag", "0.05"};
        if (json) {
            manual.push_back("--json");
            automatic.push_back("--json");
        }
        const CliResult byHand = runCliForTest(manual);
        const CliResult found = runCliForTest(automatic);
        ASSERT_EQ(found.status, 0) << found.err;
        // Both the text and the JSON output of --auto must match, byte for byte, the output for
        // the same boxes typed by hand.
        EXPECT_EQ(found.out, byHand.out);
    }
}

TEST_F(MeasureCommand, AutoIndexesARecordingInOneCommand) {
    const SyntheticPattern pattern = aluminium001Pattern();
    const std::string image = save(pattern.image, "aluminium.bmp");
    const CliResult r =
        runCliForTest({"measure", image, "--auto", "--mag", "0.05", "--cell",
                       "4.05,4.05,4.05,90,90,90", "--sg", "225", "--index", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // d1 must be 201.5 pixels times the magnification of 0.05, within 0.05.
    EXPECT_NEAR(jsonNumber(r.out, "d1"), 201.5 * 0.05, 0.05);
    const bool listed = r.out.find("\"zone\":[0,0,1]") != std::string::npos ||
                        r.out.find("\"zone\":[0,0,-1]") != std::string::npos;
    EXPECT_TRUE(listed) << r.out.substr(0, 2000);
}

TEST_F(MeasureCommand, AutoRefusesBoxesAndSaysWhenThereAreNoSpots) {
    // A recording with no spots, so --auto finds nothing in it.
    const std::string image = save(syntheticRecording(200, 150, {}, 5), "blank.bmp");
    const CliResult both =
        runCliForTest({"measure", image, "--auto", "--spot1", "1,1,2,2", "--json"});
    // --auto together with a box option is a usage error, status 2.
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--spot1: not with --auto"), std::string::npos) << both.err;

    const CliResult none = runCliForTest({"measure", image, "--auto", "--json"});
    // Finding no spots is a different failure: status 1, nothing on standard output and a single
    // error line.
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(linesOf(none.err).size(), 1u) << none.err;
    EXPECT_NE(none.err.find("no spots"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace quarlo
