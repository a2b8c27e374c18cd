"""The module's calls one by one: arguments, dtypes, shapes and refusals."""

import pickle

import numpy as np
import pytest

import quarlo

ALUMINIUM = dict(cell=(4.0495, 4.0495, 4.0495, 90, 90, 90), sg=225)
EXAMPLES = __file__.rsplit("/tests/", 1)[0] + "/examples/"


def test_crystal_takes_the_lattice_of_its_space_group_and_pickles():
    c = quarlo.Crystal(**ALUMINIUM)
    assert (c.lattice, c.sg, c.axis) == ("F", 225, "abc")
    assert c.cell == pytest.approx(ALUMINIUM["cell"])
    assert c.reciprocal_cell[0] == pytest.approx(1 / 4.0495)
    assert pickle.loads(pickle.dumps(c)) == c
    assert quarlo.Crystal(cell=(3, 4, 5, 90, 100, 90), lattice="C").sg is None


def test_crystal_from_files():
    si = quarlo.Crystal.from_cell_file(EXAMPLES + "silicon.cell")
    assert (si.sg, si.lattice) == (227, "F")
    rutile = quarlo.Crystal.from_cif(EXAMPLES + "rutile.cif")
    assert rutile.sg == 136 and rutile.cell[2] == pytest.approx(2.9587)


@pytest.mark.parametrize("call", [
    lambda: quarlo.Crystal(cell=(4, 4, 4)),
    lambda: quarlo.Crystal(cell=(4, 4, 0, 90, 90, 90)),
    lambda: quarlo.Crystal(cell=(4, 4, 4, 90, 90, 200)),
    lambda: quarlo.Crystal(cell=(4, 4, 4, 10, 10, 170)),
    lambda: quarlo.Crystal(cell=(4, 4, "x", 90, 90, 90)),
    lambda: quarlo.Crystal(cell=(4, 4, 4, 90, 90, 90), sg=231),
    lambda: quarlo.Crystal(cell=(4, 4, 4, 90, 90, 90), lattice="Q"),
    lambda: quarlo.Crystal(cell=(4, 4, 4, 90, 90, 90), axis="xyz"),
    lambda: quarlo.Crystal.from_cell_file("/no/such/file.cell"),
    lambda: quarlo.Crystal.from_cif(EXAMPLES + "silicon.cell"),
    lambda: quarlo.simulate(quarlo.Crystal(**ALUMINIUM), (0, 0, 0), wavelength=0.0251, cconst=20),
    lambda: quarlo.simulate(quarlo.Crystal(**ALUMINIUM), (0, 1), wavelength=0.0251, cconst=20),
    lambda: quarlo.simulate(quarlo.Crystal(**ALUMINIUM), (0, 0, 1), wavelength=0, cconst=20),
    lambda: quarlo.simulate("Al", (0, 0, 1), wavelength=0.0251, cconst=20),
    lambda: quarlo.find_spots(np.zeros(5)),
    lambda: quarlo.find_spots(np.zeros((4, 4), np.complex64)),
    lambda: quarlo.find_spots(np.zeros((4, 4), bool)),
    lambda: quarlo.find_spots([["a", "b"]]),
    lambda: quarlo.find_spots(np.zeros((4, 4)), max_spots=-1),
    lambda: quarlo.find_spots(np.broadcast_to(np.uint8(0), (16385, 4))),
    lambda: quarlo.find_spots(np.broadcast_to(np.uint8(0), (9000, 9000))),
    lambda: quarlo.index_patterns(np.zeros((4, 4)), quarlo.Crystal(**ALUMINIUM), mag=0),
    lambda: quarlo.index_patterns(np.zeros((4, 4)), quarlo.Crystal(**ALUMINIUM), mag=np.nan),
    lambda: quarlo.index_patterns(np.zeros((4, 4)), quarlo.Crystal(**ALUMINIUM), mag=0.3, cconst=-1),
    lambda: quarlo.index_patterns(np.zeros((4, 4)), quarlo.Crystal(**ALUMINIUM), mag=0.3, hklmax=99),
    lambda: quarlo.index_patterns(np.zeros((4, 4)), None, mag=0.3),
    lambda: quarlo.index_spots(np.zeros(3), quarlo.Crystal(**ALUMINIUM), mag=0.3),
])
def test_bad_arguments_raise_one_line_value_errors(call):
    with pytest.raises(ValueError) as error:
        call()
    assert "\n" not in str(error.value) and str(error.value)


def test_simulate_gives_the_spot_list():
    c = quarlo.Crystal(**ALUMINIUM)
    s = quarlo.simulate(c, (0, 0, 1), wavelength=0.0251, cconst=20.4, area=25)
    assert s.dtype.names == ("h", "k", "l", "x", "y", "excitation_error", "laue_zone", "forbidden")
    row = s[(s["h"] == 2) & (s["k"] == 0) & (s["l"] == 0)][0]
    assert np.hypot(row["x"], row["y"]) == pytest.approx(20.4 * 2 / 4.0495, rel=1e-3)
    assert set(s["laue_zone"]) == {0} and not s["forbidden"].any()
    turned = quarlo.simulate(c, (0, 0, 1), wavelength=0.0251, cconst=20.4, area=25, rotate=90)
    assert np.hypot(turned["x"], turned["y"]) == pytest.approx(np.hypot(s["x"], s["y"]), abs=1e-3)


def test_empty_input_gives_empty_output():
    c = quarlo.Crystal(**ALUMINIUM)
    for shape in [(0, 64, 64), (0, 0, 64, 64), (3, 0, 64, 64)]:
        patterns = np.zeros(shape, np.uint16)
        assert quarlo.find_spots(patterns).shape == shape[:-2]
        assert quarlo.index_patterns(patterns, c, mag=0.3).shape == shape[:-2]
    spots = quarlo.find_spots(np.zeros((0, 64, 64)))
    assert quarlo.index_spots(spots, c, mag=0.3).shape == (0,)
    # Patterns without pixels are patterns without spots.
    assert (quarlo.index_patterns(np.zeros((2, 0, 5)), c, mag=0.3)["status"] == 1).all()


def test_noise_and_flat_patterns_have_no_spots():
    rng = np.random.default_rng(3)
    c = quarlo.Crystal(**ALUMINIUM)
    patterns = np.stack([rng.poisson(100, (128, 128)), np.full((128, 128), 7),
                         rng.integers(0, 65535, (128, 128))]).astype(np.uint16)
    result = quarlo.index_patterns(patterns, c, mag=0.3, cconst=20.4)
    assert list(result["status"]) == [1, 1, 1]


@pytest.fixture(scope="module")
def few(scan):
    patterns, truth = scan
    return patterns[:2, :3], truth


@pytest.mark.parametrize("dtype", [np.uint8, np.uint16, np.int32, np.float32, np.float64])
def test_every_dtype_and_layout_gives_the_same_spots(few, dtype):
    patterns, truth = few
    scale = 255 / 65535 if dtype == np.uint8 else 1
    values = (patterns * scale).astype(dtype)
    reference = quarlo.find_spots(values)
    assert reference["count"].min() >= 4
    np.testing.assert_allclose(reference["center"], truth["centres"][:2, :3], atol=1)
    # Not C-contiguous: every other pattern, a transposed copy read back.
    strided = np.ascontiguousarray(np.swapaxes(values, -1, -2)).swapaxes(-1, -2)
    assert not strided.flags.c_contiguous
    assert quarlo.find_spots(strided).tobytes() == reference.tobytes()
    assert quarlo.find_spots(values[:, ::2]).tobytes() == reference[:, ::2].tobytes()
    # Big-endian, as HDF5 files may hold them.
    swapped = values.astype(values.dtype.newbyteorder(">"))
    assert quarlo.find_spots(swapped).tobytes() == reference.tobytes()


def test_index_spots_agrees_with_index_patterns(few):
    patterns, truth = few
    c = truth["crystal"]
    spots = quarlo.find_spots(patterns, max_spots=200)
    a = quarlo.index_spots(spots, c, mag=truth["mag"], cconst=20.4)
    b = quarlo.index_patterns(patterns, c, mag=truth["mag"], cconst=20.4)
    assert a.dtype == quarlo.INDEX_DTYPE and a.shape == b.shape
    # The records keep 32-bit positions: the same solutions, nearly the same numbers.
    for name in ("status", "zone", "g1", "g2", "n_solutions", "n_families"):
        np.testing.assert_array_equal(a[name], b[name])
    for name in ("center", "angle", "fit_error"):
        np.testing.assert_allclose(a[name], b[name], atol=1e-3)


def test_result_fields_are_the_documented_ones():
    assert quarlo.INDEX_DTYPE.names == (
        "status", "center", "zone", "g1", "g2", "angle", "dev_abs", "dev_sim", "fit_error",
        "cconst", "n_solutions", "n_families")
