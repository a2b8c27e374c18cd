#include "indexing/candidate_search.hpp"

#include "crystal/reflection_conditions.hpp"

namespace quarlo {
namespace {

// One candidate table with its rows and capacity.
struct CandidateSink {
    float low, high;  // strict bounds on Dcalc, rounded to 32-bit
    std::vector<IndexCandidate>& table;
    std::size_t capacity;
    bool overflow = false;

    void offer(int16_t h, int16_t k, int16_t l, float dStar, float dc) {
        if (!(low < dc && dc < high)) return;
        if (table.size() >= capacity) {
            overflow = true;
            return;
        }
        table.push_back({h, k, l, 1 / dStar, dc});
    }
};

}  // namespace

CandidateOverflow findCandidates(const IndexingInput& s, const SearchBounds& b,
                                 const ReciprocalLengths& lengths, IndexingResult& result) {
    CandidateSink d1{s.D1 - s.Derror, s.D1 + s.Derror, result.d1Candidates, kD1CandidateCapacity};
    CandidateSink d2{s.D2 - s.Derror, s.D2 + s.Derror, result.d2Candidates, kD2CandidateCapacity};
    // Loop variables are int: the bounds are at most kMaxIndexBound.
    for (int h = -b.Hm; h <= b.Hm; ++h) {
        for (int k = -b.Km; k <= b.Km; ++k) {
            for (int l = -b.Lm; l <= b.Lm; ++l) {
                const auto h16 = static_cast<int16_t>(h), k16 = static_cast<int16_t>(k),
                           l16 = static_cast<int16_t>(l);
                if (LatticeExtinction(s.Lattice, RhombohedralForm::Obverse, h16, k16, l16) != 0)
                    continue;
                const float dStar = lengths(h, k, l);
                const float dc = dStar * s.Cconst;
                // 0 0 0 (and any reflection without a length) has no spacing.
                if (dc == 0) continue;
                d1.offer(h16, k16, l16, dStar, dc);
                d2.offer(h16, k16, l16, dStar, dc);
            }
            // Once both tables have turned a reflection away nothing more can enter.
            if (d1.overflow && d2.overflow) return {true, true};
        }
    }
    return {d1.overflow, d2.overflow};
}

}  // namespace quarlo
