#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/locate_spot.hpp"
#include "image/spot_measurement.hpp"

namespace quarlo {

// The captions of the image window's read-out labels; a measurement puts its
// value after them.
namespace readout {
inline constexpr std::string_view kCenterX = "CENTER X=";
inline constexpr std::string_view kCenterY = "CENTER Y=";
inline constexpr std::string_view kSpot1X = "Diff 1 X=";
inline constexpr std::string_view kSpot1Y = "Diff 1 Y=";
inline constexpr std::string_view kSpot2X = "Diff 2 X=";
inline constexpr std::string_view kSpot2Y = "Diff 2 Y=";
inline constexpr std::string_view kD1 = "D1(mm)=";
inline constexpr std::string_view kD2 = "D2(mm)=";
inline constexpr std::string_view kD1D2 = "D1-D2(mm)=";
inline constexpr std::string_view kD1Spacing = "D1(A)=";
inline constexpr std::string_view kD2Spacing = "D2(A)=";
inline constexpr std::string_view kD1D2Spacing = "D1-D2(A)=";
}  // namespace readout

// The read-out of a measured point: "CENTER X=", "Diff 1 X=" or "Diff 2 X="
// and its Y, each followed by the position as spaced number text.
struct PointLabels {
    std::string x;
    std::string y;
};
PointLabels pointLabels(MeasureTarget target, const LocatedSpot& spot);

// The distances as the main window's boxes take them: D1, D2, D1-D2 and
// Derror through "##0.##". Nothing when one of them is not finite (a
// magnification near the float limit): no box ever shows nan or inf.
struct HandOverTexts {
    std::string D1;      // distance from the centre to spot 1 (mm)
    std::string D2;      // distance from the centre to spot 2 (mm)
    std::string D1D2;    // distance between the two spots (mm)
    std::string Derror;  // the error the measurement allows each distance (mm)
};
std::optional<HandOverTexts> handOverTexts(const SpotDistances& distances);

// The distance labels: mm as the boxes show them, and the spacings in A,
// Cconst over the distance as the box holds it, through "##.###". A spacing
// label is left out when its distance is 0 (no division by zero).
struct DistanceLabels {
    std::string D1;                          // "D1(mm)=" and the distance
    std::string D2;                          // "D2(mm)=" ...
    std::string D1D2;                        // "D1-D2(mm)=" ...
    std::optional<std::string> D1Spacing;    // "D1(A)=" and Cconst / D1
    std::optional<std::string> D2Spacing;    // "D2(A)=" ...
    std::optional<std::string> D1D2Spacing;  // "D1-D2(A)=" ...
};
DistanceLabels distanceLabels(const HandOverTexts& texts, float Cconst);

// The image magnification (mm on the recording per stored pixel) typed into
// a box or answered to a prompt: a number above 0 and at most
// kMaxImageMagnification, else nothing. Larger values are typing slips (a
// pixel a metre wide) whose distances would overflow.
inline constexpr float kMaxImageMagnification = 1000;
std::optional<float> imageMagnificationFromText(std::string_view text);
// Why a magnification was refused, naming the one that stays in use.
std::string magnificationRefusal(float kept);
// Why an interval box's text was refused, naming the order that stays.
std::string intervalRefusal(std::string_view box, int16_t kept);

// The order typed into an interval box: the number rounded half to even,
// or nothing when it is below 1 or beyond the 16-bit range.
std::optional<int16_t> intervalFromText(std::string_view text);
// The up and down buttons: one more (never beyond the 16-bit range), one
// less but at least 1.
int16_t intervalUp(int16_t interval);
int16_t intervalDown(int16_t interval);
std::string intervalText(int16_t interval);

}  // namespace quarlo
