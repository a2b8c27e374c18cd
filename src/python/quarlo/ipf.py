"""Inverse pole figure colours of zone axes for a crystal's Laue class: the
direction folded into the class's standard sector of the upper hemisphere,
coloured red at the c axis, green and blue at the sector's two other corners."""

import numpy as np

# The Laue classes by space-group number: (name, the sector's azimuth width in
# degrees, whether the sector is the cubic triangle).
_CLASSES = [
    (2, "-1", 180, False), (15, "2/m", 180, False), (74, "mmm", 90, False),
    (88, "4/m", 90, False), (142, "4/mmm", 45, False), (148, "-3", 120, False),
    (167, "-3m", 60, False), (176, "6/m", 60, False), (194, "6/mmm", 30, False),
    (206, "m-3", 90, True), (230, "m-3m", 45, True),
]


def laue_class(sg):
    """(name, azimuth width, cubic) of the Laue class of space group `sg` (None: -1)."""
    for last, name, width, cubic in _CLASSES:
        if sg is not None and sg <= last:
            return name, width, cubic
    return "-1", 180, False


def _basis(cell):
    """Rows: the direct axes a, b, c in Cartesian coordinates (a along x, b in xy)."""
    a, b, c, al, be, ga = cell
    al, be, ga = np.radians([al, be, ga])
    cx = np.cos(be)
    cy = (np.cos(al) - np.cos(be) * np.cos(ga)) / np.sin(ga)
    cz = np.sqrt(max(1 - cx * cx - cy * cy, 0))
    return np.array([[a, 0, 0], [b * np.cos(ga), b * np.sin(ga), 0], [c * cx, c * cy, c * cz]])


def _fold(v, width, cubic):
    """Unit vectors [..., 3] folded into the standard sector: polar angle from
    +z and azimuth from +x within [0, width] degrees."""
    v = v / np.maximum(np.linalg.norm(v, axis=-1, keepdims=True), 1e-12)
    if cubic:
        v = np.sort(np.abs(v), axis=-1)[..., [1, 0, 2]]  # |y| <= |x| <= |z|
        # (m-3 shares the triangle of m-3m: a colour, not a proof of symmetry.)
    v = np.where(v[..., 2:3] < 0, -v, v)  # Friedel: the upper hemisphere
    theta = np.degrees(np.arccos(np.clip(v[..., 2], -1, 1)))
    phi = np.degrees(np.arctan2(v[..., 1], v[..., 0])) % 360
    phi = phi % (2 * width)
    phi = np.where(phi > width, 2 * width - phi, phi)  # the mirror at the sector's edge
    return theta, phi


def _theta_max(phi, width, cubic):
    if cubic:  # the great circle through [1 0 1] and [1 1 1]
        return np.degrees(np.arctan(1 / np.cos(np.radians(phi))))
    return np.full_like(phi, 90.0)


def _colour(theta, phi, width, cubic):
    t = np.clip(theta / _theta_max(phi, width, cubic), 0, 1)
    f = np.clip(phi / width, 0, 1)
    rgb = np.stack([1 - t, t * (1 - f), t * f], axis=-1)
    rgb = rgb / np.maximum(rgb.max(axis=-1, keepdims=True), 1e-12)
    return np.sqrt(rgb)


def zone_colours(crystal, zones):
    """RGB (0 to 1) of zone axes [..., 3] (u v w in the crystal's axes)."""
    _, width, cubic = laue_class(crystal.sg)
    directions = np.asarray(zones, np.float64) @ _basis(crystal.cell)
    theta, phi = _fold(directions, width, cubic)
    return _colour(theta, phi, width, cubic)


def key_image(crystal, size=200):
    """The colour key: the sector in stereographic projection as an RGBA
    image [size, size, 4] (transparent outside), with the directions of its
    corners in the crystal's axes and their positions (0 to 1, x right, y up)."""
    name, width, cubic = laue_class(crystal.sg)
    extent = np.tan(np.radians(90 if not cubic else 54.8) / 2)
    ys, xs = np.mgrid[0:size, 0:size]
    px = (xs + 0.5) / size * extent
    py = (size - 0.5 - ys) / size * extent
    if width > 90:  # wide sectors: the whole upper half of the picture plane
        px = (xs + 0.5) / size * 2 * extent - extent
    r = np.hypot(px, py)
    theta = np.degrees(2 * np.arctan(r))
    phi = np.degrees(np.arctan2(py, px)) % 360
    inside = (phi <= width + 1e-9) & (theta <= _theta_max(phi, width, cubic) + 1e-9)
    rgba = np.zeros((size, size, 4))
    rgba[..., :3] = _colour(theta, phi, width, cubic)
    rgba[..., 3] = inside
    # The corners: the c axis, the direction at azimuth 0 and at the sector's edge.
    inverse = np.linalg.inv(_basis(crystal.cell))
    corners = []
    for th, ph in [(0, 0), (float(_theta_max(np.array(0.0), width, cubic)), 0),
                   (float(_theta_max(np.array(float(width)), width, cubic)), width)]:
        cart = np.array([np.sin(np.radians(th)) * np.cos(np.radians(ph)),
                         np.sin(np.radians(th)) * np.sin(np.radians(ph)), np.cos(np.radians(th))])
        uvw = cart @ inverse
        uvw = uvw / np.abs(uvw[np.abs(uvw) > 1e-6 * np.abs(uvw).max()]).min()
        rr = np.tan(np.radians(th) / 2)
        x = rr * np.cos(np.radians(ph)) / extent
        if width > 90:
            x = (x * extent + extent) / (2 * extent)
        corners.append((np.round(uvw, 2), (x, rr * np.sin(np.radians(ph)) / extent)))
    return rgba, corners, name
