#pragma once

#include <array>
#include <vector>

#include "crystal/crystal.hpp"

namespace quarlo {

// Miller indices as whole numbers wide enough for any image of a 16-bit
// triple under a Laue operation.
using MillerIndices = std::array<int, 3>;

// A rotation of the crystal acting on Miller indices in the axis setting the
// indices are typed in: h' = rows . h.
struct ReflectionOperation {
    std::array<MillerIndices, 3> rows{};

    MillerIndices apply(const MillerIndices& h) const;
    friend bool operator==(const ReflectionOperation&, const ReflectionOperation&) = default;
};

// The operations of the crystal's Laue class (the point group of its space
// group with the inversion, which pairs every reflection with its Friedel
// mate), from the space group's own symmetry operations, written for the
// axis setting of the crystal. Only operations that keep the lengths and
// angles of the cell as typed are kept, so that two reflections one of them
// relates always have the same spacing; a cell that does not have the
// symmetry of its group keeps fewer. Without a space group (number outside
// 1 to 230) the class is the identity and the inversion.
std::vector<ReflectionOperation> laueOperations(const Crystal& crystal);

}  // namespace quarlo
