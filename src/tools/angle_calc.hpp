#pragma once

#include <optional>

namespace quarlo {

struct MainState;

// What the two index triples of the angle calculator stand for.
enum class AngleKind {
    Directions,         // [u v w], the direct metric
    ReciprocalVectors,  // h k l, the reciprocal metric
    Planes,             // (h k l): the angle inside the wedge of the two planes
};

// The angle between AngVec1 and AngVec2 in degrees, as shown. Stores the
// lengths of the two triples and of their difference in D1, D2 and D1D2.
// Nothing when a triple has no length (zero, or no cell yet).
std::optional<float> Anglecalc(MainState& state, AngleKind kind);

}  // namespace quarlo
