# A synthetic recording of aluminium along [001]: camera constant 20.4 mm A,
# 0.067 mm per pixel, spot 200 at 25 degrees from +x (y of the image downward),
# spot 220 at 70 degrees.
import math, random, struct
W = H = 640
cx, cy = 230.4, 240.7
r = 20.4 / (4.05 / 2) / 0.067
a = math.radians(25)
g1 = (r * math.cos(a), -r * math.sin(a))
g2 = (-r * math.sin(a), -r * math.cos(a))
spots = []
for h in range(-3, 4):
    for k in range(-3, 4):
        x = cx + h * g1[0] + k * g2[0]
        y = cy + h * g1[1] + k * g2[1]
        if h == 0 and k == 0:
            spots.append((x, y, 5.0, 235.0))
        else:
            n = math.hypot(h, k)
            spots.append((x, y, 3.2, 200.0 / (0.6 + 0.5 * n * n)))
random.seed(7)
rows = []
for yy in range(H):
    row = bytearray()
    for xx in range(W):
        d = math.hypot(xx - cx, yy - cy)
        v = 12 + 60 * math.exp(-d / 90.0)
        for (x, y, s, p) in spots:
            dx, dy = xx - x, yy - y
            if abs(dx) < 5 * s and abs(dy) < 5 * s:
                v += p * math.exp(-(dx * dx + dy * dy) / (2 * s * s))
        v += random.uniform(-4, 4)
        g = max(0, min(255, int(round(v))))
        row.append(g)
    rows.append(bytes(row))
# 8 bits a pixel with a grey palette.
row_size = (W + 3) // 4 * 4
data = b''.join(r_ + b'\0' * (row_size - len(r_)) for r_ in reversed(rows))
palette = b''.join(bytes((i, i, i, 0)) for i in range(256))
offset = 54 + len(palette)
hdr = b'BM' + struct.pack('<IHHIIiiHHIIiiII', offset + len(data), 0, 0, offset, 40, W, H, 1, 8, 0,
                          len(data), 2835, 2835, 256, 0)
open('aluminium_001.bmp', 'wb').write(hdr + palette + data)
for name, (x, y) in {'centre': (cx, cy), 'spot1': (cx + g1[0], cy + g1[1]),
                     'spot2': (cx + g1[0] + g2[0], cy + g1[1] + g2[1])}.items():
    print(name, round(x, 2), round(y, 2), 'view at zoom 1/1.4142:', round(x * 1.4142, 1), round(y * 1.4142, 1))
