#include "crystal/main_state.hpp"

#include <gtest/gtest.h>

namespace quarlo {
namespace {

// A fresh state is the state right after start-up: its microscope constants
// agree with each other, its tables are filled and no cell is entered yet.
TEST(MainState, AFreshStateIsReadyToUse) {
    const MainState s;
    EXPECT_EQ(s.Clength, s.Cconst / s.Ramda);
    EXPECT_GT(s.Smax, 0);
    EXPECT_GT(s.Psize, 0);
    EXPECT_GT(s.ImageMagO, 0);
    EXPECT_EQ(s.ImageMag, s.ImageMagO);
    EXPECT_EQ(s.crystal().cell.AStar, 0);
    EXPECT_EQ(s.SGSymbol[1], "P1");
    EXPECT_EQ(s.SGSymbol[230], "Ia3d");
    EXPECT_EQ(s.SGSystem[225], "CUBIC");
}

TEST(MainState, RdIsTheFloatNearestTheProgramsPiOver180) {
    EXPECT_EQ(kRd, static_cast<float>(3.14159 / 180));
}

}  // namespace
}  // namespace quarlo
