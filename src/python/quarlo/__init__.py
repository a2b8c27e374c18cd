"""Quarlo's crystallographic core from Python: crystals, simulated patterns,
spot finding and zone-axis indexing of whole arrays of diffraction patterns.

Every call takes NumPy arrays, releases the GIL while it works and returns
NumPy structured arrays; ``quarlo.dask.index_scan`` maps a whole scan with Dask.
"""

import numpy as _np

from ._quarlo import (INDEX_DTYPE, SIMULATION_DTYPE, Crystal, find_spots,
                      index_patterns, simulate, spots_dtype)
from ._quarlo import _index_spot_arrays

__all__ = ["Crystal", "simulate", "find_spots", "index_patterns", "index_spots",
           "spots_dtype", "INDEX_DTYPE", "SIMULATION_DTYPE"]


def index_spots(spots, crystal, *, mag, cconst=None, wavelength=0.0251, rerror=10, hklmax=3):
    """Indexes spots as ``find_spots`` returns them (records with center, count
    and spots); one INDEX_DTYPE record per pattern, in the same shape."""
    records = _np.asarray(spots)
    names = records.dtype.names or ()
    inner = records.dtype["spots"].base.names if "spots" in names else None
    if not {"center", "count", "spots"} <= set(names) or not inner \
            or not {"x", "y", "intensity", "snr"} <= set(inner):
        raise ValueError("spots: expected the records of quarlo.find_spots "
                         "(center, count, spots with x, y, intensity, snr)")
    flat = records.reshape(-1)
    table = flat["spots"]
    if table.ndim == 1:  # a record holding one spot
        table = table[:, None]
    values = _np.stack([table[name] for name in ("x", "y", "intensity", "snr")], axis=-1)
    result = _index_spot_arrays(
        _np.asarray(flat["center"], _np.float64).reshape(-1, 2),
        _np.asarray(flat["count"], _np.int64).reshape(-1),
        _np.asarray(values, _np.float64).reshape(len(flat), values.shape[-2], 4),
        crystal, mag=mag, cconst=cconst, wavelength=wavelength, rerror=rerror, hklmax=hklmax)
    return result.reshape(records.shape)


def _crystal_token(crystal):
    return ("quarlo.Crystal",) + crystal.__getstate__()


# Dask names a task by its arguments: the same crystal, the same name.
Crystal.__dask_tokenize__ = _crystal_token
