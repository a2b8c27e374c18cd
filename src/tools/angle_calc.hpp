#pragma once

#include <array>
#include <optional>

namespace quarlo {

struct UnitCell;

// What the two index triples of the angle calculator stand for.
enum class AngleKind {
    Directions,         // [u v w], the direct metric
    ReciprocalVectors,  // h k l, the reciprocal metric
    Planes,             // (h k l): the angle inside the wedge of the two planes
};

// The angle calculator's answer: the lengths of the two triples and of their
// difference (which the main window keeps in D1, D2 and D1D2), and the angle
// in degrees as shown; no angle when a triple has no length (zero, or no
// cell yet).
struct AngleResult {
    float length1 = 0, length2 = 0, lengthDifference = 0;
    std::optional<float> angle;
};

AngleResult Anglecalc(const UnitCell& cell, AngleKind kind, const std::array<float, 3>& first,
                      const std::array<float, 3>& second);

}  // namespace quarlo
