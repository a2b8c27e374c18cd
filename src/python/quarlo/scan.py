"""Indexes a whole 4D-STEM scan and draws its zone-axis map:

    python3 -m quarlo.scan SCAN --crystal FILE.cell|FILE.cif --mag MM [--cc MMA]
                           [--dataset /path] [--scheduler threads|local:N|tcp://HOST:PORT]
                           --out RESULT.zarr [--map MAP.png]

SCAN is a .npy file, an HDF5 file (.h5, .hdf5, .hdf) or a zarr store holding an
array [ny, nx, H, W]. The results go to a zarr group (one array per field of
quarlo.INDEX_DTYPE) and the map to a PNG: each position coloured by its zone
axis, with the inverse pole figure key of the crystal's Laue class beside it,
positions not indexed black.
"""

import argparse
import os
import shutil
import sys
import tempfile

import numpy as np

import quarlo


class _FileArray:
    """An array in a file, opened anew for every read, so that it pickles to
    the workers of a cluster as its path."""

    def __init__(self, path, dataset=None):
        self.path, self.dataset = path, dataset
        with self._open() as (values, _):
            self.shape, self.dtype = tuple(values.shape), values.dtype
        self.ndim = len(self.shape)

    def _open(self):
        import contextlib
        if self.dataset is None:  # .npy
            return contextlib.nullcontext((np.load(self.path, mmap_mode="r"), None))
        import h5py

        @contextlib.contextmanager
        def opened():
            with h5py.File(self.path, "r") as f:
                yield f[self.dataset], f
        return opened()

    def __getitem__(self, key):
        with self._open() as (values, _):
            return np.asarray(values[key])


def _hdf5_dataset(path, dataset):
    import h5py
    with h5py.File(path, "r") as f:
        if dataset:
            if dataset not in f or not isinstance(f[dataset], h5py.Dataset):
                raise ValueError(f"{path}: holds no dataset {dataset}")
            return dataset
        found = []
        f.visititems(lambda name, item: found.append(name)
                     if isinstance(item, h5py.Dataset) and item.ndim == 4 else None)
        if len(found) != 1:
            raise ValueError(f"{path}: name the scan with --dataset (4-D datasets: "
                             f"{', '.join(found) or 'none'})")
        return found[0]


def open_scan(path, dataset=None):
    """The scan in a .npy, HDF5 or zarr file as a Dask array [ny, nx, H, W]
    with whole patterns in 16 x 16 blocks."""
    import dask.array as da
    ext = os.path.splitext(path.rstrip("/"))[1].lower()
    if ext == ".npy":
        source = _FileArray(path)
    elif ext in (".h5", ".hdf5", ".hdf"):
        source = _FileArray(path, _hdf5_dataset(path, dataset))
    elif ext == ".zarr" or os.path.isdir(path):
        import zarr
        store = zarr.open(path, mode="r")
        if isinstance(store, zarr.hierarchy.Group):
            if dataset is None:
                names = [n for n, a in store.arrays() if a.ndim == 4]
                if len(names) != 1:
                    raise ValueError(f"{path}: name the scan with --dataset")
                dataset = names[0]
            store = store[dataset.strip("/")]
        array = da.from_zarr(store)
        if array.ndim != 4:
            raise ValueError(f"{path}: expected an array [ny, nx, H, W], got {array.ndim}-D")
        return array.rechunk({0: 16, 1: 16, 2: -1, 3: -1})
    else:
        raise ValueError(f"{path}: expected a .npy, .h5 or .zarr scan")
    if source.ndim != 4:
        raise ValueError(f"{path}: expected an array [ny, nx, H, W], got {source.ndim}-D")
    return da.from_array(source, chunks=(16, 16) + source.shape[2:],
                         meta=np.empty((0, 0, 0, 0), source.dtype))


def _write_zarr(result, path, attributes):
    """The fields of the results as arrays of a zarr group, written beside the
    target and then put in its place."""
    import zarr
    folder = os.path.dirname(os.path.abspath(path))
    temporary = tempfile.mkdtemp(suffix=".zarr", dir=folder)
    try:
        group = zarr.open_group(temporary, mode="w")
        for name in result.dtype.names:
            group.create_dataset(name, data=np.ascontiguousarray(result[name]))
        group.attrs.update(attributes)
        if os.path.isdir(path):
            old = tempfile.mkdtemp(suffix=".old", dir=folder)
            os.rmdir(old)
            os.replace(path, old)
            os.replace(temporary, path)
            shutil.rmtree(old)
        else:
            os.replace(temporary, path)
    except BaseException:
        shutil.rmtree(temporary, ignore_errors=True)
        raise


def zone_map(result, crystal):
    """RGB image [ny, nx, 3] of the zone axes, black where not indexed."""
    from .ipf import zone_colours
    rgb = zone_colours(crystal, result["zone"])
    rgb[result["status"] != 0] = 0
    return rgb


def draw_map(result, crystal, path):
    """The map and its colour key as a PNG, written through a temporary file."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from .ipf import key_image

    rgba, corners, laue = key_image(crystal)
    figure, (left, right) = plt.subplots(1, 2, figsize=(8, 4.2),
                                         gridspec_kw={"width_ratios": [3, 2]})
    left.imshow(zone_map(result, crystal), interpolation="nearest")
    indexed = int((result["status"] == 0).sum())
    left.set_title(f"zone axes: {indexed} of {result.size} positions indexed", fontsize=10)
    left.set_xlabel("x (positions)")
    left.set_ylabel("y (positions)")
    right.imshow(rgba, extent=(0, 1, 0, 1), origin="upper")
    for uvw, (x, y) in corners:
        label = "[" + " ".join(f"{v + 0.0:g}" for v in uvw) + "]"
        right.annotate(label, (x, y), fontsize=9, ha="center",
                       va="top" if y < 0.05 else "bottom")
    right.set_xlim(-0.15, 1.15)
    right.set_ylim(-0.15, 1.1)
    right.set_axis_off()
    right.set_title(f"key: Laue class {laue}", fontsize=10)
    figure.tight_layout()
    folder = os.path.dirname(os.path.abspath(path))
    fd, temporary = tempfile.mkstemp(suffix=".png", dir=folder)
    try:
        with os.fdopen(fd, "wb") as f:
            figure.savefig(f, format="png", dpi=100)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise
    finally:
        plt.close(figure)


def _crystal(path):
    if path.lower().endswith(".cif"):
        return quarlo.Crystal.from_cif(path)
    return quarlo.Crystal.from_cell_file(path)


def _compute(lazy, scheduler):
    """Computes with a progress bar on the chosen scheduler."""
    if scheduler == "threads":
        from dask.diagnostics import ProgressBar
        with ProgressBar():
            return lazy.compute(scheduler="threads")
    from distributed import Client, LocalCluster, progress
    if scheduler.startswith("local:"):
        count = scheduler.split(":", 1)[1]
        workers = int(count) if count.isdigit() else 0
        if workers < 1:
            raise ValueError("--scheduler local:N needs N of at least 1")
        cluster = LocalCluster(n_workers=workers, threads_per_worker=1, dashboard_address=None)
        client = Client(cluster)
    elif scheduler.startswith("tcp://"):
        cluster, client = None, Client(scheduler)
    else:
        raise ValueError("--scheduler: expected threads, local:N or tcp://HOST:PORT")
    try:
        future = client.compute(lazy)
        progress(future)
        print(file=sys.stderr)
        return future.result()
    finally:
        client.close()
        if cluster is not None:
            cluster.close()


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m quarlo.scan",
                                     description="Indexes a 4D-STEM scan with Quarlo.")
    parser.add_argument("scan", help=".npy, HDF5 or zarr file of patterns [ny, nx, H, W]")
    parser.add_argument("--crystal", required=True, help="cell parameter file or CIF")
    parser.add_argument("--mag", type=float, required=True, help="mm on the film per pixel")
    parser.add_argument("--cc", type=float, help="camera constant (mm A); fitted when left out")
    parser.add_argument("--lambda", dest="wavelength", type=float, default=0.0251,
                        help="electron wavelength (A), 0.0251 unless given")
    parser.add_argument("--dataset", help="the array inside an HDF5 file or zarr group")
    parser.add_argument("--scheduler", default="threads",
                        help="threads (default), local:N workers, or tcp://HOST:PORT")
    parser.add_argument("--out", required=True, help="the results: a zarr folder")
    parser.add_argument("--map", help="the map PNG (default: beside --out, .png)")
    args = parser.parse_args(argv)
    try:
        scheduler = args.scheduler
        if not (scheduler == "threads" or scheduler.startswith("tcp://") or
                (scheduler.startswith("local:") and scheduler[6:].isdigit()
                 and int(scheduler[6:]) >= 1)):
            raise ValueError("--scheduler: expected threads, local:N (N at least 1) "
                             "or tcp://HOST:PORT")
        crystal = _crystal(args.crystal)
        array = open_scan(args.scan, args.dataset)
        import quarlo.dask
        lazy = quarlo.dask.index_scan(array, crystal, mag=args.mag, cconst=args.cc,
                                      wavelength=args.wavelength)
        result = _compute(lazy, args.scheduler)
        _write_zarr(result, args.out, {"crystal": repr(crystal), "mag": args.mag,
                                       "cconst": args.cc, "wavelength": args.wavelength})
        picture = args.map or os.path.splitext(args.out.rstrip("/"))[0] + ".png"
        draw_map(result, crystal, picture)
    except (ValueError, OSError) as error:
        print(f"quarlo.scan: {error}", file=sys.stderr)
        return 2
    counts = np.bincount(result["status"].ravel().astype(np.int64), minlength=3)
    print(f"{result.size} positions: {counts[0]} indexed, {counts[1]} without spots, "
          f"{counts[2]} without a solution; {args.out}, {picture}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
