#!/usr/bin/python3
"""Writes the systematic absences of all 230 space groups (standard settings,
h, k, l from -6 to 6) as computed by gemmi, an independent crystallographic
library (Debian package python3-gemmi). The tests compare the program's
centring and reflection-condition tables with this file; run only to
regenerate it:

    tools/gen_absences.py > tests/crystal/data/absences.txt

Format: a comment header, then one line per group: the number and a hex
string. Bit i of the string (hex digit i // 4, value 1 << (i % 4)) is set when
the reflection with i = ((h + 6) * 13 + (k + 6)) * 13 + (l + 6) is absent.
"""
import gemmi

LIMIT = 6
SIDE = 2 * LIMIT + 1


def absences(number):
    ops = gemmi.find_spacegroup_by_number(number).operations()
    bits = [0] * (SIDE ** 3)
    for h in range(-LIMIT, LIMIT + 1):
        for k in range(-LIMIT, LIMIT + 1):
            for l in range(-LIMIT, LIMIT + 1):
                if (h, k, l) != (0, 0, 0) and ops.is_systematically_absent([h, k, l]):
                    bits[((h + LIMIT) * SIDE + (k + LIMIT)) * SIDE + (l + LIMIT)] = 1
    digits = []
    for d in range(0, len(bits), 4):
        value = sum(bit << j for j, bit in enumerate(bits[d:d + 4]))
        digits.append("0123456789abcdef"[value])
    return "".join(digits)


def main():
    print(f"# systematic absences, gemmi {gemmi.__version__}, standard settings, "
          f"h k l in [-{LIMIT}, {LIMIT}]")
    for number in range(1, 231):
        sg = gemmi.find_spacegroup_by_number(number)
        print(f"{number} {absences(number)}  # {sg.xhm()}")


if __name__ == "__main__":
    main()
