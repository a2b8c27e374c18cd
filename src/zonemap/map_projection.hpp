#pragma once

namespace quarlo {

// Distance of a direction from the map centre, the rim at 1: sin Theta (the
// sphere of directions seen from afar), or with `latitude` Theta / 1.5708
// (90 degrees at the rim). A southern direction is folded onto the disc at
// the radius of 3.14159 - Theta.
float MapRadius(float Theta, bool latitude);
// The same with sin Theta (in double) already known.
float MapRadius(float Theta, bool latitude, double sinTheta);

// A direction of the far hemisphere, drawn only on request.
bool isSouthern(float Theta);

}  // namespace quarlo
