#!/usr/bin/python3
"""Patterns per second per core of scan indexing, in one run (CPU seconds, so
that other work on the machine hardly moves the figures):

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
    """Patterns per CPU second of the one thread that indexes them."""
    quarlo.index_patterns(patterns[:1, :1], truth["crystal"], mag=truth["mag"], cconst=20.4)
    start = time.process_time()
    result = quarlo.index_patterns(patterns, truth["crystal"], mag=truth["mag"], cconst=20.4)
    seconds = time.process_time() - start
    return rate(patterns[..., 0, 0].size, seconds), result


def _timed_block(block, crystal, **options):
    """index_patterns, adding the CPU seconds of its thread to the worker's count."""
    from distributed import get_worker
    start = time.thread_time()
    result = quarlo.index_patterns(block, crystal, **options)
    worker = get_worker()
    worker.quarlo_seconds = getattr(worker, "quarlo_seconds", 0.0) + time.thread_time() - start
    return result


def on_cluster(patterns, truth, trim):
    """Patterns per CPU second on a two-worker LocalCluster: of the worker
    processes whole (Dask's own work included) and of the tasks alone."""
    import dask
    import dask.array as da
    from distributed import Client, LocalCluster, wait
    environ = {"MALLOC_TRIM_THRESHOLD_": 65536 if trim else None}
    # Without the workers' statistical profiler, which samples every 10 ms.
    with dask.config.set({"distributed.nanny.pre-spawn-environ": environ,
                          "distributed.worker.profile.enabled": False}), \
            LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        # The patterns sit on the workers first, as if each had read its blocks.
        array = da.from_array(patterns, chunks=(8, 8) + patterns.shape[2:]).persist()
        wait(array)
        options = dict(mag=truth["mag"], cconst=20.4)
        lazy = quarlo.dask.index_scan(array, truth["crystal"], chunks=8, **options)
        client.run(lambda: __import__("quarlo"))  # every worker imports the module
        before = client.run(time.process_time)
        result = lazy.compute()
        after = client.run(time.process_time)
        process_seconds = sum(after[w] - before[w] for w in after)
        timed = array.map_blocks(_timed_block, truth["crystal"], **options, drop_axis=[2, 3],
                                 dtype=quarlo.INDEX_DTYPE,
                                 meta=np.empty((0, 0), quarlo.INDEX_DTYPE))
        timed.compute()
        task_seconds = sum(client.run(lambda dask_worker: dask_worker.quarlo_seconds).values())
    count = patterns[..., 0, 0].size
    return rate(count, process_seconds), rate(count, task_seconds), result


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
    start = time.process_time()
    zones = []
    yy, xx = np.mgrid[0:size, 0:size]
    for pattern in flat:
        image = pattern.astype(np.float32)
        # The direct beam: the centroid of what stands above half its peak
        # near the brightest pixel; then the halo as the mean at each radius.
        top = np.unravel_index(np.argmax(image), image.shape)
        window = image[max(top[0] - 8, 0):top[0] + 9, max(top[1] - 8, 0):top[1] + 9]
        wy, wx = np.nonzero(window >= (window.max() + np.median(image)) / 2)
        centre = np.array([wx.mean() + max(top[1] - 8, 0), wy.mean() + max(top[0] - 8, 0)])
        radius = np.hypot(xx - centre[0], yy - centre[1]).astype(np.int32)
        profile = np.bincount(radius.ravel(), image.ravel()) / np.maximum(np.bincount(radius.ravel()), 1)
        residual = image - profile[radius]
        noise = 1.4826 * np.median(np.abs(np.diff(residual[::4], axis=1))) / np.sqrt(2)
        peaks = peak_local_max(residual, min_distance=3, threshold_abs=6 * noise)
        peaks = peaks[np.hypot(peaks[:, 1] - centre[0], peaks[:, 0] - centre[1]) > 8]
        if len(peaks) < 2:
            zones.append(None)
            continue
        found = peaks[:, ::-1] - centre
        found = found[np.hypot(*found.T) < size / 2][:64]
        distance = np.hypot(*(found[None, :, None, :] - table[:, None, :, :]).transpose(3, 0, 1, 2))
        # Found spots far from a template's, and its spots (as far out as the
        # found ones) far from any found: both count, or dense zones win.
        inside = np.hypot(table[..., 0], table[..., 1]) <= np.hypot(*found.T).max() + 2
        missed = np.where(inside, distance.min(axis=1), 0).sum(1) / np.maximum(inside.sum(1), 1)
        score = distance.min(axis=2).mean(axis=1) + missed
        zones.append(labels[int(np.argmin(score))])
    seconds = time.process_time() - start
    truth_zones = truth["zones"][truth["grain"]].reshape(-1, 3)[:count]
    right = sum(z is not None and sorted(map(abs, z)) == sorted(map(abs, t))
                for z, t in zip(zones, truth_zones))
    return rate(len(flat), seconds), right / len(flat)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--positions", type=int, default=16, help="scan side (16)")
    parser.add_argument("--cluster-positions", type=int, default=32,
                        help="scan side on the cluster (32), long enough to hide its start")
    parser.add_argument("--pipeline-patterns", type=int, default=32)
    args = parser.parse_args(argv)
    n = args.positions
    cluster_n = args.cluster_positions
    print(f"{os.cpu_count()} cores; patterns per CPU second (= per core when each has one "
          f"thread); the cluster as its worker processes whole / its tasks alone")
    print(f"{'pattern':>9} {'in-process':>11} {'cluster, 64 KB trim':>20} {'cluster, no trim':>18} "
          f"{'NumPy+skimage':>14} {'speed-up':>9} {'1024^2 on 2':>12} {'on 64 cores':>12}")
    for size in (128, 256):
        patterns, truth = synthetic_scan.make_scan(n, n, size, grains=5)
        alone, reference = in_process(patterns, truth)
        indexed = (reference["status"] == 0).mean()
        big, big_truth = synthetic_scan.make_scan(cluster_n, cluster_n, size, grains=5)
        _, big_reference = in_process(big, big_truth)
        trim_process, trim_tasks, a = on_cluster(big, big_truth, trim=True)
        plain_process, plain_tasks, b = on_cluster(big, big_truth, trim=False)
        same = a.tobytes() == big_reference.tobytes() and b.tobytes() == big_reference.tobytes()
        pipeline, right = numpy_pipeline(patterns, truth, args.pipeline_patterns)
        scan = 1024 * 1024
        print(f"{size:>4} x {size:<3} {alone:>11.0f} {trim_process:>10.0f} / {trim_tasks:<7.0f} "
              f"{plain_process:>8.0f} / {plain_tasks:<7.0f} {pipeline:>14.1f} {alone / pipeline:>8.0f}x "
              f"{scan / alone / 2 / 60:>8.1f} min {scan / alone / 64:>10.0f} s")
        print(f"{'':>9} indexed {indexed:.0%}; cluster results identical to in-process: {same}; "
              f"the NumPy pipeline's zone family right for {right:.0%}")


if __name__ == "__main__":
    main()
