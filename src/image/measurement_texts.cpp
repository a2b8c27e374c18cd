/*
 * Builds the image window's read-out texts and checks the numbers typed into its boxes. Distances
 * become hand-over texts first, and the distance labels, spacings included, are built from those
 * texts. Magnification and interval texts are checked against their ranges, and each refusal names
 * the value that stays in use.
 */
#include "image/measurement_texts.hpp"

#include <cmath>
#include <limits>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "common/rounding.hpp"

namespace quarlo {
namespace {

constexpr std::string_view kMillimetreMask = "##0.##";
constexpr std::string_view kSpacingMask = "##.###";

// The spacing of a distance box's text, when it holds a distance above 0.
std::optional<std::string> spacingLabel(std::string_view caption, float Cconst,
                                        const std::string& distanceText) {
    // The distance is read back from its box text, so the spacing matches the distance as shown,
    // not the unrounded one.
    const float distance = parseSingle(distanceText);
    // The negated test refuses NaN as well as 0 and negatives.
    if (!(distance > 0)) return std::nullopt;
    const float spacing = Cconst / distance;
    // A tiny distance can make the quotient overflow to infinity; the label is then left out
    // rather than showing inf.
    if (!std::isfinite(spacing)) return std::nullopt;
    return std::string(caption) + formatMask(spacing, kSpacingMask);
}

}  // namespace

PointLabels pointLabels(MeasureTarget target, const LocatedSpot& spot) {
    const auto labels = [&spot](std::string_view x, std::string_view y) {
        return PointLabels{std::string(x) + spacedText(spot.X),
                           std::string(y) + spacedText(spot.Y)};
    };
    switch (target) {
        case MeasureTarget::Center:
            return labels(readout::kCenterX, readout::kCenterY);
        case MeasureTarget::Spot1:
            return labels(readout::kSpot1X, readout::kSpot1Y);
        case MeasureTarget::Spot2:
            return labels(readout::kSpot2X, readout::kSpot2Y);
    }
    // Reached only with a value outside the enumeration; both labels are empty.
    return {};
}

std::optional<HandOverTexts> handOverTexts(const SpotDistances& d) {
    // One non-finite distance among the four drops all four texts.
    for (const float value : {d.D1, d.D2, d.D1D2, d.Derror})
        if (!std::isfinite(value)) return std::nullopt;
    return HandOverTexts{formatMask(d.D1, kMillimetreMask), formatMask(d.D2, kMillimetreMask),
                         formatMask(d.D1D2, kMillimetreMask),
                         formatMask(d.Derror, kMillimetreMask)};
}

DistanceLabels distanceLabels(const HandOverTexts& texts, float Cconst) {
    using namespace readout;
    return DistanceLabels{std::string(kD1) + texts.D1,
                          std::string(kD2) + texts.D2,
                          std::string(kD1D2) + texts.D1D2,
                          spacingLabel(kD1Spacing, Cconst, texts.D1),
                          spacingLabel(kD2Spacing, Cconst, texts.D2),
                          spacingLabel(kD1D2Spacing, Cconst, texts.D1D2)};
}

std::optional<float> imageMagnificationFromText(std::string_view text) {
    if (!parseLeadingNumber(text)) return std::nullopt;
    const float value = parseSingle(text);
    // Negated so NaN fails too; 0 and anything above 1000 are refused, 1000 itself is taken.
    if (!(value > 0 && value <= kMaxImageMagnification)) return std::nullopt;
    return value;
}

std::string magnificationRefusal(float kept) {
    return "Image_Mag must be a number above 0 and at most " +
           plainText(kMaxImageMagnification) + ";" + spacedText(kept) + " stays in use.";
}

std::string intervalRefusal(std::string_view box, int16_t kept) {
    return std::string(box) + " must be a number from 1 to 32767;" + intervalText(kept) +
           " stays in use.";
}

std::optional<int16_t> intervalFromText(std::string_view text) {
    // Beyond the 16-bit range gives nothing here; 0 and negatives are refused next, leaving 1 to
    // 32767.
    const std::optional<int16_t> interval = toInt16(parseNumber(text));
    if (!interval || *interval < 1) return std::nullopt;
    return interval;
}

int16_t intervalUp(int16_t interval) {
    // At 32767 the value stays, so the cast never wraps to a negative order.
    if (interval >= std::numeric_limits<int16_t>::max()) return interval;
    return static_cast<int16_t>(interval + 1);
}

int16_t intervalDown(int16_t interval) {
    // The subtraction is done in int, so 1 or less gives 1 and never wraps.
    return interval - 1 <= 0 ? int16_t{1} : static_cast<int16_t>(interval - 1);
}

std::string intervalText(int16_t interval) {
    return spacedText(static_cast<double>(interval));
}

}  // namespace quarlo
