// Compares the centring test (obverse form, the letter of each group's
// symbol) plus the space-group conditions with the systematic absences that
// an independent crystallographic library computed for all 230 groups
// (tests/crystal/data/absences.txt, written by tools/gen_absences.py).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "crystal/reflection_conditions.hpp"
#include "crystal/space_groups.hpp"

namespace quarlo {
namespace {

// Indices run from -6 to 6 on each axis, 13 values, so the file holds 13^3 = 2197 bits per group.
constexpr int kLimit = 6;
constexpr int kSide = 2 * kLimit + 1;

// Blank and '#' lines are skipped; each other line is a group number then a hex string, and a
// repeated number keeps its last line. A missing file gives an empty map, which the size assertion
// reports.
std::map<int, std::string> readAbsences() {
    std::ifstream in(std::string(QUARLO_TEST_DATA_DIR) + "/data/absences.txt");
    std::map<int, std::string> byGroup;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int number = 0;
        std::string bits;
        fields >> number >> bits;
        byGroup[number] = bits;
    }
    return byGroup;
}

bool absentInFile(const std::string& hex, int h, int k, int l) {
    // The flat index has l fastest and h slowest; for example -6 -6 -2 gives i = 4.
    const int i = ((h + kLimit) * kSide + (k + kLimit)) * kSide + (l + kLimit);
    const char digit = hex.at(static_cast<size_t>(i / 4));
    const int value = digit <= '9' ? digit - '0' : digit - 'a' + 10;
    // Each lower-case hex digit holds four bits, lowest first, so i = 4 is bit 0 of the second
    // digit.
    return (value >> (i % 4)) & 1;
}

TEST(Absences, AgreeWithAnIndependentLibraryForAllGroups) {
    const std::map<int, std::string> absences = readAbsences();
    ASSERT_EQ(absences.size(), 230u) << "data file missing or damaged";
    for (int n = 1; n <= kSpaceGroupCount; ++n) {
        const std::string& hex = absences.at(n);
        // Four bits per digit, rounded up: (2197 + 3) / 4 = 550 digits.
        ASSERT_EQ(hex.size(), static_cast<size_t>((kSide * kSide * kSide + 3) / 4));
        // The first character of the symbol is its centring letter.
        const char lattice = spaceGroupSymbol(n)[0];
        int mismatches = 0;
        std::ostringstream examples;
        for (int h = -kLimit; h <= kLimit; ++h)
            for (int k = -kLimit; k <= kLimit; ++k)
                for (int l = -kLimit; l <= kLimit; ++l) {
                    const auto hi = static_cast<int16_t>(h), ki = static_cast<int16_t>(k),
                               li = static_cast<int16_t>(l);
                    // A reflection counts as absent if either the centring test or the group's own
                    // conditions forbid it.
                    const bool ours =
                        LatticeExtinction(lattice, RhombohedralForm::Obverse, hi, ki, li) == 1 ||
                        Extinction(hi, ki, li, static_cast<int16_t>(n)) == 1;
                    // Every disagreement is counted, but only the first five are kept as examples
                    // for the message.
                    if (ours != absentInFile(hex, h, k, l) && ++mismatches <= 5)
                        examples << " " << h << "," << k << "," << l << (ours ? "(ours)" : "(lib)");
                }
        EXPECT_EQ(mismatches, 0) << "No. " << n << " " << spaceGroupSymbol(n) << ":"
                                 << examples.str();
    }
}

}  // namespace
}  // namespace quarlo
