#pragma once

namespace quarlo {

// The map's own angle constants, as the map has always used them: degrees to
// radians through 3.14159 / 180 held in double precision (not the float Rd of
// the other windows), and the turns written out with 3.14159.
inline constexpr double kMapDegree = 3.14159 / 180;
inline constexpr double kHalfTurn = 3.14159;
inline constexpr double kQuarterTurn = 1.570795;  // azimuth of the reference reflection
inline constexpr double kFullTurn = 6.28318;
inline constexpr double kRimAngle = 1.5708;      // angle drawn at the rim with latitude
inline constexpr double kNorthernLimit = 1.571;  // largest Theta of a northern point

}  // namespace quarlo
