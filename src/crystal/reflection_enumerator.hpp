#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "crystal/reflection_conditions.hpp"

namespace quarlo {

// The order of the three nested index loops, outermost first; each loop runs
// from its lowest index up.
enum class LoopOrder {
    HKL,  // h outermost, l innermost: the order of every list and search
    LKH,  // l outermost, h innermost
};

// Which reflections of an index box an enumeration visits, and in which order.
struct ReflectionEnumeration {
    // The index box: h from -h to h, k from -k to k, l from -l to l (from 0
    // with nonNegativeL). A negative bound leaves its loop, and so the whole
    // box, empty. Each bound is at most 32767, so that indices fit int16_t.
    int32_t h = 0, k = 0, l = 0;
    // Half of reciprocal space: only l >= 0 (so both h k 0 and -h -k 0).
    bool nonNegativeL = false;
    // The centring test: the reflections that the lattice letter forbids are
    // not visited. 'P', or any letter without a centring, lets every one through.
    char lattice = 'P';
    RhombohedralForm rhombohedral = RhombohedralForm::Obverse;
    // Whether 0 0 0 is passed over.
    bool skipOrigin = false;
    LoopOrder order = LoopOrder::HKL;
};

// Calls visit(h, k, l) with int16_t indices for every reflection that the
// enumeration lets through, in its loop order. A visitor may return bool:
// false stops the enumeration. Returns false when a visitor stopped it.
template <class Visitor>
bool forEachReflection(const ReflectionEnumeration& e, Visitor&& visit) {
    const bool anyCentring = e.lattice != 'P';
    const auto one = [&](int32_t h, int32_t k, int32_t l) -> bool {
        const auto h16 = static_cast<int16_t>(h), k16 = static_cast<int16_t>(k),
                   l16 = static_cast<int16_t>(l);
        if (e.skipOrigin && h == 0 && k == 0 && l == 0) return true;
        if (anyCentring && LatticeExtinction(e.lattice, e.rhombohedral, h16, k16, l16) != 0)
            return true;
        if constexpr (std::is_same_v<std::invoke_result_t<Visitor&, int16_t, int16_t, int16_t>,
                                     bool>) {
            return visit(h16, k16, l16);
        } else {
            visit(h16, k16, l16);
            return true;
        }
    };
    const int32_t lowL = e.nonNegativeL ? 0 : -e.l;
    if (e.order == LoopOrder::HKL) {
        for (int32_t h = -e.h; h <= e.h; ++h)
            for (int32_t k = -e.k; k <= e.k; ++k)
                for (int32_t l = lowL; l <= e.l; ++l)
                    if (!one(h, k, l)) return false;
    } else {
        for (int32_t l = lowL; l <= e.l; ++l)
            for (int32_t k = -e.k; k <= e.k; ++k)
                for (int32_t h = -e.h; h <= e.h; ++h)
                    if (!one(h, k, l)) return false;
    }
    return true;
}

}  // namespace quarlo
