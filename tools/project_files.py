#!/usr/bin/env python3
# Lists the project's own files: git's tracked files in a checkout, or, in an unpacked source tarball without .git,
# the files on disk less what .gitignore names (the build folders), so every check sees the same set either way.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Usage: tools/project_files.py [--copy-to FOLDER]

Prints one path a line, relative to the project's root. With --copy-to, copies those files (modes kept, symbolic
links as links, times new) into FOLDER instead, which must be empty or missing: a clean source tree to lint or package.
"""
import fnmatch
import os
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def _from_git():
    if not (ROOT / ".git").exists() or shutil.which("git") is None:
        return None
    done = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, capture_output=True)
    if done.returncode != 0:
        return None
    # A file deleted in the working tree but not yet in the index is not part of what would be committed.
    return sorted(n for n in done.stdout.decode().split("\0") if n and os.path.lexists(ROOT / n))


def _ignore_patterns():
    """.gitignore at the root, as far as the project uses it: globs, a leading / anchors, a trailing / is a folder."""
    patterns = []
    try:
        lines = (ROOT / ".gitignore").read_text(encoding="utf-8").splitlines()
    except FileNotFoundError:
        return patterns
    for line in lines:
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("!"):
            raise SystemExit("project_files: .gitignore negations are not understood: " + line)
        anchored, folder_only = line.startswith("/"), line.endswith("/")
        patterns.append((line.strip("/"), anchored, folder_only))
    return patterns


def _ignored(relative: pathlib.PurePosixPath, is_folder: bool, patterns) -> bool:
    for glob, anchored, folder_only in patterns:
        if folder_only and not is_folder:
            continue
        if anchored or "/" in glob:
            if fnmatch.fnmatchcase(str(relative), glob):
                return True
        elif fnmatch.fnmatchcase(relative.name, glob):
            return True
    return False


def _from_disk():
    patterns = _ignore_patterns()
    found = []
    for folder, subfolders, files in os.walk(ROOT):
        here = pathlib.PurePosixPath(os.path.relpath(folder, ROOT))
        keep = []
        for name in subfolders:
            relative = here / name if str(here) != "." else pathlib.PurePosixPath(name)
            if name == ".git" or _ignored(relative, True, patterns):
                continue
            if os.path.islink(os.path.join(folder, name)):
                found.append(str(relative))  # a link to a folder is a file of its own, as git keeps it
            else:
                keep.append(name)
        subfolders[:] = keep
        for name in files:
            relative = here / name if str(here) != "." else pathlib.PurePosixPath(name)
            if not _ignored(relative, False, patterns):
                found.append(str(relative))
    return sorted(found)


def project_files():
    """The project's files as paths relative to its root, sorted."""
    listed = _from_git()
    return listed if listed is not None else _from_disk()


def copy_to(target: pathlib.Path):
    target.mkdir(parents=True, exist_ok=True)
    if any(target.iterdir()):
        raise SystemExit(f"project_files: {target} is not empty")
    for name in project_files():
        source, copy = ROOT / name, target / name
        copy.parent.mkdir(parents=True, exist_ok=True)
        if source.is_symlink():
            os.symlink(os.readlink(source), copy)
        else:
            shutil.copy(source, copy)  # contents and mode; the time is the copy's own, as in a new checkout


def main() -> int:
    if sys.argv[1:2] == ["--copy-to"] and len(sys.argv) == 3:
        copy_to(pathlib.Path(sys.argv[2]))
    elif len(sys.argv) == 1:
        for name in project_files():
            print(name)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
