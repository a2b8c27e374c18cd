#include "pattern/pattern_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/index_text.hpp"
#include "common/number_text.hpp"
#include "common/rounding.hpp"
#include "tools/structure_factors.hpp"

namespace quarlo {
namespace {

constexpr Rgb kGridColour{100, 255, 100};
constexpr Rgb kApertureColour{0, 0, 255};
constexpr Rgb kDiscColour{255, 200, 255};

// Beyond this half width (mm) the grid is left out: its lines would be
// denser than any picture's pixels and too many to hold.
constexpr int32_t kMaxGridHalfWidth = 100000;

Rgb grey(uint8_t level) {
    return {level, level, level};
}

// Where a relative intensity (100 = strongest) lies on the logarithmic
// scale of the drawing: 0 at 1e-4 of the strongest and below, 1 at the
// strongest.
double logStrength(float relative) {
    if (!(relative > 0)) return 0;
    return std::clamp(1 + std::log10(double{relative} / 100) / 4, 0.0, 1.0);
}

class PatternDrawer {
  public:
    PatternDrawer(const PatternInput& in, const PatternOptions& opt)
        : in_(in),
          opt_(opt),
          foreground_(grey(opt.colorInverse ? 255 : 0)),
          background_(grey(opt.colorInverse ? 0 : 255)) {
        const double m = in.DispMax;
        list_.topLeft = {-m, m};
        list_.bottomRight = {m, -m};
    }

    void frame();
    void spot(const PatternSpot& spot);
    DisplayList take() { return std::move(list_); }

  private:
    void gridLines(int32_t limit, int32_t first);
    void ring(double radius, Rgb colour);
    bool forbiddenByTheAtoms(const PatternSpot& spot) const;
    uint8_t greyLevel(const PatternSpot& spot) const;
    Rgb spotColour(const PatternSpot& spot) const;
    double spotRadius(const PatternSpot& spot) const;

    const PatternInput& in_;
    const PatternOptions& opt_;
    Rgb foreground_;
    Rgb background_;
    DisplayList list_;
};

// Lines at t = first, first + 10, ... up to limit, each four times: x = +-t
// and y = +-t across the whole picture.
void PatternDrawer::gridLines(int32_t limit, int32_t first) {
    const double m = in_.DispMax;
    for (int32_t t = first; t <= limit; t += 10) {
        list_.add(draw::Line{{double(t), -m}, {double(t), m}, kGridColour});
        list_.add(draw::Line{{double(-t), -m}, {double(-t), m}, kGridColour});
        list_.add(draw::Line{{m, double(t)}, {-m, double(t)}, kGridColour});
        list_.add(draw::Line{{m, double(-t)}, {-m, double(-t)}, kGridColour});
    }
}

// An open circle around the direct beam; circles drawn after it are filled again.
void PatternDrawer::ring(double radius, Rgb colour) {
    list_.add(draw::FillMode{false});
    list_.add(draw::Circle{{0, 0}, radius, colour});
    list_.add(draw::FillMode{true});
}

void PatternDrawer::frame() {
    list_.add(draw::Clear{background_});
    list_.add(draw::FillColour{foreground_});
    list_.add(draw::ForeColour{foreground_});
    list_.add(draw::FillMode{true});

    if (opt_.grid) {
        const std::optional<int32_t> limit = floorToInt32(in_.DispMax);
        if (limit && *limit <= kMaxGridHalfWidth) {
            list_.add(draw::LineStyle{draw::Dash::Solid});
            gridLines(*limit, 0);
            list_.add(draw::LineStyle{draw::Dash::Dotted});
            gridLines(*limit, 5);
            list_.add(draw::LineStyle{draw::Dash::Solid});
        }
    }

    ring(double{opt_.aperture} * in_.Cconst, kApertureColour);

    const double beam = double{in_.Psize} * in_.DispMax;
    if (opt_.cbed) {
        list_.add(draw::Circle{{0, 0}, beam * 0.3, foreground_});
        ring(double{in_.Clength} * in_.Iangle, kDiscColour);
    } else {
        list_.add(draw::Circle{{0, 0}, beam, foreground_});
    }
    if (opt_.index) list_.add(draw::TextLine{"0 0 0", std::nullopt});
}

// With intensities shown, a reflection that the space group allows but
// whose atoms cancel it.
bool PatternDrawer::forbiddenByTheAtoms(const PatternSpot& spot) const {
    return opt_.intensity && spot.intensity && !spot.extinct && forbiddenByAtoms(*spot.intensity);
}

// The grey of the excitation error; with intensities shown and the
// excitation error not asked for, the darker the stronger.
uint8_t PatternDrawer::greyLevel(const PatternSpot& spot) const {
    if (!opt_.intensity || !spot.intensity || opt_.excitationError || opt_.cbed) return spot.E;
    const auto level = static_cast<uint8_t>(std::lround(255 * (1 - logStrength(*spot.intensity))));
    return opt_.colorInverse ? static_cast<uint8_t>(255 - level) : level;
}

// Allowed reflections in their grey level; forbidden ones as rings tinted
// towards the background's red, or in the background colour when hidden.
Rgb PatternDrawer::spotColour(const PatternSpot& spot) const {
    const bool forbidden = spot.extinct || forbiddenByTheAtoms(spot);
    if (!forbidden) return grey(greyLevel(spot));
    if (opt_.hideExtinction) return background_;
    return {background_.r, spot.E, spot.E};
}

// The spot size, which with intensities shown grows with log I: from half
// the size at 1e-4 of the strongest to twice it at the strongest.
double PatternDrawer::spotRadius(const PatternSpot& spot) const {
    const double size = double{in_.Psize} / 2 * in_.DispMax;
    if (!opt_.intensity || !spot.intensity || spot.extinct || forbiddenByTheAtoms(spot))
        return size;
    return size * (0.5 + 1.5 * logStrength(*spot.intensity));
}

void PatternDrawer::spot(const PatternSpot& spot) {
    const Rgb colour = spotColour(spot);
    const Point centre{spot.x, spot.y};
    const bool atomsForbid = forbiddenByTheAtoms(spot);
    list_.add(draw::FillMode{!spot.extinct && !atomsForbid});
    list_.add(draw::FillColour{colour});

    if (!opt_.cbed) {
        const double radius = spotRadius(spot);
        list_.add(draw::Circle{centre, radius, colour});
        // The atoms' mark: the ring of a forbidden spot, crossed.
        if (atomsForbid && !opt_.hideExtinction) {
            const double d = radius * 0.7071;
            list_.add(draw::Line{{spot.x - d, spot.y - d}, {spot.x + d, spot.y + d}, colour});
            list_.add(draw::Line{{spot.x - d, spot.y + d}, {spot.x + d, spot.y - d}, colour});
            list_.add(draw::MoveTo{centre});  // labels start at the spot
        }
        if (spot.highlighted) list_.add(draw::Circle{centre, 2 * radius, colour});
    } else {
        // The reflection's disc, its deficiency or excess line, and the
        // matching line in the central disc.
        const double S = double{in_.Clength} * in_.Iangle;
        list_.add(draw::FillMode{false});
        list_.add(draw::Circle{centre, S, kDiscColour});
        const Point end1{S * std::cos(spot.a1), S * std::sin(spot.a1)};
        const Point end2{S * std::cos(spot.a2), S * std::sin(spot.a2)};
        list_.add(draw::Line{
            {spot.x + end1.x, spot.y + end1.y}, {spot.x + end2.x, spot.y + end2.y}, colour});
        list_.add(draw::Line{end1, end2, colour});
    }

    if (opt_.index)
        list_.add(draw::TextLine{indexTripleText(spot.h, spot.k, spot.l), std::nullopt});
    if (opt_.excitationError) list_.add(draw::TextLine{formatMask(spot.s, "0.###"), std::nullopt});
}

}  // namespace

DisplayList drawPattern(const PatternInput& input, const PatternOptions& options,
                        const PatternResult& result) {
    PatternDrawer drawer(input, options);
    drawer.frame();
    for (const PatternSpot& spot : result.spots) drawer.spot(spot);
    return drawer.take();
}

}  // namespace quarlo
