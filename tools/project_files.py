#!/usr/bin/env python3
# Lists the project's own files: git's tracked files in a checkout, or, in an unpacked source tarball without .git,
# the files on disk less the build output named below, so every check sees the same set either way.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Usage: tools/project_files.py [--copy-to FOLDER | --tar-to FILE.tar.xz --prefix NAME --mtime SECONDS
                                  [--leave-out FOLDER]...]

Prints one path a line, relative to the project's root. With --copy-to, copies those files (symbolic links as
links, times new) into FOLDER instead, which must be empty or missing: a clean source tree to lint or package.
With --tar-to, writes them as an xz tarball under the folder NAME, every entry dated SECONDS (since 1970) and owned
by root, less the folders given to --leave-out: an upstream tarball. Either way a file's mode is 0755 when it is
executable (as git records it in a checkout, by its owner's x bit on disk otherwise) and 0644 when it is not, and
a folder's is 0755, whatever the checkout's own modes or the umask, so the same files always give the same bytes.
"""
import argparse
import io
import os
import pathlib
import shutil
import stat
import subprocess
import sys
import tarfile

ROOT = pathlib.Path(__file__).resolve().parent.parent

# What builds leave in a tree, which no list of the project may carry: the build folders and packages at the top
# (build/, build-play/, build-package/, ..., dist/, out/, and debhelper's obj-<triplet>/), quilt's state, Python's
# caches and editors' swap files anywhere, debhelper's work in debian/, and git's own .git. A source package need
# carry no .gitignore (dpkg-source leaves it out of what it packs), so the list is this one, not git's; .gitignore
# names the build folders for git's sake.
_TOP_FOLDERS_BUILT = ("build", "dist", "out", ".pc")
_TOP_FOLDER_PREFIXES_BUILT = ("build-", "obj-")
_FOLDERS_BUILT = ("__pycache__",)
_DEBIAN_BUILT = (".debhelper", "tmp", "files", "debhelper-build-stamp")
_DEBIAN_SUFFIXES_BUILT = (".substvars", ".debhelper", ".debhelper.log")


def _from_git():
    if not (ROOT / ".git").exists() or shutil.which("git") is None:
        return None
    done = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, capture_output=True)
    if done.returncode != 0:
        return None
    # A file deleted in the working tree but not yet in the index is not part of what would be committed.
    return sorted(n for n in done.stdout.decode().split("\0") if n and os.path.lexists(ROOT / n))


def _binary_packages():
    """The binary packages debian/control names: debhelper builds each in debian/<name>/."""
    try:
        lines = (ROOT / "debian" / "control").read_text(encoding="utf-8").splitlines()
    except FileNotFoundError:
        return ()
    return tuple(line.split(":", 1)[1].strip() for line in lines if line.startswith("Package:"))


def _built(relative: pathlib.PurePosixPath, is_folder: bool) -> bool:
    parts = relative.parts
    if parts[-1] == ".git":  # a folder in a clone, a file in a worktree of one
        return True
    if is_folder and parts[-1] in _FOLDERS_BUILT:
        return True
    if not is_folder and parts[-1].endswith(".swp"):
        return True
    if len(parts) == 1 and is_folder:
        return parts[0] in _TOP_FOLDERS_BUILT or parts[0].startswith(_TOP_FOLDER_PREFIXES_BUILT)
    if len(parts) == 2 and parts[0] == "debian":
        name = parts[1]
        return (name in _DEBIAN_BUILT or name.endswith(_DEBIAN_SUFFIXES_BUILT)
                or (is_folder and name in _binary_packages()))
    return False


def _from_disk():
    found = []
    for folder, subfolders, files in os.walk(ROOT):
        here = pathlib.PurePosixPath(os.path.relpath(folder, ROOT))
        keep = []
        for name in subfolders:
            relative = here / name if str(here) != "." else pathlib.PurePosixPath(name)
            if _built(relative, True):
                continue
            if os.path.islink(os.path.join(folder, name)):
                found.append(str(relative))  # a link to a folder is a file of its own, as git keeps it
            else:
                keep.append(name)
        subfolders[:] = keep
        for name in files:
            relative = here / name if str(here) != "." else pathlib.PurePosixPath(name)
            if not _built(relative, False):
                found.append(str(relative))
    return sorted(found)


def project_files():
    """The project's files as paths relative to its root, sorted."""
    listed = _from_git()
    return listed if listed is not None else _from_disk()


def _recorded_executables():
    """The files git records as executable, or None outside a checkout."""
    if not (ROOT / ".git").exists() or shutil.which("git") is None:
        return None
    done = subprocess.run(["git", "ls-files", "-s", "-z"], cwd=ROOT, capture_output=True)
    if done.returncode != 0:
        return None
    executables = set()
    for entry in done.stdout.decode().split("\0"):
        if entry:
            info, name = entry.split("\t", 1)
            if info.split()[0] == "100755":
                executables.add(name)
    return executables


def _modes(names):
    """name -> the mode its copy gets: 0755 or 0644 (None for a symbolic link)."""
    recorded = _recorded_executables()
    modes = {}
    for name in names:
        path = ROOT / name
        if path.is_symlink():
            modes[name] = None
        elif recorded is not None and name in recorded:
            modes[name] = 0o755
        elif recorded is None and path.stat().st_mode & stat.S_IXUSR:
            modes[name] = 0o755
        else:
            modes[name] = 0o644
    return modes


def copy_to(target: pathlib.Path):
    target.mkdir(parents=True, exist_ok=True)
    if any(target.iterdir()):
        raise SystemExit(f"project_files: {target} is not empty")
    os.chmod(target, 0o755)
    for name, mode in _modes(project_files()).items():
        source, copy = ROOT / name, target / name
        for folder in reversed(pathlib.PurePosixPath(name).parents[:-1]):
            if not (target / folder).is_dir():
                (target / folder).mkdir()
                os.chmod(target / folder, 0o755)
        if mode is None:
            os.symlink(os.readlink(source), copy)
        else:
            shutil.copyfile(source, copy)  # the contents; the time is the copy's own, as in a new checkout
            os.chmod(copy, mode)


def tar_to(target: pathlib.Path, prefix: str, mtime: int, leave_out):
    names = [n for n in project_files() if not any(n == f or n.startswith(f + "/") for f in leave_out)]
    modes = _modes(names)
    folders = {str(p) for n in names for p in pathlib.PurePosixPath(n).parents[:-1]}

    def entry(name, kind, mode):
        info = tarfile.TarInfo(f"{prefix}/{name}" if name else prefix)
        info.type, info.mode, info.mtime = kind, mode, mtime
        info.uid = info.gid = 0
        info.uname = info.gname = "root"
        return info

    # The whole archive in memory first: it is small, and a failed run leaves no half-written file behind.
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w:xz", format=tarfile.GNU_FORMAT, preset=6) as archive:
        archive.addfile(entry("", tarfile.DIRTYPE, 0o755))
        for name in sorted(folders | set(names)):
            if name in folders:
                archive.addfile(entry(name, tarfile.DIRTYPE, 0o755))
            elif modes[name] is None:
                info = entry(name, tarfile.SYMTYPE, 0o777)
                info.linkname = os.readlink(ROOT / name)
                archive.addfile(info)
            else:
                data = (ROOT / name).read_bytes()
                info = entry(name, tarfile.REGTYPE, modes[name])
                info.size = len(data)
                archive.addfile(info, io.BytesIO(data))
    target.write_bytes(buffer.getvalue())


def main() -> int:
    parser = argparse.ArgumentParser(usage=__doc__.split("\n\n")[0].removeprefix("Usage: "))
    parser.add_argument("--copy-to", type=pathlib.Path)
    parser.add_argument("--tar-to", type=pathlib.Path)
    parser.add_argument("--prefix")
    parser.add_argument("--mtime", type=int)
    parser.add_argument("--leave-out", action="append", default=[])
    arguments = parser.parse_args()
    if arguments.copy_to and not (arguments.tar_to or arguments.prefix or arguments.mtime is not None):
        copy_to(arguments.copy_to)
    elif arguments.tar_to and arguments.prefix and arguments.mtime is not None and not arguments.copy_to:
        leave_out = [f.strip("/") for f in arguments.leave_out]
        tar_to(arguments.tar_to, arguments.prefix.strip("/"), arguments.mtime, leave_out)
    elif len(sys.argv) == 1:
        for name in project_files():
            print(name)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
