#!/usr/bin/env bash
# Plays the smoke game (scripts/smoke.sh) under strace and fails if the program, or anything it starts, writes to
# the file system or reaches beyond the local desktop. Usage: scripts/strace-check.sh [build dir, default build]
#
# A failure is any of these, whether or not the call succeeded:
# - an open with write access, O_CREAT, O_TRUNC or O_APPEND, or creat(), except on these device nodes:
#   /dev/null (child set-up in libdbus), /dev/snd/* (ALSA playback), /dev/dri/* (GPU drawing), /dev/shm/* (shared
#   memory with the X or sound server); they hold no file of the user's;
# - mkdir, rename, unlink, link, symlink or truncate of anything, but for a mkdir that finds the folder already there
#   (Qt makes sure XDG_RUNTIME_DIR exists that way);
# - a socket of any family but AF_UNIX (so no network at all);
# - an AF_UNIX connect to anything but the X display, the D-Bus session or system bus, glibc's name-service cache
#   (user lookups) or a server in our own XDG_RUNTIME_DIR (the accessibility bus, PulseAudio, PipeWire);
# - starting another program.
# The run has a D-Bus session bus and its own XDG_RUNTIME_DIR, as a desktop session has: without them Qt would
# create /tmp/runtime-$USER and libdbus would try to start a bus of its own, which are not the game's doing.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
out=$build/smoke
mkdir -p "$out"
trace=$out/strace.log
rm -f "$trace"

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime

calls=openat,open,creat,socket,connect,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,link,linkat
calls+=,symlink,symlinkat,truncate,execve
export TARVELLO_SMOKE_WRAPPER="strace -f -qq -e signal=none -e trace=$calls -o $trace"
dbus-run-session -- bash scripts/smoke.sh "$build"

python3 - "$trace" "$build/stage" "$runtime" <<'PY'
import re
import sys

trace_path, stage, runtime = sys.argv[1:4]
program = stage + "/tarvello"
allowed_devices = ("/dev/null", "/dev/snd/", "/dev/dri/", "/dev/shm/")
allowed_sockets = [
    re.compile(r"^@?/tmp/\.X11-unix/X\d+$"),                  # the X display
    re.compile(r"^@?/tmp/dbus-[A-Za-z0-9]+$"),                 # a session bus as dbus-run-session makes it
    re.compile(r"^(/var)?/run/dbus/system_bus_socket$"),       # the system bus
    re.compile(r"^(/var)?/run/nscd/socket$"),                  # glibc's name-service cache
    re.compile("^@?" + re.escape(runtime) + "/"),              # at-spi, pulse, pipewire in our runtime folder
]
write_flags = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND")
line_re = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(.*)$")

unfinished_re = re.compile(r"^(\d+)\s+(.*) <unfinished \.\.\.>$")
resumed_re = re.compile(r"^(\d+)\s+<\.\.\. \w+ resumed>(.*)$")


def calls(f):
    """Whole calls, with those that another thread interrupted put back together."""
    pending = {}
    for raw in f:
        raw = raw.rstrip("\n")
        m = unfinished_re.match(raw)
        if m:
            pending[m.group(1)] = m.group(2)
            continue
        m = resumed_re.match(raw)
        if m and m.group(1) in pending:
            raw = m.group(1) + "  " + pending.pop(m.group(1)) + m.group(2)
        yield raw
    for pid, start in pending.items():  # the process ended inside the call
        yield pid + "  " + start + ") = ?"


problems, opened_library, connected_display = [], False, False
with open(trace_path, errors="replace") as f:
    for raw in calls(f):
        m = line_re.match(raw.strip())
        if not m:
            continue
        _, call, args, result = m.groups()
        paths = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
        path = paths[0] if paths else ""
        if call in ("open", "openat"):
            if path == stage + "/puzzle.tarvello":
                opened_library = True
            if write_flags.search(args) and not path.startswith(allowed_devices):
                problems.append("opened for writing: " + raw.strip())
        elif call.startswith("mkdir") and result.startswith("-1 EEXIST"):
            continue  # making sure a folder exists changes nothing when it does
        elif call == "creat" or call.startswith(("mkdir", "rename", "unlink", "link", "symlink", "truncate")):
            problems.append("changed the file system: " + raw.strip())
        elif call == "socket":
            if not args.startswith("AF_UNIX"):
                problems.append("opened a socket that is not local: " + raw.strip())
        elif call == "connect":
            sm = re.search(r'sun_path=(@?)"((?:[^"\\]|\\.)*)"', args)
            if not sm:
                problems.append("connected somewhere other than a local socket: " + raw.strip())
                continue
            where = sm.group(1) + sm.group(2)
            if re.match(r"^@?/tmp/\.X11-unix/X\d+$", where):
                connected_display = True
            if not any(p.match(where) for p in allowed_sockets):
                problems.append("connected to a local socket it has no business with: " + raw.strip())
        elif call == "execve":
            if path != program:
                problems.append("started another program: " + raw.strip())

# An empty or foreign trace would pass every rule above, so the game's own start-up must be in it.
if not opened_library:
    problems.append("the trace does not show the game opening " + stage + "/puzzle.tarvello")
if not connected_display:
    problems.append("the trace does not show the game connecting to the X display")
if problems:
    print("strace-check: failed (trace in %s):" % trace_path, file=sys.stderr)
    for p in problems:
        print("  " + p, file=sys.stderr)
    sys.exit(1)
print("strace-check: passed; no file written, no socket beyond the desktop", file=sys.stderr)
PY
