#pragma once

#include <gtest/gtest.h>

#include "crystal/cell_metric.hpp"
#include "indexing/indexing_search.hpp"

namespace quarlo {

// Aluminium-like face-centred cubic cell with the distances of its {111}
// spots at 70.5 degrees: the worked example of the search.
inline IndexingInput faceCentredState() {
    IndexingInput s;
    EXPECT_TRUE(setCell(s.cell, {4.08, 4.08, 4.08, 90, 90, 90}));
    s.Lattice = 'F';
    s.Cconst = 25;
    s.HKLMax = 3;
    s.D1 = 10.61f;
    s.D2 = 10.61f;
    s.D1D2 = 12.25f;
    s.Derror = 0.1f;
    s.RError = 10;
    return s;
}

// A large primitive monoclinic cell: hundreds of candidates and solutions.
inline IndexingInput largeMonoclinicState() {
    IndexingInput s;
    EXPECT_TRUE(setCell(s.cell, {10.2, 15.6, 21.3, 90, 101, 90}));
    s.Lattice = 'P';
    s.Cconst = 20.4f;
    s.HKLMax = 3;
    s.D1 = 8.3f;
    s.D2 = 11.7f;
    s.D1D2 = 13.1f;
    s.Derror = 0.15f;
    s.RError = 10;
    return s;
}

}  // namespace quarlo
