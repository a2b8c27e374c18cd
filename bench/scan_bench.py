#!/usr/bin/python3
"""Patterns per second per core of scan indexing, in one run:

  * quarlo.index_patterns in-process (one thread),
  * quarlo.dask.index_scan on a two-worker LocalCluster (one thread each), with
    the workers' default MALLOC_TRIM_THRESHOLD_ of 64 KB and with glibc's own,
  * a NumPy + scikit-image pipeline doing the same job: peak_local_max for the
    spots, then a vectorised nearest-template match over the same zone axes
    (templates every degree).

for synthetic aluminium scans of 128 x 128 and 256 x 256 patterns, and what a
1024 x 1024 scan would take on 2 and on 64 cores at the in-process rate.

    PYTHONPATH=build/python python3 bench/scan_bench.py [--positions 16]
"""

import argparse
import os
import sys
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples"))

import quarlo  # noqa: E402
import quarlo.dask  # noqa: E402
import synthetic_scan  # noqa: E402


def rate(count, seconds, cores=1):
    return count / seconds / cores


def in_process(patterns, truth):
    quarlo.index_patterns(patterns[:1, :1], truth["crystal"], mag=truth["mag"], cconst=20.4)
    start = time.perf_counter()
    result = quarlo.index_patterns(patterns, truth["crystal"], mag=truth["mag"], cconst=20.4)
    seconds = time.perf_counter() - start
    return rate(patterns[..., 0, 0].size, seconds), result


def on_cluster(patterns, truth, trim):
    import dask
    import dask.array as da
    from distributed import Client, LocalCluster, wait
    environ = {"MALLOC_TRIM_THRESHOLD_": 65536 if trim else None}
    with dask.config.set({"distributed.nanny.pre-spawn-environ": environ}), \
            LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        # The patterns sit on the workers first, as if each had read its blocks.
        array = da.from_array(patterns, chunks=(8, 8) + patterns.shape[2:]).persist()
        wait(array)
        lazy = quarlo.dask.index_scan(array, truth["crystal"], mag=truth["mag"], cconst=20.4,
                                      chunks=8)
        lazy[:1, :1].compute()  # every worker imports the module
        client.run(lambda: None)
        start = time.perf_counter()
        result = lazy.compute()
        seconds = time.perf_counter() - start
    return rate(patterns[..., 0, 0].size, seconds, 2), result


def templates(truth, size):
    """Spot positions (px from the centre) of every zone axis at every degree."""
    rows, labels = [], []
    for zone in synthetic_scan.ZONES:
        s = quarlo.simulate(truth["crystal"], zone, wavelength=0.0251, cconst=20.4,
                            area=size * truth["mag"])
        s = s[~s["forbidden"] & (s["laue_zone"] == 0)]
        x, y = s["x"] / truth["mag"], -s["y"] / truth["mag"]
        keep = np.hypot(x, y) < size / 2
        x, y = x[keep], y[keep]
        for degrees in range(360):
            a = np.radians(degrees)
            rows.append(np.stack([x * np.cos(a) + y * np.sin(a), -x * np.sin(a) + y * np.cos(a)], -1))
            labels.append(zone)
    width = max(len(r) for r in rows)
    table = np.full((len(rows), width, 2), 1e6)
    for i, r in enumerate(rows):
        table[i, :len(r)] = r
    return table, labels


def numpy_pipeline(patterns, truth, count):
    from skimage.feature import peak_local_max
    size = patterns.shape[-1]
    table, labels = templates(truth, size)
    flat = patterns.reshape(-1, size, size)[:count]
    start = time.perf_counter()
    zones = []
    for pattern in flat:
        image = pattern.astype(np.float32)
        background = np.median(image)
        noise = 1.4826 * np.median(np.abs(np.diff(image[::4], axis=1))) / np.sqrt(2)
        peaks = peak_local_max(image, min_distance=3, threshold_abs=background + 5 * noise)
        if len(peaks) < 3:
            zones.append(None)
            continue
        centre = peaks[0][::-1].astype(np.float64)  # the brightest: the direct beam
        found = peaks[1:, ::-1] - centre
        found = found[np.hypot(*found.T) < size / 2][:64]
        distance = np.hypot(*(found[None, :, None, :] - table[:, None, :, :]).transpose(3, 0, 1, 2))
        score = distance.min(axis=2).mean(axis=1)
        zones.append(labels[int(np.argmin(score))])
    seconds = time.perf_counter() - start
    truth_zones = truth["zones"][truth["grain"]].reshape(-1, 3)[:count]
    right = sum(z is not None and sorted(map(abs, z)) == sorted(map(abs, t))
                for z, t in zip(zones, truth_zones))
    return rate(len(flat), seconds), right / len(flat)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--positions", type=int, default=16, help="scan side (16)")
    parser.add_argument("--pipeline-patterns", type=int, default=32)
    args = parser.parse_args(argv)
    n = args.positions
    print(f"{os.cpu_count()} cores; scans of {n} x {n} positions; patterns/s per core")
    print(f"{'pattern':>9} {'in-process':>11} {'cluster':>9} {'cluster,':>9} {'NumPy +':>9} "
          f"{'speed-up':>9} {'1024^2 scan':>12} {'1024^2 scan':>12}")
    print(f"{'':>9} {'':>11} {'64 KB trim':>9} {'no trim':>9} {'skimage':>9} {'':>9} "
          f"{'on 2 cores':>12} {'on 64 cores':>12}")
    for size in (128, 256):
        patterns, truth = synthetic_scan.make_scan(n, n, size, grains=5)
        alone, reference = in_process(patterns, truth)
        indexed = (reference["status"] == 0).mean()
        trimmed, a = on_cluster(patterns, truth, trim=True)
        untrimmed, b = on_cluster(patterns, truth, trim=False)
        same = a.tobytes() == reference.tobytes() and b.tobytes() == reference.tobytes()
        pipeline, right = numpy_pipeline(patterns, truth, args.pipeline_patterns)
        scan = 1024 * 1024
        print(f"{size:>4} x {size:<3} {alone:>11.0f} {trimmed:>9.0f} {untrimmed:>9.0f} "
              f"{pipeline:>9.1f} {alone / pipeline:>8.0f}x "
              f"{scan / alone / 2 / 60:>9.1f} min {scan / alone / 64:>10.0f} s")
        print(f"{'':>9} indexed {indexed:.0%}, cluster results identical: {same}, "
              f"NumPy pipeline's zone family right for {right:.0%}")


if __name__ == "__main__":
    main()
