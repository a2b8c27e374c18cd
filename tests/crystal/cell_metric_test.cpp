#include "crystal/cell_metric.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "crystal/main_state.hpp"

namespace quarlo {
namespace {

MainState withCell(const std::array<double, 6>& cell) {
    MainState s;
    EXPECT_TRUE(setCell(s, cell));
    return s;
}

TEST(Cellcalc, CubicCellOfFiveAngstrom) {
    const MainState s = withCell({5, 5, 5, 90, 90, 90});
    EXPECT_NEAR(s.AStar, 0.2, 1e-9);
    EXPECT_NEAR(s.BStar, 0.2, 1e-9);
    EXPECT_NEAR(s.CStar, 0.2, 1e-9);
    EXPECT_NEAR(s.CellVol, 125, 1e-6);
    // Rd is not exactly pi/180, so cos 90 is about 1.35e-6 and alpha* is
    // slightly above 90.
    EXPECT_NEAR(s.CosAlpha, 1.35e-6, 0.05e-6);
    EXPECT_NEAR(s.AlphaStar, 90.00008, 0.00001);
    EXPECT_GT(s.AlphaStar, 90);
}

TEST(Cellcalc, MonoclinicAndTriclinicMatchTheTextbookFormulas) {
    struct Case {
        std::array<double, 6> cell;
    };
    for (const Case& c : {Case{{5.1, 5.2, 5.3, 90, 99.2, 90}}, Case{{7.1, 8.3, 9.6, 72, 85, 101}}}) {
        const MainState s = withCell(c.cell);
        // An independent check: the reciprocal vectors are dual to the direct ones,
        // so 1/d(100) equals a* and d(100) is V / (b c sin alpha).
        const double expectAStar = c.cell[1] * c.cell[2] * s.SinAlpha / s.CellVol;
        EXPECT_NEAR(DHKL(s, 1, 0, 0), expectAStar, 1e-6);
        // The reciprocal of the reciprocal metric gives back the direct angle.
        const double cosAlpha =
            (s.CosBetaStar * s.CosGammaStar - s.CosAlphaStar) / s.SinBetaStar / s.SinGammaStar;
        EXPECT_NEAR(cosAlpha, s.CosAlpha, 1e-12);
    }
}

TEST(Cellcalc, RefusesACellWithoutVolumeAndKeepsThePreviousOne) {
    MainState s = withCell({5, 5, 5, 90, 90, 90});
    const MainState before = s;
    EXPECT_FALSE(setCell(s, {5, 5, 5, 150, 150, 150}));
    EXPECT_EQ(s.AStar, before.AStar);
    EXPECT_EQ(s.CellVol, before.CellVol);
    EXPECT_EQ(s.AlphaStar, before.AlphaStar);
    // The typed angles themselves are stored, with their cosines.
    EXPECT_EQ(s.CellAlpha, 150);
}

TEST(Cellcalc, DoesNotRunWhileAConstantIsZero) {
    MainState s = withCell({5, 5, 5, 90, 90, 90});
    EXPECT_FALSE(setCell(s, {4, 4, 0, 90, 90, 90}));
    EXPECT_NEAR(s.AStar, 0.2, 1e-9);
}

TEST(Metric, LengthsAndProducts) {
    const MainState s = withCell({4, 4, 4, 90, 90, 90});
    EXPECT_EQ(DHKL(s, 1, 0, 0), static_cast<float>(s.AStar));
    EXPECT_NEAR(DHKLT(s, 1, 1, 0), 5.65686f, 1e-5f);
    EXPECT_EQ(DHKLTI(s, 1, 1, 0), DHKLT(s, 1, 1, 0));
    EXPECT_EQ(DHKLS(s, 1, 1, 1), DHKL(s, 1, 1, 1));
    EXPECT_NEAR(ProductTS(s, 1, 0, 0, 1, 1, 0), 16.0f, 1e-3f);
    EXPECT_NEAR(ProductTS(s, 1, 0, 0, 0, 1, 0), 0.0f, 1e-3f);
}

TEST(Metric, AluminiumSpacings) {
    const MainState s = withCell({4.05, 4.05, 4.05, 90, 90, 90});
    EXPECT_NEAR(DHKL(s, 1, 1, 1), 0.42767f, 2e-5f);
    EXPECT_NEAR(1 / DHKL(s, 1, 1, 1), 2.338f, 5e-4f);
}

TEST(Metric, HexagonalCell) {
    const MainState s = withCell({3.21, 3.21, 5.21, 90, 90, 120});
    // d(100) of a hexagonal cell is a * sqrt(3) / 2.
    EXPECT_NEAR(1 / DHKL(s, 1, 0, 0), 3.21 * std::sqrt(3.0) / 2, 1e-4);
    EXPECT_NEAR(DHKLT(s, 1, 1, 0), 3.21f, 1e-4f);
}

TEST(Metric, NoCellGivesZeroLengths) {
    const MainState s;
    EXPECT_EQ(DHKL(s, 1, 1, 1), 0);
    EXPECT_EQ(DHKLT(s, 1, 1, 1), 0);
}

TEST(ArcSin, EdgesOfTheDomain) {
    EXPECT_EQ(ArcSin(1.2f), 0);
    EXPECT_EQ(ArcSin(-1.2f), 0);
    EXPECT_EQ(ArcSin(1), 90);
    EXPECT_EQ(ArcSin(-1), -90);
    EXPECT_EQ(ArcSin(0), 0);
    EXPECT_NEAR(ArcSin(0.5f), 30, 1e-4);
}

TEST(ArcCos, ClampsTheCallersVariable) {
    float x = 0;
    EXPECT_NEAR(ArcCos(x), 1.5708 / 0.0174532778, 1e-4);
    EXPECT_NEAR(ArcCos(x), 90.00029, 1e-4);
    x = -1.3f;
    EXPECT_EQ(ArcCos(x), 180);
    EXPECT_EQ(x, -1);
    x = 1.0001f;
    EXPECT_EQ(ArcCos(x), 0);
    EXPECT_EQ(x, 1);
    x = 0.5f;
    EXPECT_NEAR(ArcCos(x), 60, 1e-3);
    EXPECT_EQ(x, 0.5f);
}

}  // namespace
}  // namespace quarlo
