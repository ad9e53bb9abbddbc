#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Builds data/puzzle.tarvello from tools/puzzles.txt: one "ANSWER","Category" record a line, CR LF line ends.

Usage: tools/make_library.py [source] [output]
It refuses to write a library that the game could not read whole or that would hold an unplayable puzzle;
the board layout is checked by the content tests, which use the real window and font.
"""
import collections
import pathlib
import re
import sys

LIBRARY_SIZE = 602
ANSWER_CHARS = re.compile(r"[A-Z0-9 '&.,!?]+")


def read_source(path):
    puzzles = []
    category = None
    for number, raw in enumerate(path.read_text(encoding="ascii").splitlines(), start=1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            category = line[1:-1]
            continue
        if category is None:
            sys.exit(f"{path}:{number}: answer before the first [Category] line")
        puzzles.append((number, line, category))
    return puzzles


def problems(puzzles):
    seen = {}
    for number, answer, category in puzzles:
        if not ANSWER_CHARS.fullmatch(answer):
            yield f"line {number}: {answer!r} holds a character the board should not show"
        if "  " in answer or answer != answer.strip():
            yield f"line {number}: {answer!r} has a doubled or outer blank"
        if '"' in category:
            yield f"line {number}: category {category!r} holds a double quote"
        if answer in seen:
            yield f"line {number}: {answer!r} is already on line {seen[answer]}"
        seen[answer] = number
    if len(puzzles) != LIBRARY_SIZE:
        yield f"{len(puzzles)} answers, the game reads exactly {LIBRARY_SIZE}"


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    source = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "tools" / "puzzles.txt"
    output = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else root / "data" / "puzzle.tarvello"
    puzzles = read_source(source)
    found = list(problems(puzzles))
    counts = collections.Counter(category for _, _, category in puzzles)
    for category, count in counts.most_common():
        print(f"{count:4d}  {category}")
    if found:
        sys.exit("\n".join(found))
    with open(output, "wb") as f:
        for _, answer, category in puzzles:
            f.write(f'"{answer}","{category}"\r\n'.encode("ascii"))
    print(f"wrote {len(puzzles)} puzzles to {output}")


if __name__ == "__main__":
    main()
