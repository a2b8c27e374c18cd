"""Whole 4D-STEM scans indexed on Dask: ``index_scan`` maps
``quarlo.index_patterns`` over blocks of patterns with ``map_blocks``, on
whatever scheduler the caller uses (threads, a LocalCluster, a remote one)."""

import numpy as np

from . import INDEX_DTYPE, Crystal, index_patterns

__all__ = ["index_scan"]

# Blocks hold 8 x 8 to 16 x 16 patterns: 16 x 16 unless that makes a block
# larger than this.
_BLOCK_BYTES = 128 << 20


def _block_side(pattern_bytes):
    return 16 if 256 * pattern_bytes <= _BLOCK_BYTES else 8


def _index_block(block, crystal, **options):
    return index_patterns(block, crystal, **options)


def index_scan(array, crystal, *, chunks=None, mag, cconst=None, wavelength=0.0251, rerror=10,
               hklmax=3):
    """A lazy Dask array [ny, nx] of INDEX_DTYPE records from a Dask (or NumPy)
    array of patterns [ny, nx, H, W]; keywords as ``quarlo.index_patterns``.
    ``chunks`` sets the patterns a block holds along each scan axis (8 to 16 by
    default); each block holds whole patterns."""
    import dask.array as da

    if not isinstance(crystal, Crystal):
        raise ValueError("crystal: expected a quarlo.Crystal")
    if not isinstance(array, da.Array):
        array = da.asarray(array)
    if array.ndim != 4:
        raise ValueError(f"array: expected a scan [ny, nx, H, W], got {array.ndim} dimension(s)")
    # The options are checked once here rather than in every block.
    index_patterns(np.zeros((0, 1, 1), np.uint8), crystal, mag=mag, cconst=cconst,
                   wavelength=wavelength, rerror=rerror, hklmax=hklmax)
    if chunks is None:
        side = _block_side(array.shape[2] * array.shape[3] * array.dtype.itemsize)
        wanted = {}
        for axis in (0, 1):
            sizes = array.chunks[axis]
            if not all(8 <= c <= 16 for c in sizes[:-1]) or (sizes and sizes[0] > 16):
                wanted[axis] = side
    else:
        wanted = {0: chunks, 1: chunks}
    if array.chunks[2] != (array.shape[2],) or array.chunks[3] != (array.shape[3],):
        wanted.update({2: -1, 3: -1})
    if wanted:
        array = array.rechunk(wanted)
    return array.map_blocks(
        _index_block, crystal, mag=mag, cconst=cconst, wavelength=wavelength, rerror=rerror,
        hklmax=hklmax, drop_axis=[2, 3], dtype=INDEX_DTYPE,
        meta=np.empty((0, 0), INDEX_DTYPE), name="quarlo-index")
