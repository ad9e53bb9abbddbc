#!/usr/bin/env python3
"""Draws the window icon, concentric red and yellow rings, as 16-colour PNGs at 32x32 and 16x16."""
import struct
import sys
import zlib
from pathlib import Path

RED = (204, 0, 0)
YELLOW = (255, 214, 0)
SUBSAMPLES = 8  # per pixel side; enough for smooth ring edges at 16 px

# Bands from the rim inwards, as fractions of the radius. The small icon gets fewer,
# wider bands so each ring stays at least two pixels wide.
BANDS = {
    32: [RED, YELLOW, RED, YELLOW, RED],
    16: [RED, YELLOW, RED, YELLOW],
}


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
    bands = BANDS[size]
    radius = size / 2.0
    centre = size / 2.0
    rows = []
    n = SUBSAMPLES * SUBSAMPLES
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    px = x + (sx + 0.5) / SUBSAMPLES - centre
                    py = y + (sy + 0.5) / SUBSAMPLES - centre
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


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "icons"
    out_dir.mkdir(parents=True, exist_ok=True)
    for size in (32, 16):
        path = out_dir / f"tarvello-{size}.png"
        path.write_bytes(png_bytes(size))
        print(path)


if __name__ == "__main__":
    main()
