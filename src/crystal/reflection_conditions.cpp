#include "crystal/reflection_conditions.hpp"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "crystal/space_groups.hpp"

namespace quarlo {
namespace {

// The classes of reflections a condition applies to, as literal index tests.
enum class IndexClass {
    H0,          // 0kl: h = 0
    K0,          // h0l: k = 0
    L0,          // hk0: l = 0
    H00,         // h00: k = 0 and l = 0
    K00,         // 0k0: h = 0 and l = 0
    L00,         // 00l: h = 0 and k = 0
    HHLTetra,    // hhl: h = k or h = -k
    HHLCubic,    // hhl: |h| = |k|
    HKKCubic,    // hkk: |k| = |l|
    HKHCubic,    // hkh: |l| = |h|
    HH2HL,       // hh(-2h)l: h = k, h = -2k or k = -2h
    HMinusH0L,   // h(-h)0l: h = -k, h = 0 or k = 0
};

// A reflection of the class is forbidden when a*h + b*k + c*l is not
// divisible by the modulus.
struct Condition {
    int a, b, c, modulus;
};

constexpr Condition hOdd{1, 0, 0, 2}, kOdd{0, 1, 0, 2}, lOdd{0, 0, 1, 2};
constexpr Condition hkOdd{1, 1, 0, 2}, klOdd{0, 1, 1, 2}, hlOdd{1, 0, 1, 2};
constexpr Condition hNot4{1, 0, 0, 4}, kNot4{0, 1, 0, 4}, lNot4{0, 0, 1, 4};
constexpr Condition hkNot4{1, 1, 0, 4}, klNot4{0, 1, 1, 4}, hlNot4{1, 0, 1, 4};
constexpr Condition lNot3{0, 0, 1, 3}, lNot6{0, 0, 1, 6};
constexpr Condition twoHLNot4{2, 0, 1, 4}, twoKLNot4{0, 2, 1, 4};
constexpr Condition twoKHNot4{1, 2, 0, 4}, twoLKNot4{0, 1, 2, 4};

struct ConditionRow {
    IndexClass indexClass;
    Condition condition;
    std::initializer_list<int> groups;
};

using C = IndexClass;

// One row per printed row of the reflection-condition tables. Mended rows,
// where the printed table treated equivalent reflections differently or
// forbade real reflections:
//  - No. 41 (Aba2): the b glide gives 0kl: k odd and h0l: h odd; it had
//    h0l: l odd and hk0: h, k odd instead (its A centring supplies the rest).
//  - No. 205 (Pa3): one index each in cyclic order (0kl: k, h0l: l, hk0: h),
//    not both indices of every class.
//  - Nos. 90, 92, 94, 96, 113: h00 and 0k0 of their 21 axes, like No. 114.
//  - Cubic hhl, hkk, hkh: |h| = |k| and so on, not only h = k.
const ConditionRow kRows[] = {
    // Monoclinic and orthorhombic.
    {C::K0, lOdd, {7, 9, 13, 14, 15}},
    {C::K00, kOdd, {4, 11, 14}},
    {C::H0, kOdd, {32, 39, 41, 45, 50, 55, 57, 60, 61, 72, 73}},  // + 41 mended
    {C::H0, lOdd, {27, 29, 37, 39, 45, 49, 54, 56, 66, 68, 72, 73}},
    {C::H0, klOdd, {30, 33, 34, 48, 52, 58, 62}},
    {C::H0, klNot4, {43, 70}},
    {C::K0, hOdd, {28, 29, 32, 33, 40, 41, 45, 46, 50, 55, 72, 73}},  // + 41 mended
    {C::K0, lOdd, {26, 27, 30, 36, 37, 45, 46, 49, 54, 56, 57, 60, 61, 63, 64, 66, 68, 72, 73}},  // - 41
    {C::K0, hlOdd, {31, 34, 48, 52, 53, 58}},
    {C::K0, hlNot4, {43, 70}},
    {C::L0, hOdd, {51, 52, 53, 54, 61, 62, 64, 67, 68, 73, 74}},  // - 41 mended
    {C::L0, kOdd, {64, 67, 68, 73}},                              // - 41 mended
    {C::L0, hkOdd, {48, 50, 56, 59, 60}},
    {C::L0, hkNot4, {70}},
    {C::H00, hOdd, {18, 19, 24}},
    {C::K00, kOdd, {18, 19, 24}},
    {C::L00, lOdd, {17, 19, 20, 24, 26, 29, 31, 33, 36}},

    // Tetragonal.
    {C::L0, hOdd, {88, 141, 142}},
    {C::L0, kOdd, {88, 141, 142}},
    {C::L0, hkOdd, {85, 86, 125, 126, 129, 130, 133, 134, 137, 138}},
    {C::K0, hOdd, {100, 106, 108, 110, 117, 120, 125, 127, 133, 135, 140, 142}},
    {C::H0, kOdd, {100, 106, 108, 110, 117, 120, 125, 127, 133, 135, 140, 142}},
    {C::K0, lOdd, {101, 103, 108, 110, 116, 120, 124, 130, 132, 138, 140, 142}},
    {C::H0, lOdd, {101, 103, 108, 110, 116, 120, 124, 130, 132, 138, 140, 142}},
    {C::K0, hlOdd, {102, 104, 118, 126, 128, 134, 136}},
    {C::H0, klOdd, {102, 104, 118, 126, 128, 134, 136}},
    {C::HHLTetra, lOdd, {103, 104, 105, 106, 112, 114, 124, 126, 128, 130, 131, 133, 135, 137}},
    {C::HHLTetra, twoHLNot4, {109, 110, 122, 141, 142}},
    {C::HHLTetra, twoKLNot4, {109, 110, 122, 141, 142}},
    {C::H00, hOdd, {90, 92, 94, 96, 113, 114}},  // 90 to 113 mended
    {C::K00, kOdd, {90, 92, 94, 96, 113, 114}},  // 90 to 113 mended
    {C::L00, lOdd, {77, 84, 86, 93, 94, 101, 102, 105, 106, 131, 132, 133, 134, 135, 136, 137, 138}},
    {C::L00, lNot4, {76, 78, 80, 88, 91, 92, 95, 96, 98, 109, 110, 141, 142}},

    // Trigonal and hexagonal, three-index form.
    {C::HH2HL, lOdd, {159, 163, 184, 186, 190, 192, 194}},
    {C::HMinusH0L, lOdd, {158, 161, 165, 167, 184, 185, 188, 192, 193}},
    {C::L00, lOdd, {173, 176, 182}},
    {C::L00, lNot3, {144, 145, 151, 152, 153, 154, 171, 172, 180, 181}},
    {C::L00, lNot6, {169, 170, 178, 179}},

    // Cubic: the same conditions on each of the three zonal and serial classes.
    {C::H0, kOdd, {205, 206, 230}},
    {C::H0, lOdd, {206, 230}},  // 205 mended: k only
    {C::H0, klOdd, {201, 222, 224}},
    {C::H0, klNot4, {203, 227, 228}},
    {C::K0, lOdd, {205, 206, 230}},
    {C::K0, hOdd, {206, 230}},  // 205 mended: l only
    {C::K0, hlOdd, {201, 222, 224}},
    {C::K0, hlNot4, {203, 227, 228}},
    {C::L0, hOdd, {205, 206, 230}},
    {C::L0, kOdd, {206, 230}},  // 205 mended: h only
    {C::L0, hkOdd, {201, 222, 224}},
    {C::L0, hkNot4, {203, 227, 228}},
    {C::HHLCubic, lOdd, {218, 219, 222, 223, 226, 228}},  // |h| = |k| mended
    {C::HHLCubic, hOdd, {219, 226, 228}},
    {C::HHLCubic, twoHLNot4, {220, 230}},
    {C::HKKCubic, hOdd, {218, 219, 222, 223, 226, 228}},  // |k| = |l| mended
    {C::HKKCubic, kOdd, {219, 226, 228}},
    {C::HKKCubic, twoKHNot4, {220, 230}},
    {C::HKHCubic, kOdd, {218, 219, 222, 223, 226, 228}},  // |l| = |h| mended
    {C::HKHCubic, lOdd, {219, 226, 228}},
    {C::HKHCubic, twoLKNot4, {220, 230}},
    {C::L00, lOdd, {198, 199, 205, 208}},
    {C::L00, lNot4, {210, 212, 213, 214}},
    {C::H00, hOdd, {198, 199, 205, 208}},
    {C::H00, hNot4, {210, 212, 213, 214}},
    {C::K00, kOdd, {198, 199, 205, 208}},
    {C::K00, kNot4, {210, 212, 213, 214}},
};

struct Rule {
    IndexClass indexClass;
    Condition condition;
};

// The rows regrouped by space group, so a test looks only at its own rules.
using RulesByGroup = std::array<std::vector<Rule>, kSpaceGroupCount + 1>;

RulesByGroup buildRulesByGroup() {
    RulesByGroup rules;
    for (const ConditionRow& row : kRows)
        for (int n : row.groups) rules[static_cast<size_t>(n)].push_back({row.indexClass, row.condition});
    return rules;
}

const RulesByGroup& rulesByGroup() {
    static const RulesByGroup rules = buildRulesByGroup();
    return rules;
}

bool inClass(IndexClass c, int h, int k, int l) {
    switch (c) {
        case C::H0: return h == 0;
        case C::K0: return k == 0;
        case C::L0: return l == 0;
        case C::H00: return k == 0 && l == 0;
        case C::K00: return h == 0 && l == 0;
        case C::L00: return h == 0 && k == 0;
        case C::HHLTetra: return h == k || h == -k;
        case C::HHLCubic: return std::abs(h) == std::abs(k);
        case C::HKKCubic: return std::abs(k) == std::abs(l);
        case C::HKHCubic: return std::abs(l) == std::abs(h);
        case C::HH2HL: return h == k || h == -2 * k || k == -2 * h;
        case C::HMinusH0L: return h == -k || h == 0 || k == 0;
    }
    return false;
}

bool notDivisible(int x, int n) { return x % n != 0; }

}  // namespace

int16_t LatticeExtinction(char lattice, RhombohedralForm form, int16_t h, int16_t k, int16_t l) {
    const int hi = h, ki = k, li = l;
    bool forbidden = false;
    switch (lattice) {
        case 'A': forbidden = notDivisible(ki + li, 2); break;
        case 'B': forbidden = notDivisible(hi + li, 2); break;
        case 'C': forbidden = notDivisible(hi + ki, 2); break;
        case 'I': forbidden = notDivisible(hi + ki + li, 2); break;
        case 'F':
            forbidden = notDivisible(hi + ki, 2) || notDivisible(ki + li, 2) || notDivisible(hi + li, 2);
            break;
        case 'R':
            forbidden = form == RhombohedralForm::Obverse ? notDivisible(-hi + ki + li, 3)
                                                          : notDivisible(hi - ki + li, 3);
            break;
        default: break;  // P, and any letter the table does not know
    }
    return forbidden ? 1 : 0;
}

Hkl AxisSetIndices(std::string_view axisSet, int16_t h, int16_t k, int16_t l) {
    const auto neg = [](int16_t x) { return static_cast<int16_t>(-x); };
    if (axisSet == "ac-b") return {h, neg(l), k};
    if (axisSet == "bca") return {l, h, k};
    if (axisSet == "ba-c") return {k, h, neg(l)};
    if (axisSet == "cab") return {k, l, h};
    if (axisSet == "c-ba") return {l, neg(k), h};
    return {h, k, l};
}

int16_t Extinction(int16_t h, int16_t k, int16_t l, int16_t n) {
    if (!isSpaceGroupNumber(n)) return 0;
    const int hi = h, ki = k, li = l;
    for (const Rule& rule : rulesByGroup()[static_cast<size_t>(n)]) {
        if (!inClass(rule.indexClass, hi, ki, li)) continue;
        const Condition& c = rule.condition;
        if (notDivisible(c.a * hi + c.b * ki + c.c * li, c.modulus)) return 1;
    }
    return 0;
}

}  // namespace quarlo
