/*
 * Tests the utility window's converters between accelerating voltage and electron wavelength, its
 * angle between two polar directions, and Enter moving focus through the angle boxes. Each result
 * updates on every text change, and input it refuses keeps the caption of the last good value.
 */
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

TEST(UtilityWindow, WavelengthFromVoltage) {
    const std::pair<const char*, const char*> cases[] = {
        {"100000", " .03700097"}, {"200000", " .02506995"}, {"300000", " .01967991"}};
    UtilityWindow w;
    for (const auto& [volts, lambda] : cases) {
        w.Text5.setText(volts);
        EXPECT_EQ(w.Label10.caption(), lambda) << volts;
    }
    // This loop runs after the 300000 V case, so each refused input must leave that case's
    // wavelength in the caption.
    for (const char* bad : {"0", "-5", "abc", ""}) {
        w.Text5.setText(bad);
        EXPECT_EQ(w.Label10.caption(), " .01967991") << bad;
    }
}

TEST(UtilityWindow, VoltageFromWavelength) {
    const std::pair<const char*, const char*> cases[] = {{"0.0251", " 199588.6"},
                                                         {"0.0197", " 299501.4"}};
    UtilityWindow w;
    for (const auto& [lambda, volts] : cases) {
        w.Text6.setText(lambda);
        EXPECT_EQ(w.Label11.caption(), volts) << lambda;
    }
    // Runs after the 0.0197 case, so each refused wavelength leaves that voltage in the caption.
    for (const char* bad : {"0", "-0.02", "x"}) {
        w.Text6.setText(bad);
        EXPECT_EQ(w.Label11.caption(), " 299501.4") << bad;
    }
}

TEST(UtilityWindow, AngleBetweenPolarDirections) {
    struct Case {
        const char *phi1, *theta1, *phi2, *theta2, *caption;
    };
    // Angles are in degrees; the captions keep the result as computed, 90.00021 rather than 90,
    // while a zero angle prints as 0.
    const Case cases[] = {
        {"0", "90", "90", "90", "Angle(deg.)=  90.00021"},
        {"0", "0", "0", "0", "Angle(deg.)=  0"},
        {"0", "45", "0", "0", "Angle(deg.)=  45.00021"},
    };
    for (const Case& c : cases) {
        // A new window for each case, so each starts from the blank caption.
        UtilityWindow w;
        EXPECT_EQ(w.Label6.caption(), "angle (deg.) =");
        w.Text1.setText(c.phi1);
        w.Text2.setText(c.theta1);
        w.Text3.setText(c.phi2);
        w.Text4.setText(c.theta2);
        EXPECT_EQ(w.Label6.caption(), c.caption);
    }
}

TEST(UtilityWindow, InfiniteAngleKeepsThePreviousResult) {
    UtilityWindow w;
    w.Text2.setText("45");
    // 1e999 reads as infinity; the caption keeps the 45-degree result computed when theta1 was
    // typed.
    w.Text1.setText("1e999");
    EXPECT_EQ(w.Label6.caption(), "Angle(deg.)=  45.00021");
}

TEST(UtilityWindow, EnterMovesTheFocus) {
    UtilityWindow w;
    EXPECT_TRUE(w.Text1.pressEnter());
    EXPECT_EQ(w.focused(), &w.Text2);
    EXPECT_TRUE(w.Text2.pressEnter());
    EXPECT_EQ(w.focused(), &w.Text3);
    EXPECT_TRUE(w.Text3.pressEnter());
    EXPECT_EQ(w.focused(), &w.Text4);
    // Text4 is the last box, so Enter there returns false and the key is left unhandled.
    EXPECT_FALSE(w.Text4.pressEnter());
}

}  // namespace
}  // namespace quarlo
