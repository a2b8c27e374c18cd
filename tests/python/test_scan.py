"""Whole synthetic scans indexed in-process, on Dask's threads and on a
two-worker LocalCluster, from .npy, HDF5 and zarr."""

import numpy as np
import pytest

import quarlo
import quarlo.dask
from conftest import true_spots


def family(zones):
    return np.sort(np.abs(np.asarray(zones)), axis=-1)


@pytest.fixture(scope="module")
def indexed(scan):
    patterns, truth = scan
    return quarlo.index_patterns(patterns, truth["crystal"], mag=truth["mag"],
                                 cconst=truth["cconst"])


def test_every_position_is_indexed_on_its_grain(scan, indexed):
    _, truth = scan
    assert (indexed["status"] == 0).all()
    np.testing.assert_array_equal(family(indexed["zone"]),
                                  family(truth["zones"][truth["grain"]]))
    assert np.abs(indexed["center"] - truth["centres"]).max() < 1
    assert (indexed["fit_error"] < 1).all()


def test_the_found_solution_puts_the_spots_where_they_are(scan, indexed):
    patterns, truth = scan
    for iy, ix in [(0, 0), (5, 9), (15, 15), (8, 2)]:
        assert resimulation_error(indexed[iy, ix], truth, iy, ix) < 3


def test_the_camera_constant_is_fitted_when_not_given(scan):
    patterns, truth = scan
    r = quarlo.index_patterns(patterns[:2, :2], truth["crystal"], mag=truth["mag"])
    assert (r["status"] == 0).all()
    np.testing.assert_allclose(r["cconst"], truth["cconst"], rtol=0.02)
    np.testing.assert_array_equal(family(r["zone"]), family(truth["zones"][truth["grain"][:2, :2]]))


def resimulation_error(r, truth, iy, ix, crystal=None):
    """The largest distance from a spot drawn on the camera to the nearest spot
    of the found solution, simulated anew (px)."""
    crystal = crystal or truth["crystal"]
    s = quarlo.simulate(crystal, tuple(r["zone"]), wavelength=0.0251, cconst=r["cconst"],
                        rotate=r["angle"], area=200)
    found = np.stack([r["center"][0] + s["x"] / truth["mag"],
                      r["center"][1] - s["y"] / truth["mag"]], axis=-1)
    true = true_spots(truth, iy, ix, crystal)
    on_camera = true[(np.abs(true - 128) < 120).all(axis=-1)]
    return np.hypot(*(on_camera[:, None, :] - found[None, :, :]).transpose(2, 0, 1)).min(1).max()


def test_the_mirrored_sense_is_told_apart():
    """In monoclinic zirconia the nets of these zones have no mirror: the
    patterns of [u v w] and [-u -v -w] are mirror images that the search's
    triangle cannot tell apart. Only simulating both senses indexes both."""
    import synthetic_scan
    zirconia = quarlo.Crystal(cell=(5.1505, 5.2116, 5.3173, 90, 99.23, 90), sg=14)
    for zone in [(1, 2, 3), (-1, -2, -3), (0, 1, 2), (0, -1, -2)]:
        synthetic_scan.ZONES, saved = [zone], synthetic_scan.ZONES
        try:
            patterns, truth = synthetic_scan.make_scan(1, 2, 256, grains=1, crystal=zirconia,
                                                       seed=11)
        finally:
            synthetic_scan.ZONES = saved
        r = quarlo.index_patterns(patterns, zirconia, mag=truth["mag"], cconst=20.4)
        assert (r["status"] == 0).all(), zone
        for ix in range(2):
            assert resimulation_error(r[0, ix], truth, 0, ix, zirconia) < 3, (zone, r[0, ix])


def test_dask_threads_give_the_same_results(scan, indexed):
    import dask
    import dask.array as da
    patterns, truth = scan
    lazy = quarlo.dask.index_scan(da.from_array(patterns, chunks=(4, 4, 256, 256)),
                                  truth["crystal"], mag=truth["mag"], cconst=truth["cconst"])
    assert lazy.shape == (16, 16) and lazy.dtype == quarlo.INDEX_DTYPE
    assert lazy.chunks == ((16,), (16,))
    with dask.config.set(scheduler="threads"):
        assert lazy.compute().tobytes() == indexed.tobytes()


def test_files_on_a_two_worker_cluster_give_the_same_results(scan, scan_files, indexed):
    from distributed import Client, LocalCluster
    from quarlo.scan import open_scan
    _, truth = scan
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster):
        for ext, path in scan_files.items():
            array = open_scan(path)
            result = quarlo.dask.index_scan(array, truth["crystal"], mag=truth["mag"],
                                            cconst=truth["cconst"], chunks=8).compute()
            assert result.tobytes() == indexed.tobytes(), ext


def test_index_scan_is_lazy_and_accepts_empty_scans(scan):
    import dask.array as da
    _, truth = scan
    empty = quarlo.dask.index_scan(da.zeros((0, 0, 64, 64), chunks=(8, 8, 64, 64)),
                                   truth["crystal"], mag=0.3)
    assert empty.compute().shape == (0, 0)
    with pytest.raises(ValueError):
        quarlo.dask.index_scan(da.zeros((4, 64, 64)), truth["crystal"], mag=0.3)


def test_the_command_writes_results_and_map(scan, scan_files, indexed, tmp_path, capsys):
    import zarr
    from quarlo.scan import main
    _, truth = scan
    cell = tmp_path / "al.cell"
    cell.write_text('4.0495,4.0495,4.0495,90,90,90,"F",225,"abc"\r\n')
    out = tmp_path / "result.zarr"
    assert main([scan_files[".zarr"], "--crystal", str(cell), "--mag", str(truth["mag"]),
                 "--cc", "20.4", "--out", str(out)]) == 0
    group = zarr.open_group(str(out), mode="r")
    for name in quarlo.INDEX_DTYPE.names:
        np.testing.assert_array_equal(group[name][...], indexed[name])
    picture = tmp_path / "result.png"
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert "256 positions: 256 indexed" in capsys.readouterr().out
    # Written again over the old results; a scan that is not there changes nothing.
    assert main([scan_files[".npy"], "--crystal", str(cell), "--mag", str(truth["mag"]),
                 "--cc", "20.4", "--out", str(out)]) == 0
    assert main([str(tmp_path / "none.npy"), "--crystal", str(cell), "--mag", "0.3",
                 "--out", str(out)]) == 2
    for bad in (["--mag", "-1"], ["--mag", "0.3", "--scheduler", "local:x"],
                ["--mag", "0.3", "--scheduler", "local:0"]):
        assert main([scan_files[".npy"], "--crystal", str(cell), "--out", str(out)] + bad) == 2
    assert "quarlo.scan: " in capsys.readouterr().err
    assert sorted(p.name for p in tmp_path.iterdir()) == ["al.cell", "result.png", "result.zarr"]
