/*
 * Tests the texts of a measurement display. It covers captions for a measured point, the four
 * distances formatted to two decimals, labels that add a spacing derived from each distance, and a
 * 16-bit interval read from typed text and stepped by buttons.
 */
#include "image/measurement_texts.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quarlo {
namespace {

TEST(PointLabels, CaptionAndSpacedPosition) {
    const PointLabels centre = pointLabels(MeasureTarget::Center, {100, 100});
    // Numbers drop trailing zeros and a leading zero: 0.5 shows as ".5" and 100 as "100".
    EXPECT_EQ(centre.x, "CENTER X= 100");
    EXPECT_EQ(centre.y, "CENTER Y= 100");
    const PointLabels spot1 = pointLabels(MeasureTarget::Spot1, {10.3f, 0.5f});
    EXPECT_EQ(spot1.x, "Diff 1 X= 10.3");
    EXPECT_EQ(spot1.y, "Diff 1 Y= .5");
    EXPECT_EQ(pointLabels(MeasureTarget::Spot2, {3, 4}).x, "Diff 2 X= 3");
}

TEST(HandOver, DistancesThroughTheMillimetreMask) {
    // Distances round to two decimals and drop trailing zeros but keep the point: 1 gives "1.",
    // 0.456 gives "0.46", 12.345 gives "12.35".
    const std::optional<HandOverTexts> texts = handOverTexts({1, 0.456f, 12.345f, 0.05f});
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->D1, "1.");
    EXPECT_EQ(texts->D2, "0.46");
    EXPECT_EQ(texts->D1D2, "12.35");
    EXPECT_EQ(texts->Derror, "0.05");
}

TEST(HandOver, NothingWhenADistanceIsNotFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(handOverTexts({inf, 1, 1, inf}));
    EXPECT_FALSE(handOverTexts({1, std::numeric_limits<float>::quiet_NaN(), 1, 0.05f}));
}

TEST(DistanceLabels, SpacingsFromTheDistancesAsShown) {
    // Each spacing is the given 20 divided by the shown distance: 20 / 1 = 20 and 20 / 0.01 =
    // 2000. A shown "0." gives no spacing.
    const DistanceLabels labels = distanceLabels({"1.", "0.", "0.01", "0.05"}, 20);
    EXPECT_EQ(labels.D1, "D1(mm)=1.");
    EXPECT_EQ(labels.D2, "D2(mm)=0.");
    EXPECT_EQ(labels.D1D2, "D1-D2(mm)=0.01");
    EXPECT_EQ(labels.D1Spacing, "D1(A)=20.");
    EXPECT_FALSE(labels.D2Spacing) << "a zero distance keeps its label";
    EXPECT_EQ(labels.D1D2Spacing, "D1-D2(A)=2000.");
}

TEST(DistanceLabels, ASpacingBeyondTheFloatRangeKeepsItsLabel) {
    // 3e38 / 0.01 = 3e40 is beyond the float range, so D1 gets no spacing; 3e38 / 2 is finite.
    const DistanceLabels labels = distanceLabels({"0.01", "2.", "2.", "0."}, 3e38f);
    EXPECT_FALSE(labels.D1Spacing);
    EXPECT_TRUE(labels.D2Spacing);
}

TEST(Interval, TypedOrdersRoundedHalfToEven) {
    struct Case {
        const char* text;
        std::optional<int16_t> interval;
    };
    // Halves round to even: 2.5 gives 2 and 3.5 gives 4. Results below 1 or above 32767, and text
    // that is not a number, give nullopt.
    for (const Case c :
         {Case{" 1", 1}, Case{"2", 2}, Case{"2.5", 2}, Case{"3.5", 4}, Case{"32767", 32767},
          Case{"0", std::nullopt}, Case{"0.4", std::nullopt}, Case{"-1", std::nullopt},
          Case{"32768", std::nullopt}, Case{"1e9", std::nullopt}, Case{"", std::nullopt},
          Case{"abc", std::nullopt}})
        EXPECT_EQ(intervalFromText(c.text), c.interval) << c.text;
}

TEST(Interval, ButtonsStayWithinOneAndTheSixteenBitRange) {
    EXPECT_EQ(intervalUp(1), 2);
    EXPECT_EQ(intervalUp(32767), 32767);
    EXPECT_EQ(intervalDown(2), 1);
    EXPECT_EQ(intervalDown(1), 1);
    // The interval text carries a leading space, as " 1" also reads back in intervalFromText.
    EXPECT_EQ(intervalText(intervalDown(1)), " 1");
}

}  // namespace
}  // namespace quarlo
