#!/usr/bin/env python3
"""Draws the two illustrations of the uninstaller screens into a folder.

Usage: draw_uninstall_artwork.py OUTPUT_DIR

uninstallLog1.png: an open box with the product mark leaving it (farewell, removal).
uninstallLog2.png: a window with a warning sign (the client is still running).
Both 136 x 125, drawn with the shared rasteriser (raster.py).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import (Canvas, circle, hex_colour, polygon, polyline, ring,  # noqa: E402
                    rounded_rect, subtract, vertical_gradient, write_pictures)

WHITE = hex_colour("ffffff")
SOFT = hex_colour("ffffff", 0.35)
THEME = hex_colour("306867")
ACCENT = hex_colour("8fe3c9")
WARN = hex_colour("ffd27a")
W, H = 136, 125


def leaving_box():
    c = Canvas(W, H)
    c.fill(circle(68, 70, 54), hex_colour("ffffff", 0.08))
    # The box: a front face and two open flaps.
    c.fill(rounded_rect(30, 70, 106, 115, 5), vertical_gradient(WHITE, hex_colour("d8f3ec"), 70, 115))
    c.fill(polygon([(30, 70), (14, 56), (48, 56), (58, 70)]), SOFT)
    c.fill(polygon([(106, 70), (122, 56), (88, 56), (78, 70)]), SOFT)
    c.fill(rounded_rect(56, 86, 80, 91, 2.5), hex_colour("306867", 0.35))
    # The mark rising out of it, with motion strokes below.
    c.fill(circle(68, 33, 17), WHITE)
    c.fill(subtract(ring(68, 33, 9, 3.2), polygon([(68, 33), (86, 25), (86, 41)])), THEME)
    c.fill(polyline([(72, 28), (77, 33), (72, 38)], 3.2), THEME)
    for x in (58, 68, 78):
        c.fill(polyline([(x, 55), (x, 62)], 2.5), ACCENT)
    return c


def running_warning():
    c = Canvas(W, H)
    c.fill(circle(68, 66, 54), hex_colour("ffffff", 0.08))
    # A client window with a title bar.
    c.fill(rounded_rect(16, 22, 120, 98, 7), hex_colour("ffffff", 0.9))
    c.fill(rounded_rect(22, 34, 114, 92, 4), hex_colour("3f8f86", 0.55))
    for i, x in enumerate((24, 32, 40)):
        c.fill(circle(x, 28, 2.4), hex_colour("306867", 0.4 + 0.2 * i))
    # A running indicator inside the window.
    c.fill(polyline([(32, 72), (46, 72), (54, 54), (64, 82), (72, 64), (82, 64)], 3.5), WHITE)
    # The warning sign over the lower right corner.
    c.fill(polygon([(98, 70), (124, 116), (72, 116)]), WARN)
    c.fill(polyline([(98, 86), (98, 101)], 4.5), THEME)
    c.fill(circle(98, 108.5, 2.6), THEME)
    return c


PICTURES = {
    "uninstallLog1.png": leaving_box,
    "uninstallLog2.png": running_warning,
}


def main():
    write_pictures(sys.argv, PICTURES)


if __name__ == "__main__":
    main()
