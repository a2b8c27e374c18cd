/*
 * Turns a unit cell's reciprocal edges, reciprocal angles and volume into display texts, each
 * through formatMask; the three edges share one mask and the three angles another.
 */
#include "tools/cell_texts.hpp"

#include "common/number_text.hpp"
#include "crystal/unit_cell.hpp"

namespace quarlo {

ReciprocalCellTexts reciprocalCellTexts(const UnitCell& c) {
    constexpr const char* kEdge = "##0.####";
    constexpr const char* kAngle = "####.###";
    return {{formatMask(c.AStar, kEdge), formatMask(c.BStar, kEdge), formatMask(c.CStar, kEdge)},
            {formatMask(c.AlphaStar, kAngle), formatMask(c.BetaStar, kAngle),
             formatMask(c.GammaStar, kAngle)},
            formatMask(c.CellVol, "######.##")};
}

}  // namespace quarlo
