#!/usr/bin/env python3
# Puts the licence and copyright lines under the opening comment of every source file and script.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Usage: tools/licence_headers.py [--check]

Without --check, adds the two lines where they are missing. With --check, only lists the files that lack them
and exits 1 if there are any. `reuse lint` judges every file of the project; this puts the lines where the
project keeps them, under the comment that says what the file is for.
"""
import pathlib
import sys

from project_files import ROOT, project_files

# The lines themselves, which reuse would otherwise take for this file's own.
# REUSE-IgnoreStart
SPDX = "SPDX-License-Identifier: MIT"
COPYRIGHT = "Copyright (c) 2026 The Tarvello developers"
# REUSE-IgnoreEnd

SLASHES = (".cpp", ".h", ".inc")
HASHES = (".py", ".sh", ".cmake")
HASH_NAMES = ("CMakeLists.txt", "run")


def comment_style(path: pathlib.Path):
    if path.suffix in SLASHES:
        return "//"
    if path.suffix in HASHES or path.name in HASH_NAMES:
        return "#"
    return None


def tracked_files():
    for name in project_files():
        if not name.startswith("fuzz/corpus/"):
            path = ROOT / name
            if path.is_file() and not path.is_symlink() and comment_style(path):
                yield path


def with_header(text: str, mark: str) -> str:
    lines = text.splitlines(keepends=True)
    at = 0
    if lines and lines[0].startswith("#!"):
        at = 1
    # The file's opening comment, which says what it is for, stays first and whole; the licence goes under it.
    while at < len(lines) and lines[at].startswith(mark) and not lines[at].startswith("#!"):
        at += 1
    header = [f"{mark} {SPDX}\n", f"{mark} {COPYRIGHT}\n"]
    return "".join(lines[:at] + header + lines[at:])


def main() -> int:
    check = "--check" in sys.argv[1:]
    missing = []
    for path in tracked_files():
        text = path.read_text(encoding="utf-8")
        # A whole line of its own: clang-format may have run the lines into the comment above them.
        if any(line.strip() == f"{comment_style(path)} {SPDX}" for line in text.splitlines()[:40]):
            continue
        missing.append(path.relative_to(ROOT))
        if not check:
            path.write_text(with_header(text, comment_style(path)), encoding="utf-8")
    if check and missing:
        for name in missing:
            print(f"licence_headers: no SPDX line in {name}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
