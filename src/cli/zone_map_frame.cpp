/*
 * Fills a ZoneMapInput from an invocation with the crystal's cell, the zone axis, the rotation
 * angle and the reference reflection worked out from that axis.
 */
#include "cli/zone_map_frame.hpp"

#include "cli/drawing_options.hpp"
#include "cli/invocation.hpp"
#include "pattern/pattern_disp.hpp"

namespace quarlo {

ZoneMapInput zoneMapFrame(const Invocation& inv) {
    ZoneMapInput in;
    in.cell = inv.crystal.cell;
    const std::array<float, 3> zone = zoneAxis(inv);
    in.U = zone[0];
    in.V = zone[1];
    in.W = zone[2];
    const ReferenceReflection reference = referenceReflection(in.U, in.V, in.W);
    in.H0 = reference.H0;
    in.K0 = reference.K0;
    in.L0 = reference.L0;
    in.Rangle = rotationAngle(inv);
    return in;
}

}  // namespace quarlo
