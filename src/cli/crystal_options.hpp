#pragma once

#include <array>
#include <string_view>

#include "cli/command_syntax.hpp"
#include "crystal/crystal.hpp"
#include "crystal/crystal_atoms.hpp"
#include "crystal/microscope.hpp"
#include "crystal/space_groups.hpp"

namespace quarlo {

struct Invocation;

// The options that describe the crystal, read by every command that needs it.
inline const std::array<OptionSyntax, 7> kCrystalOptions = {{
    {"--cell", "a,b,c,alpha,beta,gamma", ValueKind::Real},
    {"--cell-file", "PATH", ValueKind::Text},
    {"--cif", "FILE", ValueKind::Text},
    {"--block", "NAME", ValueKind::Text},
    {"--sg", "N", ValueKind::Whole, {1, kSpaceGroupCount}},
    {"--lattice", "P|A|B|C|I|F|R", ValueKind::Text},
    {"--axis", "abc|ac-b|bca|ba-c|cab|c-ba", ValueKind::Text},
}};

// The options that describe the microscope.
inline const std::array<OptionSyntax, 3> kMicroscopeOptions = {{
    {"--lambda", "A", ValueKind::Single, {0, std::numeric_limits<double>::max()}},
    {"--cc", "MMA", ValueKind::Single},
    {"--camera-length", "MM", ValueKind::Single},
}};

// The usage lines of the two groups.
inline constexpr std::string_view kCrystalUsage =
    "crystal:     --cell a,b,c,alpha,beta,gamma [--sg N] [--lattice P|A|B|C|I|F|R]\n"
    "             [--axis abc|ac-b|bca|ba-c|cab|c-ba], or --cell-file PATH (a cell parameter\n"
    "             file; --cell, --sg, --lattice and --axis given with it override its values),\n"
    "             or --cif FILE [--block NAME] (the cell, space group and atoms of a CIF;\n"
    "             --cell, --sg, --lattice or --axis with it leave the atoms out);\n"
    "             --lattice defaults to the letter of the space group's symbol, else P\n";
inline constexpr std::string_view kMicroscopeUsage =
    "microscope:  --lambda A (default 0.0251)  --cc MMA (default 20.4) | --camera-length MM\n";

// The microscope quarlo-cli assumes when no option changes it: the values the
// main window starts with.
inline constexpr Microscope kDefaultMicroscope = {0.0251f, 20.4f / 0.0251f, 20.4f};

// The crystal of the parsed options: a cell file or a CIF first, then the
// explicit options over it. Throws CommandError for a value outside the lists, a cell
// without a reciprocal cell, or (when `needsCell`) no cell at all. `atoms`, when
// given, receives the CIF's atoms if no explicit option changes its crystal.
Crystal crystalFromOptions(const Invocation& inv, bool needsCell, CrystalAtoms* atoms = nullptr);

// The microscope of the parsed options over kDefaultMicroscope. Throws
// CommandError when both --cc and --camera-length are given or a derived
// constant is not finite.
Microscope microscopeFromOptions(const Invocation& inv);

}  // namespace quarlo
