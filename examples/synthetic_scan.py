#!/usr/bin/python3
"""Writes a synthetic 4D-STEM scan to test and time Quarlo's scan indexing.

The scan area is cut into grains (Voronoi cells around random seeds, fixed
seed of the generator); each grain has a zone axis and an in-plane angle, and
every pattern is drawn from ``quarlo.simulate``: Gaussian spots, a saturated
direct beam, a diffuse halo, Poisson noise and a centre that wanders by a few
pixels. 16-bit counts, written as .npy, HDF5 (.h5) or zarr (.zarr):

    python3 examples/synthetic_scan.py scan.npy --scan 16 --size 256

``make_scan`` returns the patterns with the truth of every position.
"""

import argparse
import os
import shutil
import sys
import tempfile

import numpy as np

import quarlo

# The crystal, microscope and camera of the examples: aluminium along zone
# axes of low index, 20.4 mm A, 0.3 mm on the film per pixel of a 256-pixel
# pattern (scaled for other sizes so that the same spots stay on the camera).
CRYSTAL_CELL = (4.0495, 4.0495, 4.0495, 90, 90, 90)
CRYSTAL_SG = 225
WAVELENGTH = 0.0251
CCONST = 20.4
ZONES = [(0, 0, 1), (0, 1, 1), (1, 1, 1), (1, 1, 2), (0, 1, 3), (1, 2, 3)]


def default_crystal():
    return quarlo.Crystal(cell=CRYSTAL_CELL, sg=CRYSTAL_SG)


def default_mag(size):
    return 0.3 * 256 / size


def make_scan(ny=16, nx=16, size=256, *, grains=5, seed=7, crystal=None, mag=None,
              cconst=CCONST, jitter=3.0, noise=True):
    """Patterns [ny, nx, size, size] (uint16) and the truth: per position the
    grain, and per grain its zone axis and in-plane angle (degrees), and the
    centre of every pattern (x, y in pixels)."""
    crystal = crystal or default_crystal()
    mag = mag or default_mag(size)
    rng = np.random.default_rng(seed)
    seeds = rng.uniform(0, 1, (grains, 2)) * (ny, nx)
    yy, xx = np.mgrid[0:ny, 0:nx]
    grain_of = np.argmin((yy[..., None] - seeds[:, 0]) ** 2 + (xx[..., None] - seeds[:, 1]) ** 2,
                         axis=-1)
    zones = [ZONES[i % len(ZONES)] for i in rng.permutation(grains)]
    angles = rng.uniform(-180, 180, grains)
    centres = (size - 1) / 2 + rng.uniform(-jitter, jitter, (ny, nx, 2))
    spots = []
    for zone, angle in zip(zones, angles):
        s = quarlo.simulate(crystal, zone, wavelength=WAVELENGTH, cconst=cconst, rotate=angle,
                            area=2 * size * mag)
        s = s[~s["forbidden"]]
        # Stronger the nearer the Bragg condition and the shorter the reflection.
        g = np.hypot(s["x"], s["y"]) / cconst
        strength = 3000 * (1 - np.abs(s["excitation_error"]) / 0.02) * np.exp(-(g / 1.2) ** 2) + 300
        spots.append((s["x"] / mag, -s["y"] / mag, strength))
    patterns = np.empty((ny, nx, size, size), np.uint16)
    py, px = np.mgrid[0:size, 0:size].astype(np.float32)
    for iy in range(ny):
        for ix in range(nx):
            cx, cy = centres[iy, ix]
            dx, dy, strength = spots[grain_of[iy, ix]]
            r = np.hypot(px - cx, py - cy)
            image = 100 + 4000 / (1 + r / 25) ** 2 + 2e5 * np.exp(-(r / 3.0) ** 2)
            for x, y, a in zip(cx + dx, cy + dy, strength):
                x0, y0 = int(round(x)), int(round(y))
                if not (-4 <= x0 < size + 4 and -4 <= y0 < size + 4):
                    continue
                ys, xs = slice(max(y0 - 4, 0), min(y0 + 5, size)), slice(max(x0 - 4, 0), min(x0 + 5, size))
                image[ys, xs] += a * np.exp(-((px[ys, xs] - x) ** 2 + (py[ys, xs] - y) ** 2) / (2 * 1.2 ** 2))
            if noise:
                image = rng.poisson(image).astype(np.float64)
            patterns[iy, ix] = np.clip(image, 0, 65535)
    truth = {"grain": grain_of, "zones": np.array(zones), "angles": angles, "centres": centres,
             "mag": mag, "cconst": cconst, "crystal": crystal}
    return patterns, truth


def _replace(temporary, path):
    """Puts a finished file or folder in place of `path` in one step."""
    if os.path.isdir(path) and not os.path.islink(path):
        old = path + ".old"
        os.replace(path, old)
        os.replace(temporary, path)
        shutil.rmtree(old)
    else:
        os.replace(temporary, path)


def write_scan(patterns, path, dataset="data"):
    """Writes the patterns as .npy, HDF5 (.h5/.hdf5, dataset `dataset`) or zarr
    (.zarr, array `dataset`), through a temporary file in the same folder."""
    folder = os.path.dirname(os.path.abspath(path))
    ext = os.path.splitext(path)[1].lower()
    if ext == ".npy":
        fd, temporary = tempfile.mkstemp(suffix=".npy", dir=folder)
        with os.fdopen(fd, "wb") as f:
            np.save(f, patterns)
    elif ext in (".h5", ".hdf5"):
        import h5py
        fd, temporary = tempfile.mkstemp(suffix=ext, dir=folder)
        os.close(fd)
        with h5py.File(temporary, "w") as f:
            f.create_dataset(dataset, data=patterns, chunks=(1, 1) + patterns.shape[2:])
    elif ext == ".zarr":
        import zarr
        temporary = tempfile.mkdtemp(suffix=".zarr", dir=folder)
        group = zarr.open_group(temporary, mode="w")
        group.create_dataset(dataset, data=patterns, chunks=(8, 8) + patterns.shape[2:])
    else:
        raise ValueError(f"{path}: write .npy, .h5 or .zarr")
    _replace(temporary, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="the scan file: .npy, .h5 or .zarr")
    parser.add_argument("--scan", type=int, default=16, help="positions a side (16)")
    parser.add_argument("--size", type=int, default=256, help="pattern pixels a side (256)")
    parser.add_argument("--grains", type=int, default=5)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args(argv)
    patterns, truth = make_scan(args.scan, args.scan, args.size, grains=args.grains, seed=args.seed)
    write_scan(patterns, args.out)
    print(f"{args.out}: {args.scan} x {args.scan} patterns of {args.size} x {args.size}, "
          f"aluminium, --mag {truth['mag']:g} --cc {truth['cconst']:g}")


if __name__ == "__main__":
    sys.exit(main())
