#!/usr/bin/env python3
# Holds every file of the project to one rule: a file that starts with "#!" is executable, so README's commands
# run as written (scripts/package.sh, not bash scripts/package.sh), and a file that does not is not executable.
# In a git checkout the modes are those git records, which a clone or `git archive` hands on; in an unpacked
# source tarball, those on disk.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
import os
import pathlib
import shutil
import stat
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import project_files  # noqa: E402


def recorded_modes():
    """name -> executable, as git records it, or None outside a checkout."""
    root = project_files.ROOT
    if not (root / ".git").exists() or shutil.which("git") is None:
        return None
    out = subprocess.run(["git", "ls-files", "-s", "-z"], cwd=root, check=True, capture_output=True).stdout
    modes = {}
    for entry in out.decode().split("\0"):
        if entry:
            info, name = entry.split("\t", 1)
            modes[name] = info.split()[0] == "100755"
    return modes


def main() -> int:
    root = project_files.ROOT
    recorded = recorded_modes()
    where = "as git records it" if recorded is not None else "on disk"
    problems = []
    files = project_files.project_files()
    for name in files:
        path = root / name
        if path.is_symlink() or not path.is_file():
            continue
        with open(path, "rb") as f:
            script = f.read(2) == b"#!"
        if recorded is not None and name in recorded:
            executable = recorded[name]
        else:
            executable = bool(path.stat().st_mode & stat.S_IXUSR)
        if script and not executable:
            problems.append(f"{name} starts with #! but is not executable {where}")
        elif executable and not script:
            problems.append(f"{name} is executable {where} but starts with no #!")
    for problem in problems:
        print("script_modes: " + problem, file=sys.stderr)
    if not problems:
        print(f"script_modes: {len(files)} files, every script executable and nothing else, {where}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
