#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Draws the game's icon, concentric red and yellow rings: 16-colour PNGs from 16 to 256 px and an SVG."""
import struct
import sys
import zlib
from pathlib import Path

RED = (204, 0, 0)
YELLOW = (255, 214, 0)
SIZES = (16, 32, 48, 64, 128, 256)

# Bands from the rim inwards, as fractions of the radius. The small icon gets fewer,
# wider bands so each ring stays at least two pixels wide.
FULL_BANDS = [RED, YELLOW, RED, YELLOW, RED]
SMALL_BANDS = [RED, YELLOW, RED, YELLOW]


def bands_for(size):
    return SMALL_BANDS if size < 32 else FULL_BANDS


def subsamples_for(size):
    """Per pixel side: 8 gives smooth ring edges at 16 px; large icons have more pixels per edge and need fewer."""
    return 8 if size <= 32 else 4


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def build_palette():
    """Sixteen entries at most: fully transparent, the two ring colours, their blends and faded rims."""
    palette = [((0, 0, 0), 0), (RED, 255), (YELLOW, 255)]
    for t in (0.25, 0.5, 0.75):
        palette.append((mix(RED, YELLOW, t), 255))
    for alpha in (32, 80, 128, 176, 224):
        palette.append((RED, alpha))
    assert len(palette) <= 16
    return palette


def ring_colour(distance, radius, bands):
    if distance >= radius:
        return None
    index = int(distance / radius * len(bands))
    return bands[len(bands) - 1 - index]


def render(size):
    """Returns rows of premultiplied RGBA averaged over a grid of samples inside each pixel."""
    bands = bands_for(size)
    samples = subsamples_for(size)
    radius = size / 2.0
    centre = size / 2.0
    rows = []
    n = samples * samples
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    px = x + (sx + 0.5) / samples - centre
                    py = y + (sy + 0.5) / samples - centre
                    colour = ring_colour((px * px + py * py) ** 0.5, radius, bands)
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 255
            row.append(tuple(v / n for v in acc))
        rows.append(row)
    return rows


def nearest(pixel, palette):
    def premultiplied(entry):
        (r, g, b), a = entry
        return (r * a / 255, g * a / 255, b * a / 255, a)

    best, best_error = 0, None
    for i, entry in enumerate(palette):
        error = sum((p - q) ** 2 for p, q in zip(pixel, premultiplied(entry)))
        if best_error is None or error < best_error:
            best, best_error = i, error
    return best


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(size):
    palette = build_palette()
    raw = bytearray()
    for row in render(size):
        indexes = [nearest(p, palette) for p in row]
        raw.append(0)  # no filter
        for i in range(0, size, 2):
            raw.append((indexes[i] << 4) | indexes[i + 1])
    ihdr = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)  # 4-bit indexed colour
    plte = b"".join(bytes(rgb) for rgb, _ in palette)
    trns = bytes(a for _, a in palette)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"PLTE", plte)
            + chunk(b"tRNS", trns) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def svg_text():
    """The same rings as whole circles painted from the rim inwards, each covering the centre of the last."""
    circles = []
    for i, (r, g, b) in enumerate(FULL_BANDS):
        radius = 16 * (len(FULL_BANDS) - i) / len(FULL_BANDS)
        circles.append(f'  <circle cx="16" cy="16" r="{radius:g}" fill="#{r:02x}{g:02x}{b:02x}"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            + "\n".join(circles) + "\n</svg>\n")


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "icons"
    out_dir.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        path = out_dir / f"tarvello-{size}.png"
        path.write_bytes(png_bytes(size))
        print(path)
    path = out_dir / "tarvello.svg"
    path.write_text(svg_text())
    print(path)


if __name__ == "__main__":
    main()
