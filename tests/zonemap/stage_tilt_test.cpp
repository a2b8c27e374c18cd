#include "zonemap/stage_tilt.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "holder_rotation.hpp"
#include "zonemap/map_constants.hpp"

namespace quarlo {
namespace {

TEST(StageTilt, WithoutTiltDirectionsStayButPhiComesIntoOneTurn) {
    const StageTilts none;
    // Each arc cosine through 1.5708 adds its few 1e-6 rad.
    const MapAngles negative = StageTilt(none, {1.0f, -0.5f});
    EXPECT_NEAR(negative.Theta, 1.0f, 1e-4);
    EXPECT_NEAR(negative.Phi, kFullTurn - 0.5, 1e-4);
    const MapAngles positive = StageTilt(none, {1.0f, 0.5f});
    EXPECT_NEAR(positive.Phi, 0.5f, 1e-4);
    // On the beam there is no azimuth; the full turn is what comes out.
    const MapAngles beam = StageTilt(none, {0, 0});
    EXPECT_EQ(beam.Theta, 0);
    EXPECT_EQ(beam.Phi, static_cast<float>(kFullTurn));
}

TEST(StageTilt, MovesDirectionsLikeARotationOfTheHolder) {
    struct Tilt {
        float rotation, x, y;
    };
    const Tilt holders[] = {{0, 10, 0}, {0, 0, 10}, {30, 10, 0}, {-40, 25, -15}, {120, -60, 35}};
    for (const Tilt& t : holders) {
        const StageTilts tilts{t.rotation, t.x, t.y};
        for (double theta = 0; theta <= std::numbers::pi; theta += 0.3) {
            for (double phi = -3; phi <= 6.5; phi += 0.7) {
                SCOPED_TRACE(testing::Message() << t.rotation << " " << t.x << " " << t.y << " at "
                                                << theta << ", " << phi);
                const double degree = std::numbers::pi / 180;
                const Vector expected = tiltedByMatrix(unit(theta, phi), t.rotation * degree,
                                                       t.x * degree, t.y * degree);
                const MapAngles got =
                    StageTilt(tilts, {static_cast<float>(theta), static_cast<float>(phi)});
                const Vector actual = unit(got.Theta, got.Phi);
                // Angles through the float cosines lose up to a few 1e-4 rad
                // near the beam (the beam tilted by 10 degrees about y comes
                // out 0.4 degrees off the x axis).
                for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 2e-3);
            }
        }
    }
}

}  // namespace
}  // namespace quarlo
