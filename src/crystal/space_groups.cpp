/*
 * Maps space-group numbers 1 to 230 to a short symbol and a crystal-system name, and copies both
 * into the main state's tables. Symbols come from a constant array indexed by number. The system
 * comes from the upper number of each system's range, tested in ascending order. Both lookups give
 * an empty view outside 1 to 230, and SGTableInit fills slots 1 to 230 of the state, leaving slot
 * 0 as it was.
 */
#include "crystal/space_groups.hpp"

#include <array>

#include "crystal/main_state.hpp"

namespace quarlo {
namespace {

// Symbols by number; index 0 is unused. The cubic groups 200 to 206 and 221
// to 230 are written without the bar on the 3, Nos. 39 and 41 as "Abm2" and
// "Aba2", as the program always showed them.
constexpr std::array<std::string_view, kSpaceGroupCount + 1> kSymbols = {
    "",
    // triclinic 1-2
    "P1", "P-1",
    // monoclinic 3-15
    "P2", "P21", "C2", "Pm", "Pc", "Cm", "Cc", "P2/m", "P21/m", "C2/m", "P2/c", "P21/c", "C2/c",
    // orthorhombic 16-74
    "P222", "P2221", "P21212", "P212121", "C2221", "C222", "F222", "I222", "I212121", "Pmm2",
    "Pmc21", "Pcc2", "Pma2", "Pca21", "Pnc2", "Pmn21", "Pba2", "Pna21", "Pnn2", "Cmm2",
    "Cmc21", "Ccc2", "Amm2", "Abm2", "Ama2", "Aba2", "Fmm2", "Fdd2", "Imm2", "Iba2",
    "Ima2", "Pmmm", "Pnnn", "Pccm", "Pban", "Pmma", "Pnna", "Pmna", "Pcca", "Pbam",
    "Pccn", "Pbcm", "Pnnm", "Pmmn", "Pbcn", "Pbca", "Pnma", "Cmcm", "Cmca", "Cmmm",
    "Cccm", "Cmma", "Ccca", "Fmmm", "Fddd", "Immm", "Ibam", "Ibca", "Imma",
    // tetragonal 75-142
    "P4", "P41", "P42", "P43", "I4", "I41", "P-4", "I-4", "P4/m", "P42/m",
    "P4/n", "P42/n", "I4/m", "I41/a", "P422", "P4212", "P4122", "P41212", "P4222", "P42212",
    "P4322", "P43212", "I422", "I4122", "P4mm", "P4bm", "P42cm", "P42nm", "P4cc", "P4nc",
    "P42mc", "P42bc", "I4mm", "I4cm", "I41md", "I41cd", "P-42m", "P-42c", "P-421m", "P-421c",
    "P-4m2", "P-4c2", "P-4b2", "P-4n2", "I-4m2", "I-4c2", "I-42m", "I-42d", "P4/mmm", "P4/mcc",
    "P4/nbm", "P4/nnc", "P4/mbm", "P4/mnc", "P4/nmm", "P4/ncc", "P42/mmc", "P42/mcm", "P42/nbc",
    "P42/nnm", "P42/mbc", "P42/mnm", "P42/nmc", "P42/ncm", "I4/mmm", "I4/mcm", "I41/amd",
    "I41/acd",
    // trigonal 143-167
    "P3", "P31", "P32", "R3", "P-3", "R-3", "P312", "P321", "P3112", "P3121",
    "P3212", "P3221", "R32", "P3m1", "P31m", "P3c1", "P31c", "R3m", "R3c", "P-31m",
    "P-31c", "P-3m1", "P-3c1", "R-3m", "R-3c",
    // hexagonal 168-194
    "P6", "P61", "P65", "P62", "P64", "P63", "P-6", "P6/m", "P63/m", "P622",
    "P6122", "P6522", "P6222", "P6422", "P6322", "P6mm", "P6cc", "P63cm", "P63mc", "P-6m2",
    "P-6c2", "P-62m", "P-62c", "P6/mmm", "P6/mcc", "P63/mcm", "P63/mmc",
    // cubic 195-230
    "P23", "F23", "I23", "P213", "I213", "Pm3", "Pn3", "Fm3", "Fd3", "Im3",
    "Pa3", "Ia3", "P432", "P4232", "F432", "F4132", "I432", "P4332", "P4132", "I4132",
    "P-43m", "F-43m", "I-43m", "P-43n", "F-43c", "I-43d", "Pm3m", "Pn3n", "Pm3n", "Pn3m",
    "Fm3m", "Fm3c", "Fd3m", "Fd3c", "Im3m", "Ia3d",
};

}  // namespace

// The range test comes first, so 0 or 231 never indexes the array; entry 0 exists only so that
// group n sits at index n.
std::string_view spaceGroupSymbol(int n) {
    return isSpaceGroupNumber(n) ? kSymbols[static_cast<size_t>(n)] : std::string_view{};
}

// Each test relies on the earlier ones having failed: 100 fails n <= 74 and stops at n <= 142,
// giving "TETRA"; any valid number above 194 is cubic.
std::string_view crystalSystem(int n) {
    if (!isSpaceGroupNumber(n)) return {};
    if (n <= 2) return "TRIC";
    if (n <= 15) return "MONO";
    if (n <= 74) return "ORTHO";
    if (n <= 142) return "TETRA";
    if (n <= 167) return "TRIGO";
    if (n <= 194) return "HEXA";
    return "CUBIC";
}

// n runs up to and including kSpaceGroupCount, so both state tables need at least 231 slots; the
// stored views refer to string literals, which live as long as the program.
void SGTableInit(MainState& state) {
    for (int n = 1; n <= kSpaceGroupCount; ++n) {
        state.SGSystem[static_cast<size_t>(n)] = crystalSystem(n);
        state.SGSymbol[static_cast<size_t>(n)] = spaceGroupSymbol(n);
    }
}

}  // namespace quarlo
