#!/usr/bin/python3
"""The zone-axis map of bench_zonemap's large case (a 20 A cubic cell down
[1 1 2], maxima 5, 5, 5, holder tilts 30, 10, -5, far side shown: 1206
directions) computed by NumPy, vectorised over all directions, with the same
formulas: the yardstick of BM_ZoneMap_Cubic20A_Max5_Points.

    bench/zonemap_numpy.py [repeats]
prints the best time of one map in microseconds and the number of points.
"""
import sys
import timeit

import numpy as np

DEG = 3.14159 / 180          # the map's degree
RD = np.float32(3.14159 / 180)  # the cell's degree (32-bit)
f32 = np.float32


def cell_metric(a, b, c, alpha, beta, gamma):
    ca, cb, cg = (np.cos(x * float(RD)) for x in (alpha, beta, gamma))
    sa, sb, sg = (np.sin(x * float(RD)) for x in (alpha, beta, gamma))
    vol = a * b * c * np.sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg)
    astar, bstar, cstar = b * c * sa / vol, c * a * sb / vol, a * b * sg / vol
    cas = (cb * cg - ca) / sb / sg
    cbs = (cg * ca - cb) / sg / sa
    cgs = (ca * cb - cg) / sa / sb
    return dict(a=a, b=b, c=c, ca=ca, cb=cb, cg=cg, astar=astar, bstar=bstar, cstar=cstar,
                cas=cas, cbs=cbs, cgs=cgs)


def length(squared):
    return np.where(squared > 0, np.sqrt(np.maximum(squared, 0)), 0).astype(f32)


def direct(m, u, v, w):
    u, v, w = (np.asarray(x, dtype=np.float64) for x in (u, v, w))
    return length(u * u * m['a'] ** 2 + v * v * m['b'] ** 2 + w * w * m['c'] ** 2 +
                  2 * u * v * m['a'] * m['b'] * m['cg'] + 2 * v * w * m['b'] * m['c'] * m['ca'] +
                  2 * w * u * m['c'] * m['a'] * m['cb'])


def recip(m, h, k, l):
    h, k, l = (np.asarray(x, dtype=np.float64) for x in (h, k, l))
    return length(h * h * m['astar'] ** 2 + k * k * m['bstar'] ** 2 + l * l * m['cstar'] ** 2 +
                  2 * h * k * m['astar'] * m['bstar'] * m['cgs'] +
                  2 * k * l * m['bstar'] * m['cstar'] * m['cas'] +
                  2 * l * h * m['cstar'] * m['astar'] * m['cbs'])


def arccos_radians(cosine):
    x = np.clip(cosine, -2, 2).astype(f32)
    x = np.clip(x, f32(-1), f32(1)).astype(np.float64)
    inner = np.abs(x) < 1
    safe = np.where(inner, x, 0)
    deg = (1.5708 - np.arctan(safe / np.sqrt(1 - safe * safe))) / float(RD)
    deg = np.where(x >= 1, 0, np.where(x <= -1, 180, deg)).astype(f32)
    return (deg.astype(np.float64) * DEG).astype(f32)


def cross(a1, b2, a2, b1):
    return (a1.astype(np.float64) * b2 - a2.astype(np.float64) * b1).astype(f32)


def zone_map(m, uvw, zone, ref, rangle, tilts):
    U, V, W = zone
    H0, K0, L0 = ref
    u, v, w = uvw
    lz = direct(m, U, V, W)
    luvw = direct(m, u, v, w)
    ldiff = direct(m, u - U, v - V, w - W)
    lz64, lu64, ld64 = (x.astype(np.float64) for x in (lz, luvw, ldiff))
    theta = arccos_radians((lz64 ** 2 + lu64 ** 2 - ld64 ** 2) / 2 / lz64 / lu64)
    nh, nk, nl = cross(v, f32(W), f32(V), w), cross(w, f32(U), f32(W), u), cross(u, f32(V), f32(U), v)
    ln = recip(m, nh, nk, nl)
    lg = recip(m, H0, K0, L0)
    ld = recip(m, nh - H0, nk - K0, nl - L0)
    ln64, lg64, ldd = (x.astype(np.float64) for x in (ln, lg, ld))
    phi = arccos_radians((ln64 ** 2 + lg64 ** 2 - ldd ** 2) / 2 / ln64 / lg64)
    phi = np.where(ld == 0, f32(0), phi)
    phi = np.where(ld >= (ln64 + lg64 - 0.0001).astype(f32), f32(3.14159), phi)
    phi = np.where(phi < 0, (phi + 3.14159).astype(f32), phi)
    mu, mv, mw = cross(nk, f32(L0), f32(K0), nl), cross(nl, f32(H0), f32(L0), nh), cross(nh, f32(K0), f32(H0), nk)
    sense = (U * mu.astype(np.float64) + V * mv + W * mw).astype(f32)
    phi = np.where(sense >= 0, -phi, phi)
    phi = (phi + 1.570795 - rangle).astype(f32)
    phi = np.where(ln == 0, f32(0), phi)

    rot, ax, ay = (t * DEG for t in tilts)
    phi = (phi - rot).astype(f32)
    th64 = theta.astype(np.float64)
    st = np.sin(th64)
    x = (st * np.cos(phi.astype(np.float64))).astype(f32)
    y = (st * np.sin(phi.astype(np.float64))).astype(f32)
    z = np.cos(th64).astype(f32)
    z1 = (y * np.sin(ax) + z * np.cos(ax)).astype(f32)
    t1 = arccos_radians(z1)
    y1 = (y * np.cos(ax) - z * np.sin(ax)).astype(f32)
    s1 = np.sin(t1.astype(np.float64))
    p1 = arccos_radians(np.where(s1 == 0, 1, x / np.where(s1 == 0, 1, s1)))
    p1 = np.where(s1 == 0, f32(0), p1)
    p1 = np.where(y1 <= 0, (6.28318 - p1).astype(f32), p1)
    st1 = np.sin(t1.astype(np.float64))
    bx = (st1 * np.cos(p1.astype(np.float64))).astype(f32)
    by = (st1 * np.sin(p1.astype(np.float64))).astype(f32)
    bz = np.cos(t1.astype(np.float64)).astype(f32)
    z2 = (bz * np.cos(ay) - bx * np.sin(ay)).astype(f32)
    t2 = arccos_radians(z2)
    x2 = bz * np.sin(ay) + bx.astype(np.float64) * np.cos(ay)
    s2 = np.sin(t2.astype(np.float64))
    p2 = arccos_radians(np.where(s2 == 0, 1, x2.astype(f32) / np.where(s2 == 0, 1, s2)))
    p2 = np.where(s2 == 0, f32(0), p2)
    p2 = np.where(by <= 0, (6.28318 - p2).astype(f32), p2)
    phi_t = (p2 + rot).astype(f32)
    r = np.sin(t2.astype(np.float64)).astype(f32)
    px = r * np.cos(phi_t.astype(np.float64))
    py = r * np.sin(phi_t.astype(np.float64))
    return t2, phi_t, r, px, py


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    m = cell_metric(20.0, 20.0, 20.0, 90.0, 90.0, 90.0)
    g = np.arange(-5, 6)
    u, v, w = (x.ravel() for x in np.meshgrid(g, g, g, indexing='ij'))
    keep = ~((u % 2 == 0) & (v % 2 == 0) & (w % 2 == 0))
    uvw = tuple(x[keep].astype(f32) for x in (u, v, w))
    args = (m, uvw, (f32(1), f32(1), f32(2)), (f32(2), f32(2), f32(-2)), f32(0.3), (30, 10, -5))
    with np.errstate(all='ignore'):
        points = zone_map(*args)[0].size
        best = min(timeit.repeat(lambda: zone_map(*args), number=1, repeat=repeats))
    print(f"numpy zone-axis map: {best * 1e6:.1f} us per map, {points} directions")


if __name__ == '__main__':
    main()
