#include "zonemap/map_rows.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "cubic_map.hpp"

namespace quarlo {
namespace {

// Rows that hold a mark, to see which rows a map rewrites.
MapRows markedRows() {
    MapRows rows;
    for (RowTexts& row : rows) row = {"old phi", "old theta"};
    return rows;
}

TEST(Display, CubicRowsWithoutTilt) {
    const MapRows rows = Display(cubicMap(), {2, 0, 0}, markedRows());
    // clang-format off
    const MapRows expected{{
        {"314.9", "90"},  // [1 0 0]: -45 degrees brought into one turn
        {"45", "90"},     // [0 1 0]
        {"360", "0"},     // [0 0 1]: on the beam
        {"360", "90"},    // [1 1 0]: the reference direction
        {"314.9", "45"},  // [1 0 1]
        {"45", "45"},     // [0 1 1]
        {"314.9", "90"},  // typed [2 0 0], the same as [1 0 0]
    }};
    // clang-format on
    EXPECT_EQ(rows, expected);
}

// The constants 3.14159 and 1.570795 leave their offsets in the tenths.
TEST(Display, TheBeamDirectionAfterATilt) {
    struct Case {
        StageTilts tilts;
        RowTexts row2;
    };
    const Case cases[] = {
        {{0, 0, 10}, {"359.6", "10"}},
        {{0, 10, 0}, {"269.9", "10"}},
        {{30, 10, 0}, {"299.9", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tilts.TiltRotation << " " << c.tilts.TiltX << " " << c.tilts.TiltY);
        ZoneMapInput in = cubicMap();
        in.tilts = c.tilts;
        EXPECT_EQ(Display(in, {}, markedRows())[2], c.row2);
    }
}

TEST(Display, PhiIsNotBroughtIntoRangeAndCutDown) {
    // A rotation of the tilt axis is added back after the tilt: [1 1 0] comes
    // out beyond 360, and a negative Phi stays negative.
    ZoneMapInput in = cubicMap();
    in.tilts.TiltRotation = 30;
    in.tilts.TiltX = 10;
    EXPECT_EQ(Display(in, {}, markedRows())[3].phi, "360.3");
    in.tilts = {-400, 0, 0};
    EXPECT_EQ(Display(in, {}, markedRows())[2].phi, "-40");
    // Cut toward minus infinity: Phi just below -40 shows -40.1.
    in.tilts = {-400.01f, 0, 0};
    EXPECT_EQ(Display(in, {}, markedRows())[2].phi, "-40.1");
}

TEST(Display, RowsWithoutAnglesKeepTheirTexts) {
    const MapRows old = markedRows();
    const float inf = std::numeric_limits<float>::infinity();

    EXPECT_EQ(Display(cubicMap(), {0, 0, 0}, old)[6], old[6]);    // an empty typed direction
    EXPECT_EQ(Display(cubicMap(), {inf, 0, 0}, old)[6], old[6]);  // beyond the number range

    ZoneMapInput noZone = cubicMap();
    noZone.W = 0;
    EXPECT_EQ(Display(noZone, {1, 2, 3}, old), old);

    ZoneMapInput noCell = cubicMap();
    noCell.cell = UnitCell{};
    EXPECT_EQ(Display(noCell, {1, 2, 3}, old), old);

    // Without a reference reflection only the beam direction [0 0 1] has an azimuth.
    ZoneMapInput noReference = cubicMap();
    noReference.H0 = noReference.K0 = noReference.L0 = 0;
    const MapRows rows = Display(noReference, {1, 2, 3}, old);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        if (row == 2)
            EXPECT_EQ(rows[row], (RowTexts{"360", "0"}));
        else
            EXPECT_EQ(rows[row], old[row]);
    }
}

TEST(Display, TypedFractionalDirection) {
    // [0.5 0 0.5] is [1 0 1].
    EXPECT_EQ(Display(cubicMap(), {0.5f, 0, 0.5f}, markedRows())[6], (RowTexts{"314.9", "45"}));
}

}  // namespace
}  // namespace quarlo
