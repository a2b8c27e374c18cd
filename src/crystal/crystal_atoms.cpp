/*
 * Builds the one-line atom summary: the site count with a singular or plural noun, plus the source
 * file when it is known.
 */
#include "crystal/crystal_atoms.hpp"

namespace quarlo {

std::string atomsSummary(const CrystalAtoms& atoms) {
    if (!atoms.known()) return "atoms: none";
    const std::size_t n = atoms.sites.size();
    std::string text = "atoms: " + std::to_string(n) + (n == 1 ? " site" : " sites");
    if (!atoms.source.empty()) text += " from " + atoms.source;
    return text;
}

}  // namespace quarlo
