#!/usr/bin/env bash
# Plays the smoke game (scripts/smoke.sh) under strace and fails if the program, or anything it starts, writes to
# the file system, reaches beyond the local desktop or leaves a process running. Usage: scripts/strace-check.sh
# [build dir, default build]
#
# It plays twice:
# - as on a desktop session: a D-Bus session bus, its own XDG_RUNTIME_DIR and the dummy SDL audio driver;
# - on a bare system: a new empty HOME, no session bus, no XDG_RUNTIME_DIR and SDL's PulseAudio driver against a
#   private sound server. Left to themselves, libdbus would then autolaunch a bus that outlives the game, Qt would
#   make /tmp/runtime-$USER and libpulse would write ~/.config/pulse/cookie; the game must keep them from it.
#
# A failure is any of these, whether or not the call succeeded:
# - an open with write access, O_CREAT, O_TRUNC or O_APPEND, or creat(), except on these device nodes:
#   /dev/null (child set-up in libdbus; below it nothing can ever be made, which is how the game turns libraries
#   away), /dev/snd/* (ALSA playback), /dev/dri/* (GPU drawing), /dev/shm/* (shared memory with the X or sound
#   server); they hold no file of the user's;
# - mkdir, rename, unlink, link, symlink or truncate of anything, but for a mkdir that finds the folder already there
#   (Qt makes sure XDG_RUNTIME_DIR exists that way) and calls below /dev/null, which cannot succeed;
# - a socket of any family but AF_UNIX (so no network at all);
# - an AF_UNIX connect to anything but the X display, the D-Bus session or system bus, glibc's name-service cache
#   (user lookups), a server in the run's XDG_RUNTIME_DIR (the accessibility bus, PulseAudio, PipeWire) or the
#   private sound server;
# - starting another program;
# - any process of the game's still running once the game has ended.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
out=$build/smoke
mkdir -p "$out"

tmp=$(mktemp -d)
pulse_pid=""
cleanup() {
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Runs the command it is given (strace, then the game) as a child subreaper: whatever the game leaves running is
# handed to it when the game ends, so every process it holds then, besides strace, was left behind. Lists those in
# the report file, ends them (strace, which follows them, would otherwise wait for them) and exits non-zero.
cat > "$tmp/reaper.py" <<'PY'
import ctypes, os, signal, subprocess, sys, time
PR_SET_CHILD_SUBREAPER = 36
if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
    sys.exit("reaper: cannot become a subreaper")
report, command = sys.argv[1], sys.argv[2:]


def children(pid):
    out = []
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                out += [int(c) for c in f.read().split()]
    except OSError:
        pass
    return out


def running(pid):
    try:
        with open("/proc/%d/stat" % pid) as st:
            return st.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


tracer = subprocess.Popen(command)
game = None
while tracer.poll() is None:
    if game is None:
        game = next(iter(children(tracer.pid)), None)
    elif not running(game):
        break
    time.sleep(0.05)
time.sleep(0.2)  # a process the game started on its way out has had time to be handed over
left = []
for pid in children(os.getpid()):
    if pid == tracer.pid or not running(pid):
        continue
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as c:
            left.append("%d %s" % (pid, c.read().replace(b"\0", b" ").decode(errors="replace").strip()))
        os.kill(pid, signal.SIGKILL)
    except OSError:
        pass
status = tracer.wait()
while True:
    try:
        os.waitpid(-1, 0)
    except ChildProcessError:
        break
with open(report, "w") as f:
    f.write("".join(line + "\n" for line in left))
sys.exit(status if not left else 1)
PY

calls=openat,open,creat,socket,connect,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,link,linkat
calls+=,symlink,symlinkat,truncate,execve

# name, then the folders whose sockets the game may reach besides the desktop's own; the environment is the caller's.
play_traced() {
  local name=$1
  shift
  local trace=$out/strace-$name.log leftovers=$out/leftovers-$name.txt
  rm -f "$trace" "$leftovers"
  echo "strace-check: playing $name" >&2
  TARVELLO_SMOKE_WRAPPER="python3 $tmp/reaper.py $leftovers strace -f -qq -e signal=none -e trace=$calls -o $trace" \
    bash scripts/smoke.sh "$build"
  python3 - "$trace" "$build/stage" "$leftovers" "$@" <<'PY'
import re
import sys

trace_path, stage, leftovers_path = sys.argv[1:4]
socket_folders = sys.argv[4:]
program = stage + "/tarvello"
allowed_devices = ("/dev/null", "/dev/snd/", "/dev/dri/", "/dev/shm/")
allowed_sockets = [
    re.compile(r"^@?/tmp/\.X11-unix/X\d+$"),                  # the X display
    re.compile(r"^@?/tmp/dbus-[A-Za-z0-9]+$"),                 # a session bus as dbus-run-session makes it
    re.compile(r"^(/var)?/run/dbus/system_bus_socket$"),       # the system bus
    re.compile(r"^(/var)?/run/nscd/socket$"),                  # glibc's name-service cache
] + [re.compile("^@?" + re.escape(folder) + "/") for folder in socket_folders]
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
        elif path.startswith("/dev/null/"):
            continue  # nothing can be made below a device node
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

try:
    with open(leftovers_path) as f:
        problems += ["left running after the game ended: " + line.strip() for line in f if line.strip()]
except FileNotFoundError:
    problems.append("the run did not report which processes were left behind (" + leftovers_path + ")")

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
print("strace-check: passed; no file written, no socket beyond the desktop, nothing left running", file=sys.stderr)
PY
}

failed=0

# As on a desktop session.
runtime=$tmp/runtime
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash -c "$(declare -f play_traced); $(declare -p build out tmp calls); \
  play_traced desktop '$runtime'" || failed=1

# On a bare system, with a private PulseAudio of its own.
pulse=$tmp/pulse
mkdir -m 700 "$pulse" "$pulse/home"
XDG_RUNTIME_DIR=$pulse HOME=$pulse/home pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit=no \
  --load=module-null-sink --load="module-native-protocol-unix socket=$pulse/native" >"$tmp/pulse.log" 2>&1 &
pulse_pid=$!
for _ in $(seq 100); do [ -S "$pulse/native" ] && break; sleep 0.1; done
if [ ! -S "$pulse/native" ]; then
  echo "strace-check: the private PulseAudio did not start" >&2
  cat "$tmp/pulse.log" >&2
  exit 1
fi
home=$tmp/home
mkdir "$home"
env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME HOME="$home" PULSE_SERVER="unix:$pulse/native" \
  TARVELLO_SMOKE_AUDIODRIVER=pulseaudio bash -c "$(declare -f play_traced); $(declare -p build out tmp calls); \
  play_traced bare '$pulse'" || failed=1
if [ -n "$(ls -A "$home")" ]; then
  echo "strace-check: the bare run left files in its new home:" >&2
  find "$home" -mindepth 1 >&2
  failed=1
fi
exit "$failed"
