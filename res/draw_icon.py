#!/usr/bin/env python3
"""Draws Quenthra's icon, a red drop on a dark tile, and writes quenthra.ico.

The icon holds two images, each with its transparency mask: 16 x 16 at
4 bits per pixel with a palette of its own, and 32 x 32 at 24 bits per pixel.
The drawing is pure arithmetic, so the file comes out byte for byte the same
on every run; quenthra.ico is checked in and this script is how it changes.

  draw_icon.py            rewrite quenthra.ico beside this script
  draw_icon.py --check    exit 1 if quenthra.ico is not what this script draws
  draw_icon.py --output PATH
"""

import argparse
import math
import struct
import sys
from pathlib import Path

# Shapes live in a unit square, u to the right and v downwards.
TILE_INSET = 0.03
TILE_CORNER = 0.2
RIM_WIDTH = 0.05

DROP_APEX_V = 0.11
DROP_CENTRE_V = 0.62
DROP_RADIUS = 0.26

HIGHLIGHT_CENTRE = (0.40, 0.57)
HIGHLIGHT_RADII = (0.05, 0.09)

TILE_TOP = (52, 58, 74)
TILE_BOTTOM = (20, 23, 31)
RIM = (86, 94, 114)
RED_LIT = (236, 40, 44)
RED_SHADOW = (104, 0, 10)
HIGHLIGHT = (255, 214, 214)

# The 16-colour image gets a palette made for this drawing rather than the
# system's sixteen, whose nearest colours would turn the tile blue or grey.
# Entry 0 is black: the colour that transparent pixels carry under the mask.
PALETTE_16 = [
    (0, 0, 0),
    (20, 23, 31),
    (30, 34, 45),
    (42, 47, 61),
    (54, 60, 77),
    (86, 94, 114),
    (70, 12, 20),
    (104, 0, 10),
    (140, 6, 16),
    (176, 16, 24),
    (208, 28, 34),
    (236, 40, 44),
    (246, 100, 100),
    (255, 170, 170),
    (255, 214, 214),
    (255, 255, 255),
]

SUPERSAMPLING = 6


def inside_rounded_square(u, v, inset, corner):
    lo, hi = inset, 1.0 - inset
    if not (lo <= u <= hi and lo <= v <= hi):
        return False
    # Distance into a corner's square, measured from the corner circle's centre.
    du = max(lo + corner - u, u - (hi - corner), 0.0)
    dv = max(lo + corner - v, v - (hi - corner), 0.0)
    return du * du + dv * dv <= corner * corner


def inside_drop(u, v):
    """A circle with a point on top: the circle and the two tangents from the apex."""
    du = u - 0.5
    dv = v - DROP_CENTRE_V
    if du * du + dv * dv <= DROP_RADIUS * DROP_RADIUS:
        return True
    apex_to_centre = DROP_CENTRE_V - DROP_APEX_V
    sin_half = DROP_RADIUS / apex_to_centre
    cos_half = math.sqrt(1.0 - sin_half * sin_half)
    tangent_length = math.sqrt(apex_to_centre**2 - DROP_RADIUS**2)
    along = v - DROP_APEX_V
    if not 0.0 <= along <= tangent_length * cos_half:
        return False
    return abs(du) <= along * sin_half / cos_half


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def colour_at(u, v):
    """The colour of one sample, or None where the tile's corners let the desktop through."""
    if not inside_rounded_square(u, v, TILE_INSET, TILE_CORNER):
        return None
    hu = (u - HIGHLIGHT_CENTRE[0]) / HIGHLIGHT_RADII[0]
    hv = (v - HIGHLIGHT_CENTRE[1]) / HIGHLIGHT_RADII[1]
    if hu * hu + hv * hv <= 1.0:
        return HIGHLIGHT
    if inside_drop(u, v):
        # Lit from the upper left, like the highlight.
        distance = math.hypot(u - 0.40, v - 0.52)
        return mix(RED_LIT, RED_SHADOW, (distance - 0.08) / 0.30)
    if not inside_rounded_square(u, v, TILE_INSET + RIM_WIDTH, TILE_CORNER - RIM_WIDTH):
        return RIM
    return mix(TILE_TOP, TILE_BOTTOM, v)


def render(size):
    """Rows from the top: each pixel the average of its samples, or None if mostly outside."""
    rows = []
    samples = SUPERSAMPLING * SUPERSAMPLING
    for y in range(size):
        row = []
        for x in range(size):
            covered = []
            for sy in range(SUPERSAMPLING):
                for sx in range(SUPERSAMPLING):
                    u = (x + (sx + 0.5) / SUPERSAMPLING) / size
                    v = (y + (sy + 0.5) / SUPERSAMPLING) / size
                    colour = colour_at(u, v)
                    if colour is not None:
                        covered.append(colour)
            # Without alpha a pixel is either shown or not: shown when at
            # least half of it lies on the tile.
            if 2 * len(covered) < samples:
                row.append(None)
            else:
                row.append(
                    tuple(round(sum(c[i] for c in covered) / len(covered)) for i in range(3)))
        rows.append(row)
    return rows


def nearest_palette_index(colour):
    best = None
    for index, entry in enumerate(PALETTE_16):
        if index == 0:
            continue  # kept for the transparent pixels
        distance = sum((a - b) ** 2 for a, b in zip(colour, entry))
        if best is None or distance < best[0]:
            best = (distance, index)
    return best[1]


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def and_mask(rows):
    """1 bit a pixel, set where the desktop shows through; rows bottom up."""
    data = b""
    for row in reversed(rows):
        bits = bytearray((len(row) + 7) // 8)
        for x, pixel in enumerate(row):
            if pixel is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        data += padded(bytes(bits))
    return data


def bitmap_header(size, bit_count, image_bytes):
    # The height counts the colour image and the mask stacked together.
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bit_count, 0, image_bytes, 0, 0,
                       0, 0)


def image_4bpp(rows):
    size = len(rows)
    colours = b""
    for row in reversed(rows):
        indices = [0 if pixel is None else nearest_palette_index(pixel) for pixel in row]
        packed = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2))
        colours += padded(packed)
    mask = and_mask(rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE_16)
    return bitmap_header(size, 4, len(colours) + len(mask)) + palette + colours + mask


def image_24bpp(rows):
    size = len(rows)
    colours = b""
    for row in reversed(rows):
        line = b"".join(
            b"\0\0\0" if pixel is None else struct.pack("<BBB", pixel[2], pixel[1], pixel[0])
            for pixel in row)
        colours += padded(line)
    mask = and_mask(rows)
    return bitmap_header(size, 24, len(colours) + len(mask)) + colours + mask


def icon_file():
    images = [
        (16, 16, image_4bpp(render(16)), 4),
        (32, 0, image_24bpp(render(32)), 24),
    ]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory = b""
    data = b""
    for size, colour_count, image, bit_count in images:
        directory += struct.pack("<BBBBHHII", size, size, colour_count, 0, 1, bit_count,
                                 len(image), offset + len(data))
        data += image
    return header + directory + data


def main():
    default = Path(__file__).resolve().with_name("quenthra.ico")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", type=Path, default=default)
    parser.add_argument("--check", action="store_true",
                        help="compare with the file instead of writing it")
    arguments = parser.parse_args()
    drawn = icon_file()
    if arguments.check:
        if not arguments.output.is_file() or arguments.output.read_bytes() != drawn:
            print(f"{arguments.output} is not what draw_icon.py draws; run it to redraw",
                  file=sys.stderr)
            return 1
        return 0
    arguments.output.write_bytes(drawn)
    return 0


if __name__ == "__main__":
    sys.exit(main())
