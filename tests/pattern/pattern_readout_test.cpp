#include "pattern/pattern_readout.hpp"

#include <gtest/gtest.h>

namespace quarlo {
namespace {

TEST(PatternReadout, AzimuthInEveryQuadrantAndOnTheAxes) {
    struct Case {
        double x, y, phi;
    };
    const Case cases[] = {
        {10, 0, 0},    {3, 3, 45},   {0, 5, 90},   {-2, 2, 135},    {-10, 0, 180},
        {-1, -1, 225}, {0, -5, 270}, {1, -1, 315}, {1e-9, -1, 270}, {-1e-9, 1, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const auto readout = patternReadout(c.x, c.y, 20.4f, 0.0251f);
        ASSERT_TRUE(readout);
        // 3.14159 stands for pi, so the diagonals are a few millionths off.
        EXPECT_NEAR(readout->phi, c.phi, 1e-4);
        EXPECT_GE(readout->phi, 0);
        EXPECT_LT(readout->phi, 360);
    }
}

TEST(PatternReadout, OnTheVerticalAxisExactly90Or270) {
    EXPECT_EQ(patternReadout(0, 7, 20.4f, 0.0251f)->phi, 90);
    EXPECT_EQ(patternReadout(0, -7, 20.4f, 0.0251f)->phi, 270);
}

TEST(PatternReadout, SpacingBySmallAngleRelationAndItsBraggAngle) {
    // 10 mm from the centre with a camera constant of 20.4 mm A: d = 2.04 A,
    // 2 theta = 2 arcsin(0.0251 / 2 / 2.04) = 0.7050 degrees.
    const auto readout = patternReadout(6, -8, 20.4f, 0.0251f);
    ASSERT_TRUE(readout);
    EXPECT_FLOAT_EQ(readout->d, 2.04f);
    EXPECT_NEAR(readout->twoTheta, 0.70499, 1e-4);
    const PatternReadoutTexts texts = patternReadoutTexts(*readout);
    EXPECT_EQ(texts.dValue, "D-value(A)= 2.04");
    EXPECT_EQ(texts.twoTheta, "2-Theta(deg.)= 0.705");
    EXPECT_EQ(texts.phi, "Phi(deg.)= 306.87");
}

TEST(PatternReadout, NothingAtTheCentreOrWithoutAFiniteSpacing) {
    EXPECT_FALSE(patternReadout(0, 0, 20.4f, 0.0251f));
    EXPECT_FALSE(patternReadout(1e-300, 0, 20.4f, 0.0251f));  // 0 as a 32-bit distance
    EXPECT_FALSE(patternReadout(0.001, 0, 3e38f, 0.0251f));   // d beyond the float range
    EXPECT_FALSE(patternReadout(1, 0, 0, 0));                 // no spacing, no angle
    // A camera constant of 0 gives d = 0 and no Bragg angle: shown as 0.
    const auto flat = patternReadout(1, 0, 0, 0.0251f);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->d, 0);
    EXPECT_EQ(flat->twoTheta, 0);
}

}  // namespace
}  // namespace quarlo
