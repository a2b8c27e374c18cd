/*
 * Tests ViewMapping, a zoom and a pan relating view pixels to stored image pixels. fitMapping
 * chooses one that shows a whole image centred in a view. zoomedAbout changes the zoom while the
 * stored point under a view point stays put. pixelIn carries a point from one mapping's view into
 * another's. Mappings that cannot be made come back as nullopt.
 */
#include "image/view_mapping.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace quarlo {
namespace {

TEST(ViewMapping, FitShowsTheWholeImageCentred) {
    struct Case {
        const char* name;
        int width, height, viewWidth, viewHeight;
        std::optional<ViewMapping> fit;
    };
    // Zoom is stored pixels per view pixel and pan is in stored pixels. An image 1324 x 662 needs
    // zoom 2 and fills 331 view rows. Half of the 331 spare rows is 331 stored pixels at zoom 2,
    // hence pan -331.
    const Case cases[] = {
        {"as large as the view", 662, 662, 662, 662, ViewMapping{1, 0, 0}},
        {"twice as wide", 1324, 662, 662, 662, ViewMapping{2, 0, -331}},
        {"twice as tall", 662, 1324, 662, 662, ViewMapping{2, -331, 0}},
        {"smaller: enlarged", 331, 331, 662, 662, ViewMapping{0.5f, 0, 0}},
        {"no image", 0, 662, 662, 662, std::nullopt},
        {"no view", 662, 662, 0, 662, std::nullopt},
        // 100000 / 2 stored pixels of pan leave the 16-bit range.
        {"too wide for the pan", 100000, 1, 662, 662, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitMapping(c.width, c.height, c.viewWidth, c.viewHeight), c.fit) << c.name;
    }
    // A ratio a float cannot hold is rounded up, so that the last pixel shows.
    const ViewMapping odd = *fitMapping(1000, 1000, 662, 662);
    EXPECT_GE(odd.zoom * 662.0, 1000.0);
}

TEST(ViewMapping, ZoomingAboutAPointKeepsWhatLiesUnderIt) {
    const ViewMapping start{1, 10, 20};
    struct Case {
        const char* name;
        Point at;
        float zoom;
        std::optional<ViewMapping> zoomed;
    };
    // A view point v covers stored v x zoom + pan, so (300, 200) covers (310, 220). Zoom 0.5 keeps
    // it there with pan 310 - 150 = 160 and 220 - 100 = 120; zoom 2 gives 310 - 600 = -290.
    const Case cases[] = {
        {"in about the corner", {0, 0}, 0.5f, ViewMapping{0.5f, 10, 20}},
        {"in about the middle", {300, 200}, 0.5f, ViewMapping{0.5f, 160, 120}},
        {"out about the middle", {300, 200}, 2, ViewMapping{2, -290, -180}},
        {"no zoom", {300, 200}, 0, std::nullopt},
        {"not a number", {300, 200}, NAN, std::nullopt},
        {"the pan leaves 16 bits", {600, 600}, 1000, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoomedAbout(start, c.at, c.zoom), c.zoomed) << c.name;
}

TEST(ViewMapping, APointMeasuredInOneViewLiesWhereAnotherShowsIt) {
    const ViewMapping zoom1{1, 0, 0};
    const ViewMapping zoomed{0.5f, 75, 50};
    // Pixel (150, 100) at zoom 1 covers view pixels 150 and 151 when zoomed.
    const Point there = zoom1.pixelIn(zoomed, {150, 100});
    // Coordinates name pixel corners, and the centre is carried across. Stored 150.5 at zoom 0.5
    // and pan 75 is view 151, which less the half pixel gives 150.5.
    EXPECT_DOUBLE_EQ(there.x, 150.5);
    EXPECT_DOUBLE_EQ(there.y, 100.5);
    const Point back = zoomed.pixelIn(zoom1, there);
    EXPECT_DOUBLE_EQ(back.x, 150);
    EXPECT_DOUBLE_EQ(back.y, 100);
    // The same mapping leaves a point where it is.
    const Point same = zoomed.pixelIn(zoomed, {12.3, 45.6});
    EXPECT_NEAR(same.x, 12.3, 1e-12);
    EXPECT_NEAR(same.y, 45.6, 1e-12);
}

}  // namespace
}  // namespace quarlo
