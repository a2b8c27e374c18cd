#!/usr/bin/python3
"""Relative intensities of quarlo-cli against pymatgen's TEM calculator.

For aluminium, silicon and rutile the ten strongest reflections (one of each
set of equivalents) must have the same relative intensities within 15 % (the
two programs use different electron scattering factor tables) and come in
the same order. The crystals are given to quarlo-cli as CIFs of their
asymmetric unit and to pymatgen as every atom of the cell written out, with
no displacement on either side (pymatgen has no Debye-Waller factor).

Usage: pymatgen_intensities.py QUARLO_CLI
Exits 77 (skipped) where pymatgen is not installed.
"""

import json
import math
import os
import subprocess
import sys
import tempfile

try:
    from pymatgen.analysis.diffraction.tem import TEMCalculator
    from pymatgen.core import Lattice, Structure
except ImportError:
    print("pymatgen is not installed: skipped")
    sys.exit(77)

TOLERANCE = 0.15
DMIN = 0.75


def cif(name, a, c, group, number, sites):
    rows = "\n".join(f"{label} {element} {x} {y} {z} 1 0" for label, element, x, y, z in sites)
    return (f"data_{name}\n_cell_length_a {a}\n_cell_length_b {a}\n_cell_length_c {c}\n"
            "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
            f"_space_group_name_H-M_alt '{group}'\n_space_group_IT_number {number}\n"
            "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
            "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_occupancy\n"
            f"_atom_site_U_iso_or_equiv\n{rows}\n")


FCC = [(0, 0, 0), (0, .5, .5), (.5, 0, .5), (.5, .5, 0)]
X = 0.3048  # rutile's oxygen

CRYSTALS = [
    {
        "name": "aluminium", "a": 4.0495, "c": 4.0495,
        "cif": cif("aluminium", 4.0495, 4.0495, "F m -3 m", 225, [("Al1", "Al", 0, 0, 0)]),
        "atoms": [("Al", p) for p in FCC],
        "cubic": True,
    },
    {
        "name": "silicon", "a": 5.43102, "c": 5.43102,
        "cif": cif("silicon", 5.43102, 5.43102, "F d -3 m", 227, [("Si1", "Si", 0, 0, 0)]),
        "atoms": [("Si", p) for p in FCC] +
                 [("Si", (x + .25, y + .25, z + .25)) for x, y, z in FCC],
        "cubic": True,
    },
    {
        "name": "rutile", "a": 4.5937, "c": 2.9587,
        "cif": cif("rutile", 4.5937, 2.9587, "P 42/m n m", 136,
                   [("Ti1", "Ti", 0, 0, 0), ("O1", "O", X, X, 0)]),
        "atoms": [("Ti", (0, 0, 0)), ("Ti", (.5, .5, .5)),
                  ("O", (X, X, 0)), ("O", (1 - X, 1 - X, 0)),
                  ("O", (.5 + X, .5 - X, .5)), ("O", (.5 - X, .5 + X, .5))],
        "cubic": False,
    },
]


def family(hkl, cubic):
    """One key for each set of reflections the Laue class makes equivalent."""
    h, k, l = (abs(i) for i in hkl)
    return tuple(sorted((h, k, l))) if cubic else (tuple(sorted((h, k))), l)


def ours(cli, crystal, folder):
    path = os.path.join(folder, crystal["name"] + ".cif")
    with open(path, "w") as f:
        f.write(crystal["cif"])
    out = subprocess.run([cli, "reflections", "--cif", path, "--dmin", str(DMIN), "--json"],
                         check=True, capture_output=True, text=True).stdout
    families = {}
    for row in json.loads(out)["reflections"]:
        key = family(row["hkl"], crystal["cubic"])
        families.setdefault(key, (tuple(row["hkl"]), row["intensity"]))
    return families


def peers(crystal, planes):
    lattice = Lattice.tetragonal(crystal["a"], crystal["c"])
    structure = Structure(lattice, [e for e, _ in crystal["atoms"]], [p for _, p in crystal["atoms"]])
    tem = TEMCalculator()
    wavelength = tem.wavelength_rel()
    angles = {p: math.asin(wavelength / (2 * structure.lattice.d_hkl(p))) for p in planes}
    return tem.cell_intensity(structure, angles)


def compare(cli, crystal, folder):
    families = ours(cli, crystal, folder)
    planes = [hkl for hkl, _ in families.values()]
    theirs = peers(crystal, planes)
    strongest_theirs = max(theirs.values())
    rows = []
    for key, (hkl, mine) in families.items():
        other = 100 * theirs[hkl] / strongest_theirs
        if mine > 0.01 or other > 0.01:
            rows.append((key, mine, other))
    rows.sort(key=lambda r: -r[1])
    top, rest = rows[:10], rows[10:]
    failures = []
    for key, mine, other in top:
        if abs(mine - other) > TOLERANCE * other:
            failures.append(f"{key}: quarlo {mine:.2f}, pymatgen {other:.2f}")
    # The same order, where the two tables can tell the reflections apart:
    # every pair further apart than both tolerances together.
    for i, (ki, mi, oi) in enumerate(top):
        for kj, mj, oj in top[i + 1:]:
            if mi > mj * (1 + 2 * TOLERANCE) and not oi > oj:
                failures.append(f"order of {ki} ({mi:.2f}, {oi:.2f}) and {kj} ({mj:.2f}, {oj:.2f})")
        # Nothing outside the ten is clearly stronger by pymatgen's reckoning.
        for kr, mr, orest in rest:
            if orest > oi * (1 + 2 * TOLERANCE):
                failures.append(f"{kr} ({mr:.2f}, {orest:.2f}) outranks {ki} ({mi:.2f}, {oi:.2f})")
    print(crystal["name"])
    for key, mine, other in top:
        print(f"  {str(key):20} quarlo {mine:8.2f}  pymatgen {other:8.2f}")
    return [crystal["name"] + ": " + f for f in failures]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for crystal in CRYSTALS:
            failures += compare(sys.argv[1], crystal, folder)
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
