#!/usr/bin/env python3
# Writes game/unicode_letters.inc, the table of Unicode letters that the board hides.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Writes game/unicode_letters.inc: the ranges of Unicode letters (general category L*), for the board's mask."""
import sys
import unicodedata
from pathlib import Path


def letter_ranges():
    ranges, start = [], None
    for code in range(0x110000):
        letter = unicodedata.category(chr(code)).startswith("L")
        if letter and start is None:
            start = code
        elif not letter and start is not None:
            ranges.append((start, code - 1))
            start = None
    return ranges


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "game" / "unicode_letters.inc"
    ranges = letter_ranges()
    # The generated file's own licence lines, which reuse would otherwise take for this file's.
    # REUSE-IgnoreStart
    lines = [
        "// Unicode %s letters (general categories Lu, Ll, Lt, Lm, Lo) as first and last code point, in order." % unicodedata.unidata_version,
        "// Written by tools/make_letter_table.py; regenerate rather than edit.",
        "// SPDX-License-Identifier: MIT",
        "// Copyright (c) 2026 The Tarvello developers",
    ]
    # REUSE-IgnoreEnd
    for i in range(0, len(ranges), 4):
        lines.append(" ".join("{0x%05X, 0x%05X}," % r for r in ranges[i:i + 4]))
    out.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
