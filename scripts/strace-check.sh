#!/usr/bin/env bash
# Plays the smoke game (scripts/smoke.sh) under strace and fails if the program, or anything it starts, writes to
# the file system, reaches beyond the local desktop or leaves a process running.
# Usage: scripts/strace-check.sh [build dir, default build]
#        scripts/strace-check.sh --root ROOT OUT   (the installed package in a fresh root; see below)
#
# With a build dir it plays the built game twice:
# - as on a desktop session: a D-Bus session bus, its own XDG_RUNTIME_DIR and the dummy SDL audio driver;
# - on a bare system: a new empty HOME, no session bus, no XDG_RUNTIME_DIR and SDL's PulseAudio driver against a
#   private sound server. Left to themselves, libdbus would then autolaunch a bus that outlives the game, Qt would
#   make /tmp/runtime-$USER and libpulse would write ~/.config/pulse/cookie; the game must keep them from it.
# With --root it plays the game installed in ROOT, a fresh Debian root where no runtime folder exists yet, on a bare
# system as root and as a new normal user (made in ROOT if missing), and fails unless /tmp, /var/tmp and both homes
# in ROOT hold afterwards exactly what they held before. ROOT must have strace installed and /proc, /dev and
# /tmp/.X11-unix mounted (scripts/fresh-install.sh runs it so); traces and screenshots land in OUT/smoke, the
# picture after New Game of each run in OUT/new-game-bare-USER.png.
#
# A failure is any of these, whether or not the call succeeded:
# - an open with write access, O_CREAT, O_TRUNC or O_APPEND, or creat(), except on these device nodes:
#   /dev/null (child set-up in libdbus; below it nothing can ever be made, which is how the game turns libraries
#   away), /dev/zero and /dev/full (libpulse's cookie on a bare system, which it opens for reading and writing and
#   reads in full; /dev/full where /dev/zero is not readable by the user),
#   /dev/snd/* (ALSA playback), /dev/dri/* (GPU drawing), /dev/shm/* (shared memory with the X or sound server);
#   they hold no file of the user's;
# - mkdir, rename, unlink, link, symlink or truncate of anything, but for a mkdir that finds the folder already there
#   (Qt makes sure XDG_RUNTIME_DIR exists that way) and calls below /dev/null, which cannot succeed (Qt's runtime
#   folder while the game starts Qt, see ui/process_setup.h);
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

if [ "${1:-}" = --root ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --root ROOT OUT" >&2; exit 2; }
  root=$(realpath "$2")
  build=$(realpath -m "$3")
  [ -x "$root/usr/games/tarvello" ] || { echo "strace-check: no game installed in $root" >&2; exit 1; }
  [ -x "$root/usr/bin/strace" ] || { echo "strace-check: strace is not installed in $root" >&2; exit 1; }
  [ -e "$root/proc/self/exe" ] || { echo "strace-check: $root has no /proc mounted" >&2; exit 1; }
else
  root=""
  build=$(realpath "${1:-build}")
fi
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

# What the trace must show and must not: the program's folder and the program file as traced (inside the root
# where there is one), the command that was started, the folders whose sockets the game may reach besides the
# desktop's own, and the file listing which processes were left running.
cat > "$tmp/check.py" <<'PY'
import re
import sys

trace_path, stage, launched, leftovers_path = sys.argv[1:5]
socket_folders = sys.argv[5:]
programs = (stage + "/tarvello", launched)
allowed_devices = ("/dev/null", "/dev/zero", "/dev/full", "/dev/snd/", "/dev/dri/", "/dev/shm/")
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


problems, opened_library, connected_display, refused_runtime = [], False, False, []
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
            if call.startswith("mkdir") and "/runtime-" in path:
                refused_runtime.append(path)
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
            if path not in programs:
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
runtime = "; Qt's runtime folder refused at " + ", ".join(sorted(set(refused_runtime))) if refused_runtime else ""
print("strace-check: passed; no file written, no socket beyond the desktop, nothing left running" + runtime,
      file=sys.stderr)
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
  python3 "$tmp/check.py" "$trace" "$build/stage" "$build/stage/tarvello" "$leftovers" "$@"
}

# The installed game in the root, as USER with HOME, strace running inside the root beside it.
# Usage: play_in_root NAME USER HOME SOUND_SOCKET_FOLDER
play_in_root() {
  local name=$1 user=$2 home=$3 sound=$4
  local trace=$out/strace-$name.log leftovers=$out/leftovers-$name.txt inside_trace=/run/tarvello-check/strace-$name.log
  rm -f "$trace" "$leftovers" "$root$inside_trace"
  # smoke.sh sets DISPLAY and SDL_AUDIODRIVER only once its Xvfb runs, so the command reads them when it starts.
  cat >"$tmp/start-$name.sh" <<START
exec chroot --userspec="$user:$user" "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
  HOME="$home" LANG=C.UTF-8 DISPLAY="\$DISPLAY" SDL_AUDIODRIVER="\$SDL_AUDIODRIVER" PULSE_SERVER="unix:$sound/native" \
  strace -f -qq -e signal=none -e trace=$calls -o "$inside_trace" /usr/games/tarvello
START
  echo "strace-check: playing $name in $root" >&2
  TARVELLO_SMOKE_WRAPPER="python3 $tmp/reaper.py $leftovers" TARVELLO_SMOKE_START="bash $tmp/start-$name.sh" \
    TARVELLO_SMOKE_PROGRAM="$root/usr/lib/games/tarvello/tarvello" TARVELLO_SMOKE_AUDIODRIVER=pulseaudio \
    bash scripts/smoke.sh "$build"
  mv "$root$inside_trace" "$trace"
  cp "$out/new-game.png" "$build/new-game-$name.png"  # smoke.sh clears its folder when it starts
  python3 "$tmp/check.py" "$trace" /usr/lib/games/tarvello /usr/games/tarvello "$leftovers" "$sound"
}

failed=0

if [ -n "$root" ]; then
  # A private PulseAudio with its socket inside the root, open to the root's normal user too.
  sound=/run/tarvello-sound
  mkdir -p "$tmp/pulse/home" "$root$sound" "$root/run/tarvello-check"
  chmod 755 "$root$sound"
  chmod 1777 "$root/run/tarvello-check"
  XDG_RUNTIME_DIR=$tmp/pulse HOME=$tmp/pulse/home pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --disallow-exit=no --load=module-null-sink \
    --load="module-native-protocol-unix socket=$root$sound/native auth-anonymous=1" >"$tmp/pulse.log" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 100); do [ -S "$root$sound/native" ] && break; sleep 0.1; done
  [ -S "$root$sound/native" ] || { echo "strace-check: the private PulseAudio did not start" >&2; cat "$tmp/pulse.log" >&2; exit 1; }
  chroot "$root" id player >/dev/null 2>&1 || chroot "$root" useradd --create-home --shell /bin/sh player
  # What a run may have left: everything under the folders anyone may write to and the two homes.
  # The X sockets' folder is this machine's own, mounted in.
  listing() { (cd "$root" && find tmp var/tmp root home -path tmp/.X11-unix -prune -o -print 2>/dev/null | sort); }
  for who in root:/root player:/home/player; do
    user=${who%%:*} home=${who#*:}
    # Qt would make /tmp/runtime-<user> here, so the check proves something only where none exists yet.
    if [ -e "$root/tmp/runtime-$user" ]; then
      echo "strace-check: $root/tmp/runtime-$user exists already; the root is not fresh" >&2
      failed=1
      continue
    fi
    before=$(listing)
    play_in_root "bare-$user" "$user" "$home" "$sound" || failed=1
    after=$(listing)
    if [ "$before" != "$after" ]; then
      echo "strace-check: the run as $user changed what $root holds:" >&2
      diff <(echo "$before") <(echo "$after") >&2 || true
      failed=1
    else
      echo "strace-check: as $user, /tmp, /var/tmp and the homes in the root hold what they held before" >&2
    fi
  done
  exit "$failed"
fi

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
# Nothing of the game's own making is printed: no library complains of a folder it may not have. (The smoke run
# ends the game by cutting its display connection, which Qt reports as it goes.)
if grep -v '^The X11 connection broke' "$build/smoke/program.log" >"$tmp/printed"; then
  echo "strace-check: the bare run printed:" >&2
  cat "$tmp/printed" >&2
  failed=1
fi
if [ -n "$(ls -A "$home")" ]; then
  echo "strace-check: the bare run left files in its new home:" >&2
  find "$home" -mindepth 1 >&2
  failed=1
fi
exit "$failed"
