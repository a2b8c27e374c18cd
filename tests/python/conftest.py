import os
import sys

import numpy as np
import pytest

# The example generator of synthetic scans.
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "examples"))

import synthetic_scan  # noqa: E402


@pytest.fixture(scope="session")
def scan():
    """A 16 x 16 scan of 256 x 256 aluminium patterns with its truth."""
    return synthetic_scan.make_scan(16, 16, 256)


@pytest.fixture(scope="session")
def scan_files(scan, tmp_path_factory):
    """The scan written as .npy, HDF5 and zarr."""
    folder = tmp_path_factory.mktemp("scan")
    paths = {}
    for ext in (".npy", ".h5", ".zarr"):
        paths[ext] = str(folder / ("scan" + ext))
        synthetic_scan.write_scan(scan[0], paths[ext])
    return paths


def true_spots(truth, iy, ix, crystal=None):
    """The pixel positions of the spots drawn at one position."""
    grain = truth["grain"][iy, ix]
    crystal = crystal or truth["crystal"]
    import quarlo
    s = quarlo.simulate(crystal, tuple(truth["zones"][grain]), wavelength=0.0251,
                        cconst=truth["cconst"], rotate=truth["angles"][grain], area=200)
    cx, cy = truth["centres"][iy, ix]
    return np.stack([cx + s["x"] / truth["mag"], cy - s["y"] / truth["mag"]], axis=-1)
