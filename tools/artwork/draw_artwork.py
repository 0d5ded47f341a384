#!/usr/bin/env python3
"""Draws every picture of the installer screens into a folder.

Usage: draw_artwork.py OUTPUT_DIR

All pictures are drawn here from simple shapes (see raster.py); the sizes are the
ones the screens lay out with.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import (Canvas, circle, hex_colour, ico, mix, polygon, polyline, ring,  # noqa: E402
                    rounded_rect, subtract, union, vertical_gradient, write_pictures)

WHITE = hex_colour("ffffff")
# Dark enough at the top for white text at 4.5:1 or more.
TEAL_TOP = hex_colour("2f776f")
TEAL_BOTTOM = hex_colour("28635d")
THEME = hex_colour("306867")
ACCENT = hex_colour("8fe3c9")


def card_background():
    c = Canvas(640, 420)
    # Square corners: without a compositor nothing outside the card may show.
    c.fill(rounded_rect(0, 0, 640, 420, 0), vertical_gradient(TEAL_TOP, TEAL_BOTTOM, 0, 420))
    # Two faint rings give the card some depth without competing with the text.
    c.fill(ring(560, 330, 150, 40), hex_colour("ffffff", 0.04), (380, 150, 640, 420))
    c.fill(ring(60, 40, 110, 26), hex_colour("ffffff", 0.05), (0, 0, 190, 170))
    return c


def logo_mark(size_w, size_h, disc):
    """The product mark: a ring broken by a forward chevron, optionally on a white disc."""
    c = Canvas(size_w, size_h)
    s = min(size_w, size_h)
    cx, cy = size_w / 2.0, size_h / 2.0
    colour = THEME if disc else WHITE
    if disc:
        c.fill(circle(cx, cy, s / 2.0 - 0.5), WHITE)
    r = s * (0.30 if disc else 0.40)
    w = s * (0.085 if disc else 0.13)
    gap = polygon([(cx, cy), (cx + r * 2, cy - r * 0.9), (cx + r * 2, cy + r * 0.9)])
    c.fill(subtract(ring(cx, cy, r, w), gap), colour)
    arm = r * 0.55
    tip = cx + r * 1.05
    c.fill(polyline([(tip - arm, cy - arm), (tip, cy), (tip - arm, cy + arm)], w), colour)
    c.fill(circle(cx - r * 0.05, cy, w * 0.9), ACCENT if disc else WHITE)
    return c


def close_mark():
    c = Canvas(12, 12)
    c.fill(union(polyline([(1.5, 1.5), (10.5, 10.5)], 1.6), polyline([(10.5, 1.5), (1.5, 10.5)], 1.6)), WHITE)
    return c


def minimise_mark():
    c = Canvas(14, 2)
    c.fill(rounded_rect(0, 0, 14, 2, 1), WHITE)
    return c


def drop_down():
    c = Canvas(8, 5)
    c.fill(polygon([(0.3, 0.3), (7.7, 0.3), (4, 4.8)]), WHITE)
    return c


def scroll_handle():
    c = Canvas(4, 30)
    c.fill(rounded_rect(0, 0, 4, 30, 2), hex_colour("9fb9b6"))
    return c


def check_box(checked):
    c = Canvas(14, 14)
    box = rounded_rect(0.5, 0.5, 13.5, 13.5, 2.5)
    if checked:
        c.fill(box, WHITE)
        c.fill(polyline([(3.3, 7.2), (6.0, 9.8), (10.8, 4.2)], 1.8), THEME)
    else:
        c.fill(subtract(box, rounded_rect(1.7, 1.7, 12.3, 12.3, 1.6)), WHITE)
    return c


def right_arrow():
    c = Canvas(12, 12)
    c.fill(polyline([(4.2, 2.2), (8.2, 6.0), (4.2, 9.8)], 1.6), WHITE)
    return c


def path_field():
    c = Canvas(482, 32)
    c.fill(rounded_rect(0, 0, 482, 32, 4), hex_colour("ffffff", 0.35))
    c.fill(rounded_rect(1, 1, 481, 31, 3.2), hex_colour("1d4a45", 0.55))
    return c


def progress_groove():
    c = Canvas(590, 12)
    c.fill(rounded_rect(0, 0, 590, 12, 6), hex_colour("0d2f2b", 0.45))
    return c


def separator():
    c = Canvas(1, 9)
    c.fill(rounded_rect(0, 0, 1, 9, 0), hex_colour("ffffff", 0.6))
    return c


def success_mark():
    c = Canvas(70, 70)
    c.fill(circle(35, 35, 34), WHITE)
    c.fill(ring(35, 35, 29, 2), hex_colour("306867", 0.25))
    c.fill(polyline([(20, 36), (31, 46.5), (50, 25)], 6), THEME)
    return c


def speed_scene():
    """One-click acceleration: a gauge whose needle points to the top of the scale."""
    c = Canvas(544, 255)
    # The halo (r + 14) stays inside the canvas, 6 px from its lower edge.
    cx, cy, r = 150, 135, 100
    c.fill(circle(cx, cy, r + 14), hex_colour("ffffff", 0.08), (20, 15, 280, 255))
    arc = subtract(ring(cx, cy, r, 12), polygon([(cx, cy), (cx - 200, cy + 140), (cx + 200, cy + 140)]))
    c.fill(arc, hex_colour("ffffff", 0.35), (30, 30, 270, 270))
    for i in range(9):
        a = math.radians(215 - i * 31.25)
        x0, y0 = cx + math.cos(a) * (r - 26), cy - math.sin(a) * (r - 26)
        x1, y1 = cx + math.cos(a) * (r - 14), cy - math.sin(a) * (r - 14)
        c.fill(polyline([(x0, y0), (x1, y1)], 3), WHITE, (min(x0, x1) - 3, min(y0, y1) - 3, max(x0, x1) + 3, max(y0, y1) + 3))
    a = math.radians(40)
    c.fill(polyline([(cx, cy), (cx + math.cos(a) * (r - 30), cy - math.sin(a) * (r - 30))], 6), ACCENT, (cx - 5, 45, 240, cy + 5))
    c.fill(circle(cx, cy, 12), WHITE, (cx - 14, cy - 14, cx + 14, cy + 14))
    return c


def cloud_scene():
    """Smart cloud acceleration: a cloud with lines flowing out of it."""
    c = Canvas(544, 255)
    cloud = union(circle(120, 130, 48), circle(175, 105, 62), circle(232, 135, 42),
                  rounded_rect(80, 120, 270, 178, 29))
    c.fill(cloud, vertical_gradient(WHITE, hex_colour("d8f3ec"), 40, 180), (60, 40, 280, 180))
    c.fill(polyline([(150, 146), (175, 122), (198, 140), (228, 110)], 7), THEME, (140, 100, 240, 155))
    for i in range(3):
        x = 130 + i * 50
        c.fill(polyline([(x, 190), (x, 230)], 4), hex_colour("ffffff", 0.5), (x - 4, 186, x + 4, 234))
        c.fill(circle(x, 236, 6), ACCENT, (x - 8, 228, x + 8, 244))
    return c


def devices_scene():
    """Multi-platform: a desktop screen, a laptop and a phone side by side."""
    c = Canvas(565, 190)
    body = hex_colour("ffffff", 0.9)
    glass = mix(TEAL_TOP, hex_colour("ffffff"), 0.25)
    # The laptop ends 20 px before the slide's text (which starts at x 312 here).
    c.fill(rounded_rect(20, 20, 180, 125, 8), body, (18, 18, 182, 127))
    c.fill(rounded_rect(30, 30, 170, 113, 4), glass, (28, 28, 172, 115))
    c.fill(rounded_rect(85, 125, 115, 150, 2), body, (83, 123, 117, 152))
    c.fill(rounded_rect(60, 148, 140, 156, 4), body, (58, 146, 142, 158))
    c.fill(rounded_rect(195, 70, 280, 128, 5), body, (193, 68, 282, 130))
    c.fill(rounded_rect(201, 76, 274, 122, 3), glass, (199, 74, 276, 124))
    c.fill(rounded_rect(185, 128, 290, 136, 4), body, (183, 126, 292, 138))
    c.fill(polyline([(80, 72), (96, 86), (122, 56)], 7), WHITE, (74, 50, 128, 92))
    return c


def window_icon(size):
    return logo_mark(size, size, True)


PICTURES = {
    "bg.png": card_background,
    "logoNew.png": lambda: logo_mark(29, 27, False),
    "logo.png": lambda: logo_mark(126, 116, True),
    "main_close.png": close_mark,
    "mini.png": minimise_mark,
    "dropDown.png": drop_down,
    "slideBg.png": scroll_handle,
    "checkBoxHigh.png": lambda: check_box(True),
    "checkBoxNor.png": lambda: check_box(False),
    "rightBg.png": right_arrow,
    "lineEditBg.png": path_field,
    "installPageSy.png": speed_scene,
    "installPageSy2.png": cloud_scene,
    "installPageSy3.png": devices_scene,
    "progressBarBg.png": progress_groove,
    "fgBg.png": separator,
    "installSuccessBg.png": success_mark,
}


def main():
    out = write_pictures(sys.argv, PICTURES)
    with open(os.path.join(out, "small.ico"), "wb") as f:
        f.write(ico([window_icon(16), window_icon(32), window_icon(48)]))


if __name__ == "__main__":
    main()
