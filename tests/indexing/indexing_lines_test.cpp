#include "indexing/indexing_lines.hpp"

#include <gtest/gtest.h>

#include "search_states.hpp"

namespace quarlo {
namespace {

TEST(CandidateLine, JoinsFiveMaskedValuesWithTheirLeadingBlanks) {
    struct Case {
        IndexCandidate row;
        const char* line;
    };
    const Case cases[] = {
        {{1, 1, 1, 2.35559f, 10.6128f}, " 1 1 1   2.356   10.61"},
        // The minus goes before the mask's blank.
        {{-1, -1, 1, 2.35559f, 10.6128f}, "- 1- 1 1   2.356   10.61"},
        {{-12, 0, 123, 12.3456f, 123.456f}, "- 12 0 123   12.346   123.46"},
        {{0, 0, 2, 0.5f, 100}, " 0 0 2   0.5   100."},
    };
    for (const Case& c : cases) EXPECT_EQ(candidateLine(c.row), c.line);
}

TEST(SolutionLine, EighteenRightAlignedFields) {
    SolutionRow row;
    row.zone = {-28, 131, 5};
    row.g1 = {-4, 1, 13, 0, 8.2214f};
    row.g2 = {-12, 7, -7, 0, 11.8282f};
    row.D12c = 13.0904f;
    row.theta = 179.996f;
    row.ratio1 = 1.0096f;
    row.ratio2 = 0.9886f;  // no zero before the point
    row.ratio12 = 1.0007f;
    row.devAbs = 12.345f;
    row.devSim = 0.004f;
    EXPECT_EQ(solutionLine(row),
              " -28 131   5   -4   1  13  -12   7  -7   8.221 11.828 13.090 180.00   1.01  .989 "
              "1.001   12.35  0.00");

    // A value wider than its column keeps only its last characters.
    row.zone = {12345, 0, 0};
    row.devSim = 1234.5f;
    EXPECT_EQ(solutionLine(row).substr(0, 12), "2345   0   0");
    EXPECT_TRUE(solutionLine(row).ends_with("   12.35234.50"));
}

// The list builders format each repeating value once; every line must still
// be exactly the line of its row.
TEST(ListLines, EqualTheLineOfEachRow) {
    const IndexingInput s = largeMonoclinicState();
    const IndexingResult r = Calcbegin(s);
    ASSERT_GT(r.solutions.size(), 100u);
    ASSERT_EQ(r.solutionLines.size(), r.solutions.size());
    for (std::size_t i = 0; i < r.solutions.size(); ++i)
        EXPECT_EQ(r.solutionLines[i], solutionLine(r.solutions[i]));
    ASSERT_EQ(r.d2Lines.size(), r.d2Candidates.size());
    for (std::size_t i = 0; i < r.d2Candidates.size(); ++i)
        EXPECT_EQ(r.d2Lines[i], candidateLine(r.d2Candidates[i]));
}

}  // namespace
}  // namespace quarlo
