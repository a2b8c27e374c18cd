#include "crystal/main_state.hpp"

#include <gtest/gtest.h>

namespace quarlo {
namespace {

TEST(MainState, HoldsTheValuesOfAFreshStart) {
    const MainState s;
    EXPECT_FLOAT_EQ(s.Ramda, 0.0251f);
    EXPECT_FLOAT_EQ(s.Cconst, 20.4f);
    EXPECT_NEAR(s.Clength, 812.74896f, 1e-3f);
    EXPECT_EQ(s.D1, 0);
    EXPECT_EQ(s.Derror, 0);
    EXPECT_EQ(s.RError, 10);
    EXPECT_EQ(s.U, 0);
    EXPECT_EQ(s.DispMax, 0);
    EXPECT_FLOAT_EQ(s.Smax, 0.02f);
    EXPECT_FLOAT_EQ(s.Iangle, 0.005f);
    EXPECT_EQ(s.Rd, 0.0174532778f);
    EXPECT_FLOAT_EQ(s.Psize, 0.015f);
    EXPECT_EQ(s.HKLMax, 3);
    EXPECT_EQ(s.HOLZMax, 10);
    EXPECT_EQ(s.ImageMag, 0.01643f);
    EXPECT_EQ(s.ImageMagO, 0.01643f);
    EXPECT_EQ(s.IPatternDisp, 0);
    EXPECT_EQ(s.ImageUsed, 0);
    EXPECT_EQ(s.CellA, 0);
    EXPECT_EQ(s.AStar, 0);
    EXPECT_EQ(s.Lattice, 'P');
    EXPECT_EQ(s.SGNo, 0);
    EXPECT_EQ(s.AxisSet, "abc");
    EXPECT_EQ(s.Dmin, 1);
    EXPECT_EQ(s.SGSymbol[1], "P1");
    EXPECT_EQ(s.SGSymbol[230], "Ia3d");
    EXPECT_EQ(s.SGSystem[225], "CUBIC");
}

TEST(MainState, RdIsTheFloatNearestTheProgramsPiOver180) {
    EXPECT_EQ(kRd, static_cast<float>(3.14159 / 180));
}

}  // namespace
}  // namespace quarlo
