#include "indexing/candidate_search.hpp"

#include "crystal/reflection_enumerator.hpp"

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
    // The bounds are at most kMaxIndexBound.
    ReflectionEnumeration box;
    box.h = b.Hm;
    box.k = b.Km;
    box.l = b.Lm;
    box.lattice = s.Lattice;
    forEachReflection(box, [&](int16_t h, int16_t k, int16_t l) {
        const float dStar = lengths(h, k, l);
        const float dc = dStar * s.Cconst;
        // 0 0 0 (and any reflection without a length) has no spacing.
        if (dc == 0) return true;
        d1.offer(h, k, l, dStar, dc);
        d2.offer(h, k, l, dStar, dc);
        // Once both tables have turned a reflection away nothing more can enter.
        return !(d1.overflow && d2.overflow);
    });
    return {d1.overflow, d2.overflow};
}

}  // namespace quarlo
