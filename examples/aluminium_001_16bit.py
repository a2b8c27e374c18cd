#!/usr/bin/python3
"""A 16-bit camera recording of aluminium along [001], as a direct-electron camera
gives it: the direct beam saturated (65535), a diffuse halo brighter than the weak
spots near it, Poisson noise. Same geometry as aluminium_001.bmp: camera constant
20.4 mm A, 0.067 mm per pixel (0.03284 1/nm per pixel), spot 200 at 25 degrees from
+x (y downward).

Writes aluminium_001_16bit.tif (needs python3-numpy and python3-tifffile) and, with
--dm4, aluminium_001.dm4: the same values in a DigitalMicrograph 4 file that also
carries the pixel size in 1/nm, 200 kV and the camera length.
"""
import struct
import sys

import numpy as np
import tifffile

W = H = 640
cx, cy = 230.4, 240.7
scale = 20.4 / (4.05 / 2) / 0.067  # pixels per 1/d of the 200 spacing
a = np.radians(25)
g1 = np.array([scale * np.cos(a), -scale * np.sin(a)])
g2 = np.array([-scale * np.sin(a), -scale * np.cos(a)])

rng = np.random.default_rng(7)
y, x = np.mgrid[0:H, 0:W].astype(np.float64)
r = np.hypot(x - cx, y - cy)
mean = 100 + 4000 / (1 + r / 25) ** 2 + 3e6 * np.exp(-r * r / (2 * 4.0 ** 2))
for h in range(-3, 4):
    for k in range(-3, 4):
        if h == 0 and k == 0:
            continue
        # 2h 2k 0: face-centred reflections along [001]
        sx, sy = np.array([cx, cy]) + h * g1 + k * g2
        counts = 40000 / (0.5 + 2 * (h * h + k * k))
        mean += counts / (2 * np.pi * 2.2 ** 2) * np.exp(-((x - sx) ** 2 + (y - sy) ** 2) / (2 * 2.2 ** 2))
image = np.minimum(rng.poisson(mean), 65535).astype(np.uint16)
tifffile.imwrite("aluminium_001_16bit.tif", image, compression="zlib")


def dm4(values, path, scale_per_nm, volts, camera_mm):
    """A DigitalMicrograph 4 file: the tag groups an image needs, values little-endian."""
    def big(v, n):
        return v.to_bytes(n, "big")

    def tag_data(label, info, data):
        content = b"%%%%" + big(len(info), 8) + b"".join(big(i, 8) for i in info) + data
        return b"\x15" + big(len(label), 2) + label.encode() + big(len(content), 8) + content

    def group(label, tags):
        content = b"\x01\x00" + big(len(tags), 8) + b"".join(tags)
        return b"\x14" + big(len(label), 2) + label.encode() + big(len(content), 8) + content

    def number(label, code, fmt, v):
        return tag_data(label, [code], struct.pack("<" + fmt, v))

    def text(label, s):
        units = s.encode("utf-16-le")
        return tag_data(label, [20, 4, len(s)], units)

    axis = group("", [number("Origin", 6, "f", 0.0), number("Scale", 6, "f", scale_per_nm),
                      text("Units", "1/nm")])
    image_data = group("ImageData", [
        group("Calibrations", [group("Dimension", [axis, axis])]),
        tag_data("Data", [20, 4, values.size], values.astype("<u2").tobytes()),
        number("DataType", 3, "i", 10),
        group("Dimensions", [number("", 3, "i", values.shape[1]), number("", 3, "i", values.shape[0])]),
    ])
    tags = group("ImageTags", [group("Microscope Info", [
        number("Voltage", 7, "d", volts), number("STEM Camera Length", 6, "f", camera_mm)])])
    root = b"\x01\x00" + big(1, 8) + group("ImageList", [group("", [image_data, tags])])
    with open(path, "wb") as out:
        out.write(big(4, 4) + big(len(root) + 8, 8) + big(1, 4) + root + bytes(8))


if "--dm4" in sys.argv:
    dm4(image, "aluminium_001.dm4", 0.067 / 20.4 * 10, 200000.0, 20.4 / 0.02508)
