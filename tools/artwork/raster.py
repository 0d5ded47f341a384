"""A tiny anti-aliased rasteriser for the installer's pictures.

Shapes are signed distance functions in layout pixels; a pixel's coverage is
0.5 - distance, clamped, so edges are smooth without supersampling. A canvas made
while `SCALE` is 2 has twice the pixels each way and draws the same shapes on them,
for the "@2x" pictures of high-density screens. Colours are
(r, g, b, a) with components in 0..1. Output is PNG (and ICO) written with the
standard library only.
"""

import math
import os
import struct
import sys
import zlib


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0,
            int(text[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# Device pixels per layout pixel of the canvases made from now on.
SCALE = 1


class Canvas:
    def __init__(self, width, height):
        self.scale = SCALE
        self.width = width * SCALE
        self.height = height * SCALE
        # Premultiplied RGBA, row-major.
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.width * self.height)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0.0:
            return
        a = colour[3] * min(coverage, 1.0)
        p = self.px[y * self.width + x]
        inv = 1.0 - a
        p[0] = colour[0] * a + p[0] * inv
        p[1] = colour[1] * a + p[1] * inv
        p[2] = colour[2] * a + p[2] * inv
        p[3] = a + p[3] * inv

    def fill(self, sdf, paint, bounds=None):
        """Paints where sdf(x, y) < 0. `paint` is a colour or a function (x, y) -> colour."""
        s = self.scale
        x0, y0, x1, y1 = bounds or (0, 0, self.width / s, self.height / s)
        x0, y0 = max(0, int(x0 * s) - 1), max(0, int(y0 * s) - 1)
        x1, y1 = min(self.width, int(math.ceil(x1 * s)) + 1), min(self.height, int(math.ceil(y1 * s)) + 1)
        shader = paint if callable(paint) else None
        for y in range(y0, y1):
            cy = (y + 0.5) / s
            for x in range(x0, x1):
                cx = (x + 0.5) / s
                cover = 0.5 - sdf(cx, cy) * s
                if cover > 0.0:
                    self.blend(x, y, shader(cx, cy) if shader else paint, cover)

    def rgba_bytes(self):
        out = bytearray()
        for p in self.px:
            a = p[3]
            if a > 0.0:
                out += bytes(int(round(min(1.0, c / a) * 255)) for c in p[:3])
            else:
                out += b"\0\0\0"
            out.append(int(round(a * 255)))
        return bytes(out)

    def png(self):
        raw = self.rgba_bytes()
        stride = self.width * 4
        rows = b"".join(b"\0" + raw[y * stride:(y + 1) * stride] for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def ico(canvases):
    """An icon file holding each canvas as a 32-bit bitmap entry."""
    entries = []
    for c in canvases:
        raw = c.rgba_bytes()
        pixels = bytearray()
        for y in reversed(range(c.height)):  # bottom-up rows, BGRA
            for x in range(c.width):
                r, g, b, a = raw[(y * c.width + x) * 4:(y * c.width + x) * 4 + 4]
                pixels += bytes((b, g, r, a))
        mask_stride = ((c.width + 31) // 32) * 4
        mask = bytes(mask_stride * c.height)  # all opaque; alpha decides
        info = struct.pack("<IiiHHIIiiII", 40, c.width, c.height * 2, 1, 32, 0,
                           len(pixels) + len(mask), 0, 0, 0, 0)
        entries.append((c.width, c.height, info + bytes(pixels) + mask))
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for w, h, data in entries:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, _, data in entries:
        out += data
    return out


# --- signed distance functions ---------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2.0


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hw, hh = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

    def sdf(x, y):
        qx, qy = abs(x - cx) - hw, abs(y - cy) - hh
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return sdf


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def polyline(points, width):
    """A stroke through the points with round joins and caps."""
    pairs = list(zip(points, points[1:]))

    def sdf(x, y):
        return min(segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in pairs) - width / 2.0
    return sdf


def polygon(points):
    n = len(points)

    def sdf(x, y):
        d = min(segment_distance(x, y, *points[i], *points[(i + 1) % n]) for i in range(n))
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return -d if inside else d
    return sdf


def union(*sdfs):
    return lambda x, y: min(s(x, y) for s in sdfs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def vertical_gradient(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, max(0.0, min(1.0, (y - y0) / float(y1 - y0))))


def write_pictures(argv, pictures):
    """Command-line entry of the drawing scripts: draws every picture of `pictures`
    (file name -> function returning a Canvas) into the folder named by argv[1], once
    as it is named and once at twice the size as NAME@2x.png."""
    global SCALE
    if len(argv) != 2:
        sys.exit("usage: %s OUTPUT_DIR" % os.path.basename(argv[0]))
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    for SCALE, suffix in ((1, ""), (2, "@2x")):
        for name, draw in pictures.items():
            stem, ext = os.path.splitext(name)
            with open(os.path.join(out, stem + suffix + ext), "wb") as f:
                f.write(draw().png())
    SCALE = 1
    return out
