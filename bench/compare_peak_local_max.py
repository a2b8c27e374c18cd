#!/usr/bin/python3
"""The spot finder beside scikit-image's peak_local_max on the same 2048 x 2048
16-bit recording, in one run.

The recording is made here (saturated direct beam, halo 4000/(1+r/25)^2 over an
offset of 100, a lattice of spots of 60 to 20000 counts, Poisson noise), written
as a 16-bit TIFF, and timed
  - with bench_spot_finder --image=FILE (Google Benchmark, the finder reusing its
    buffers, and one plain pass over the values for comparison), and
  - with peak_local_max(image, min_distance=3, threshold_abs=median + 8 sigma of the
    background), best of several runs, in this process.

Usage: bench/compare_peak_local_max.py BUILD_DIR   (default: build)
"""
import json
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import numpy as np
import tifffile
from skimage.feature import peak_local_max


def recording(size=2048, seed=3):
    rng = np.random.default_rng(seed)
    cx, cy = 1011.3, 1040.7
    y, x = np.mgrid[0:size, 0:size].astype(np.float64)
    r = np.hypot(x - cx, y - cy)
    mean = 100 + 4000 / (1 + r / 25) ** 2 + 2e6 * np.exp(-r * r / 18)
    a, b = np.array([38.0, 15.5]), np.array([-21.0, 53.0])
    reach = size // 30 + 2
    for h in range(-reach, reach + 1):
        for k in range(-reach, reach + 1):
            sx, sy = np.array([cx, cy]) + h * a + k * b + (rng.random(2) - 0.5) * 0.6
            if np.hypot(sx - cx, sy - cy) < 30 or not (3 < sx < size - 4 and 3 < sy < size - 4):
                continue
            counts = 60 * (20000 / 60) ** rng.random()
            sigma = 1.1 + 0.8 * rng.random()
            x0, x1, y0, y1 = int(sx) - 10, int(sx) + 11, int(sy) - 10, int(sy) + 11
            gx, gy = x[y0:y1, x0:x1], y[y0:y1, x0:x1]
            d2 = (gx - sx) ** 2 + (gy - sy) ** 2
            mean[y0:y1, x0:x1] += counts / (2 * np.pi * sigma ** 2) * np.exp(-d2 / (2 * sigma ** 2)) * (d2 < 100)
    return np.minimum(rng.poisson(mean), 65535).astype(np.uint16)


def best_time(run, repeats=7):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        result = run()
        best = min(best, time.perf_counter() - start)
    return best, result


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    program = build / "bench" / "bench_spot_finder"
    image = recording()
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "recording.tif"
        tifffile.imwrite(path, image)
        run = subprocess.run([str(program), f"--image={path}", "--benchmark_format=json",
                              "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                             capture_output=True, text=True, check=True)
    times = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            times[b["run_name"]] = b["real_time"] / 1e3  # ms -> s
    finder = times["BM_SpotFinder"]
    one_pass = times["BM_OnePass"]

    background = image[image < np.percentile(image, 50)]
    sigma = 1.4826 * np.median(np.abs(background - np.median(background)))
    threshold = float(np.median(image)) + 8 * sigma
    skimage_time, peaks = best_time(lambda: peak_local_max(image, min_distance=3, threshold_abs=threshold))

    print(f"image: {image.shape[1]} x {image.shape[0]} uint16")
    print(f"spot finder (buffers reused):  {finder * 1e3:8.1f} ms")
    print(f"one pass over the values:      {one_pass * 1e3:8.1f} ms"
          f"   (the finder takes {finder / one_pass:.1f} passes' time)")
    print(f"skimage peak_local_max:        {skimage_time * 1e3:8.1f} ms"
          f"   ({len(peaks)} maxima, min_distance=3, threshold_abs={threshold:.0f})")
    print(f"the finder is {skimage_time / finder:.2f} x as fast as peak_local_max")


if __name__ == "__main__":
    main()
