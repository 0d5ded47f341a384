#!/usr/bin/env python3
"""Draws the client's application icon, the picture desktop menus show for its entries.

Usage: draw_icon.py OUTPUT_FILE [SIZE]   (SIZE in pixels, default 256)

A teal rounded square holding the product mark in white: a ring broken on the right,
a forward chevron through the break and a dot at its centre (shapes from raster.py).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import (Canvas, circle, hex_colour, polygon, polyline, ring,  # noqa: E402
                    rounded_rect, subtract, vertical_gradient)

WHITE = hex_colour("ffffff")
ACCENT = hex_colour("8fe3c9")
TOP = hex_colour("3f8f86")
BOTTOM = hex_colour("1f4f4a")


def icon(size):
    c = Canvas(size, size)
    margin = size * 0.06
    c.fill(rounded_rect(margin, margin, size - margin, size - margin, size * 0.2),
           vertical_gradient(TOP, BOTTOM, margin, size - margin))
    cx = cy = size / 2.0
    r = size * 0.25
    w = size * 0.07
    box = (cx - r - w, cy - r - w, cx + r + w, cy + r + w)
    gap = polygon([(cx, cy), (cx + r * 2, cy - r * 0.9), (cx + r * 2, cy + r * 0.9)])
    c.fill(subtract(ring(cx, cy, r, w), gap), WHITE, box)
    arm = r * 0.55
    tip = cx + r * 1.05
    c.fill(polyline([(tip - arm, cy - arm), (tip, cy), (tip - arm, cy + arm)], w), WHITE,
           (tip - arm - w, cy - arm - w, tip + w, cy + arm + w))
    dot = w * 0.9
    c.fill(circle(cx - r * 0.05, cy, dot), ACCENT, (cx - r * 0.05 - dot, cy - dot, cx - r * 0.05 + dot, cy + dot))
    return c


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: %s OUTPUT_FILE [SIZE]" % os.path.basename(sys.argv[0]))
    size = int(sys.argv[2]) if len(sys.argv) == 3 else 256
    folder = os.path.dirname(os.path.abspath(sys.argv[1]))
    os.makedirs(folder, exist_ok=True)
    with open(sys.argv[1], "wb") as f:
        f.write(icon(size).png())


if __name__ == "__main__":
    main()
