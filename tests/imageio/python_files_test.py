#!/usr/bin/python3
"""Recordings written by other programs' libraries (tifffile, gemmi) read by
quarlo-cli image-info and spots exactly: size, kind of values, range, sum,
calibration and the first image of a stack.

Usage: python_files_test.py QUARLO_CLI
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

import gemmi
import numpy as np
import tifffile

cli = sys.argv[1]
failures = []


def info(path):
    run = subprocess.run([cli, "image-info", str(path), "--json"], capture_output=True, text=True)
    if run.returncode != 0:
        failures.append(f"{path.name}: status {run.returncode}: {run.stderr.strip()}")
        return {}
    return json.loads(run.stdout)


def expect(name, got, want):
    same = got == want
    if isinstance(got, float) and isinstance(want, float):
        same = abs(got - want) <= 1e-9 * max(1.0, abs(want))
    if not same:
        failures.append(f"{name}: {got!r}, expected {want!r}")


def check(path, first_image, sample_type, extra=None):
    got = info(path)
    if not got:
        return
    expect(path.name + " width", got.get("width"), first_image.shape[1])
    expect(path.name + " height", got.get("height"), first_image.shape[0])
    expect(path.name + " sample_type", got.get("sample_type"), sample_type)
    values = first_image.astype(np.float64)
    expect(path.name + " minimum", got.get("minimum"), float(values.min()))
    expect(path.name + " maximum", got.get("maximum"), float(values.max()))
    expect(path.name + " sum", got.get("sum"), float(values.sum()))
    for key, want in (extra or {}).items():
        expect(path.name + " " + key, got.get(key), want)


rng = np.random.default_rng(7)
with tempfile.TemporaryDirectory() as folder:
    folder = Path(folder)
    tiffs = [
        ("u16.tif", rng.integers(0, 65535, (31, 40)).astype("<u2"), "uint16", {}),
        ("u16-big.tif", rng.integers(0, 65535, (9, 7)).astype(">u2"), "uint16", {"byteorder": ">"}),
        ("i16.tif", rng.integers(-32768, 32767, (9, 7)).astype("<i2"), "int16", {}),
        ("u32.tif", rng.integers(0, 2**32 - 1, (9, 7), dtype=np.uint64).astype("<u4"), "uint32", {}),
        ("i32.tif", rng.integers(-2**31, 2**31 - 1, (9, 7)).astype("<i4"), "int32", {}),
        ("f32.tif", rng.normal(100, 30, (33, 17)).astype("<f4"), "float32", {}),
        ("f64.tif", rng.normal(0, 1e5, (8, 8)).astype("<f8"), "float64", {}),
        ("u8.tif", rng.integers(0, 255, (8, 8)).astype("u1"), "uint8", {}),
        ("tiled.tif", rng.integers(0, 4000, (70, 50)).astype("<u2"), "uint16", {"tile": (32, 32)}),
        ("deflate.tif", rng.integers(0, 4000, (20, 30)).astype("<u2"), "uint16", {"compression": "zlib"}),
    ]
    for name, data, kind, options in tiffs:
        tifffile.imwrite(folder / name, data, **options)
        check(folder / name, data, kind)
    rgb = rng.integers(0, 255, (6, 5, 3)).astype("u1")
    tifffile.imwrite(folder / "rgb.tif", rgb, photometric="rgb")
    check(folder / "rgb.tif", rgb.astype(np.int64).sum(axis=2), "rgb8")
    stack = rng.integers(0, 65535, (5, 10, 12)).astype("<u2")
    tifffile.imwrite(folder / "stack.tif", stack)
    check(folder / "stack.tif", stack[0], "uint16", {"note": "the first of 5 images is shown"})
    # Grey samples in planes of their own: the first plane is the image.
    planes = rng.integers(0, 65535, (2, 10, 12)).astype("<u2")
    tifffile.imwrite(folder / "planes.tif", planes, photometric="minisblack", planarconfig="separate")
    check(folder / "planes.tif", planes[0], "uint16")

    for mode, dtype, kind in ((0, np.int8, "int16"), (1, np.int16, "int16"), (2, np.float32, "float32"),
                              (6, np.uint16, "uint16")):
        data = rng.integers(-100 if mode in (0, 1) else 0, 120, (3, 11, 13)).astype(dtype)
        ccp4 = gemmi.Ccp4Map()
        # gemmi's grid is indexed [x, y, z]: the file's sections are along z.
        ccp4.grid = gemmi.FloatGrid(np.ascontiguousarray(data.transpose(2, 1, 0)).astype(np.float32))
        ccp4.grid.unit_cell = gemmi.UnitCell(13 * 1.25, 11 * 1.25, 3 * 1.25, 90, 90, 90)
        ccp4.update_ccp4_header(mode)
        path = folder / f"mode{mode}.mrc"
        ccp4.write_ccp4_map(str(path))
        check(path, data[0], kind, {"scale": 1.25, "scale_unit": "A",
                                    "note": "the first of 3 images is shown"})

for failure in failures:
    print(failure)
print("python_files_test:", "FAILED" if failures else "passed")
sys.exit(1 if failures else 0)
