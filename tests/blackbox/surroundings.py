#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Starts the real program in surroundings that could end it or make it leave traces, on a display of its own.

Usage: surroundings.py STAGE_DIR GROUP, run under tests/blackbox/on_private_display.sh, where GROUP is
  signals       a standard error nobody reads (SIGPIPE) and a file-size limit under libpulse's 64 MiB (SIGXFSZ)
  scale         QT_SCALE_FACTOR of -1, 0, nan, inf and 1e9
  runtime       XDG_RUNTIME_DIR of mode 0755, not the user's, a link to a folder, and one that does not exist
  no-sound      no sound server and no sound card
  bare-user     a user without root on a bare system (an empty home, no runtime folder) and a sound server
Each case must show the window at its own size and keep playing through New Game; the groups check besides what
the program may not print or make.
"""
import os
import pwd
import resource
import shutil
import stat
import subprocess
import sys
import tempfile
import time

WINDOW_SIZE = "822x428"
NEW_GAME = (392, 368)
WHEEL = (456, 8, 361, 413)  # x, y, width, height
SCALE_LINE = "tarvello: QT_SCALE_FACTOR is \"%s\", not a number from 0.1 to 16; the window takes the desktop's own scale"


class Failure(Exception):
    pass


def write_library(folder, warned):
    """602 records; with `warned`, the first five are ones the game names on standard error as it loads."""
    odd = ['"","Phrase"', '"   ","Phrase"', '"1999","Year"', '"TAB\tHERE","Phrase"', '"ANSWER","Odd\x01"']
    with open(os.path.join(folder, "puzzle.tarvello"), "w") as f:
        for k in range(1, 603):
            f.write((odd[k - 1] if warned and k <= len(odd) else '"PUZZLE NUMBER %d","Category"' % k) + "\r\n")


def stage_game(stage, folder, warned=False):
    shutil.copytree(stage, folder)
    write_library(folder, warned)
    return os.path.join(folder, "tarvello")


def xdotool(*args):
    return subprocess.run(["xdotool"] + list(args), capture_output=True, text=True).stdout


def find_window(game, seconds=30, on_look=None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if on_look:
            on_look()
        found = xdotool("search", "--onlyvisible", "--name", "^Tarvello$").split()
        if found:
            return found[0]
        if game.poll() is not None:
            raise Failure("the game ended with status %s before its window showed" % game.returncode)
        time.sleep(0.1)
    raise Failure("no window within %d s" % seconds)


def geometry(window):
    for line in xdotool("getwindowgeometry", window).splitlines():
        if "Geometry:" in line:
            return line.split("Geometry:")[1].strip()
    return "?"


def picture(window, area):
    x, y, w, h = area
    return subprocess.run(["import", "-window", window, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "rgb:-"],
                          capture_output=True).stdout


def play(program, env, stderr, cwd, preexec_fn=None, user=None, on_look=None):
    """Starts the game, waits for its window, clicks New Game and waits for the wheel to be drawn, which comes after
    the new-puzzle cue has played to its end; the game must still run then. Ends it and returns the window's size.
    `on_look` is called at every look for the window, and once as it shows."""
    game = subprocess.Popen([program], env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=stderr, preexec_fn=preexec_fn, user=user)
    try:
        window = find_window(game, on_look=on_look)
        size = geometry(window)
        if on_look:
            on_look()
        blank = picture(window, WHEEL)
        xdotool("mousemove", "--window", window, str(NEW_GAME[0]), str(NEW_GAME[1]), "click", "1")
        deadline = time.monotonic() + 20
        while picture(window, WHEEL) == blank:
            if game.poll() is not None:
                raise Failure("the game ended with status %s after New Game" % game.returncode)
            if time.monotonic() > deadline:
                raise Failure("New Game drew no wheel within 20 s")
            time.sleep(0.1)
        if game.poll() is not None:
            raise Failure("the game ended with status %s as it drew the wheel" % game.returncode)
        return size
    finally:
        if game.poll() is None:
            game.kill()
        game.wait()


def base_env(tmp, **extra):
    env = dict(os.environ)
    for name in ("QT_SCALE_FACTOR", "QT_QPA_PLATFORM", "PULSE_SERVER", "XDG_RUNTIME_DIR"):
        env.pop(name, None)
    env.update(HOME=os.path.join(tmp, "home"), TMPDIR=os.path.join(tmp, "tmp"), SDL_AUDIODRIVER="dummy")
    os.makedirs(env["HOME"], exist_ok=True)
    os.makedirs(env["TMPDIR"], exist_ok=True)
    env.update(extra)
    return {k: v for k, v in env.items() if v is not None}


class PrivatePulse:
    """A PulseAudio of its own with a null sink, its socket open to every user (the cookie case runs as another)."""

    def __init__(self, tmp):
        self.folder = os.path.join(tmp, "pulse")
        os.makedirs(os.path.join(self.folder, "run"), mode=0o700)
        os.chmod(self.folder, 0o711)
        self.socket = os.path.join(self.folder, "native")
        env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(self.folder, "run"), HOME=self.folder)
        self.server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "--load=module-null-sink sink_name=ear",
             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + self.socket],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.folder, "log"), "w"))
        self.address = "unix:" + self.socket
        for _ in range(200):
            if os.path.exists(self.socket) and self.pactl("info") is not None:
                os.chmod(self.socket, 0o777)
                return
            time.sleep(0.05)
        raise Failure("PulseAudio did not start")

    def pactl(self, *args):
        done = subprocess.run(["pactl"] + list(args), env=dict(os.environ, PULSE_SERVER=self.address),
                              capture_output=True, text=True)
        return done.stdout if done.returncode == 0 else None

    def stop(self):
        self.server.kill()
        self.server.wait()


def signals(stage, tmp):
    # A standard error nobody reads: the pipe's reading end is gone before the game writes its five warnings.
    program = stage_game(stage, os.path.join(tmp, "warned"), warned=True)
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        size = play(program, base_env(tmp), write_end, tmp)
    finally:
        os.close(write_end)
    print("ok: with a standard error nobody reads, the window showed (%s) and New Game played" % size)

    # A file-size limit of 32 MiB: libpulse sizes its shared memory at 64 MiB as the start-up cue opens the device.
    pulse = PrivatePulse(tmp)
    try:
        program = stage_game(stage, os.path.join(tmp, "limited"))

        def limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (32 << 20, 32 << 20))

        env = base_env(tmp, SDL_AUDIODRIVER="pulseaudio", PULSE_SERVER=pulse.address)
        streams = []
        # The start-up cue plays through the server as the window comes up, and its stream stays a while after.
        on_look = lambda: streams.append(pulse.pactl("list", "short", "sink-inputs") or "")
        with open(os.path.join(tmp, "limited.err"), "w") as err:
            play(program, env, err, tmp, preexec_fn=limit, on_look=on_look)
        if not any(s.strip() for s in streams):
            raise Failure("under the file-size limit the game played nothing through the sound server")
        print("ok: under a 32 MiB file-size limit the game played through the sound server and on through New Game")
    finally:
        pulse.stop()


def scale(stage, tmp):
    program = stage_game(stage, os.path.join(tmp, "game"))
    failures = []
    for factor in ("-1", "0", "nan", "inf", "1e9"):
        err_path = os.path.join(tmp, "scale.err")
        with open(err_path, "w") as err:
            size = play(program, base_env(tmp, QT_SCALE_FACTOR=factor), err, tmp)
        lines = open(err_path).read().splitlines()
        if size != WINDOW_SIZE:
            failures.append("QT_SCALE_FACTOR=%s: a window of %s, not %s" % (factor, size, WINDOW_SIZE))
        elif lines != [SCALE_LINE % factor]:
            failures.append("QT_SCALE_FACTOR=%s: standard error held %r" % (factor, lines))
        else:
            print("ok: QT_SCALE_FACTOR=%s: one line, and the window at %s" % (factor, size))
    if failures:
        raise Failure("; ".join(failures))


def runtime(stage, tmp):
    program = stage_game(stage, os.path.join(tmp, "game"))
    good = os.path.join(tmp, "good")
    os.mkdir(good, 0o700)
    cases = [("mode 0755", os.path.join(tmp, "open"), 0o755), ("a link to a folder of mode 0700", None, None),
             ("one that does not exist", os.path.join(tmp, "missing"), None)]
    # Another user's: as root a folder given away; otherwise the root folder, which is root's.
    if os.geteuid() == 0:
        others = os.path.join(tmp, "others")
        os.mkdir(others, 0o700)
        os.chown(others, 65534, 65534)
        cases.append(("another user's", others, 0o700))
    else:
        cases.append(("another user's", "/", None))
    failures = []
    for name, folder, mode in cases:
        if folder is None:
            folder = os.path.join(tmp, "link")
            os.symlink(good, folder)
        elif mode is not None:
            os.makedirs(folder, exist_ok=True)
            os.chmod(folder, mode)
        before = sorted(os.listdir(folder)) if os.path.isdir(folder) else None
        env = base_env(tmp, XDG_RUNTIME_DIR=folder)
        err_path = os.path.join(tmp, "runtime.err")
        with open(err_path, "w") as err:
            play(program, env, err, tmp)
        printed = open(err_path).read()
        made = os.listdir(env["TMPDIR"])
        after = sorted(os.listdir(folder)) if os.path.isdir(folder) else None
        if made:
            failures.append("XDG_RUNTIME_DIR %s: the game made %s in its TMPDIR" % (name, made))
        elif after != before:
            failures.append("XDG_RUNTIME_DIR %s: it held %s before and %s after" % (name, before, after))
        elif printed:
            failures.append("XDG_RUNTIME_DIR %s: standard error held %r" % (name, printed))
        else:
            print("ok: XDG_RUNTIME_DIR %s: nothing made, nothing printed" % name)
    if failures:
        raise Failure("; ".join(failures))


def no_sound(stage, tmp):
    failures = []
    # No sound server and no sound card, whatever this machine has: no PulseAudio at any socket the game may try, and
    # ALSA given a configuration with no device at all.
    program = stage_game(stage, os.path.join(tmp, "game"))
    run = os.path.join(tmp, "run")
    os.mkdir(run, 0o700)
    empty = os.path.join(tmp, "alsa.conf")
    open(empty, "w").close()
    env = base_env(tmp, XDG_RUNTIME_DIR=run, SDL_AUDIODRIVER=None, ALSA_CONFIG_PATH=empty)
    err_path = os.path.join(tmp, "silent.err")
    with open(err_path, "w") as err:
        play(program, env, err, tmp)
    lines = open(err_path).read().splitlines()
    if os.listdir(run):
        failures.append("without a sound server the game made %s in XDG_RUNTIME_DIR" % os.listdir(run))
    if len(lines) > 1 or any(not line.startswith("tarvello: ") for line in lines):
        failures.append("without a sound card standard error held %r, more than one line of the game's" % lines)
    if failures:
        raise Failure("; ".join(failures))
    print("ok: without a sound server or card, nothing in XDG_RUNTIME_DIR and %d line(s): %r" % (len(lines), lines))


def bare_user(stage, tmp):
    failures = []
    # A user without root, on a bare system: an empty home, no runtime folder, a sound server at a named socket.
    pulse = PrivatePulse(tmp)
    try:
        user = None
        bare = os.path.join(tmp, "bare")
        os.mkdir(bare, 0o755)
        home = os.path.join(bare, "home")
        os.mkdir(home, 0o755)
        if os.geteuid() == 0:
            user = pwd.getpwuid(65534).pw_name
            os.chown(home, 65534, 65534)
            os.chmod(tmp, 0o711)
        program = stage_game(stage, os.path.join(bare, "game"))
        for root, folders, files in os.walk(bare):
            for entry in folders + files:
                path = os.path.join(root, entry)
                os.chmod(path, os.stat(path).st_mode | stat.S_IROTH | (stat.S_IXOTH if entry in folders or
                                                                        entry == "tarvello" else 0))
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8", "DISPLAY": os.environ["DISPLAY"],
               "SDL_AUDIODRIVER": "pulseaudio", "PULSE_SERVER": pulse.address}
        err_path = os.path.join(bare, "bare.err")
        with open(err_path, "w") as err:
            play(program, env, err, bare, user=user)
        printed = open(err_path).read()
        if printed:
            failures.append("as a user without root on a bare system, standard error held %r" % printed)
        elif os.listdir(home):
            failures.append("as a user without root on a bare system, the game made %s in its home"
                            % os.listdir(home))
        else:
            print("ok: as %s on a bare system, nothing printed and nothing made in the home"
                  % (user or "this user"))
    finally:
        pulse.stop()
    if failures:
        raise Failure("; ".join(failures))


GROUPS = {"signals": signals, "scale": scale, "runtime": runtime, "no-sound": no_sound, "bare-user": bare_user}


def main():
    stage, group = os.path.abspath(sys.argv[1]), sys.argv[2]
    tmp = tempfile.mkdtemp(prefix="tarvello-surroundings-")
    try:
        GROUPS[group](stage, tmp)
        return 0
    except Failure as failure:
        print("FAIL %s: %s" % (group, failure), file=sys.stderr)
        for name in sorted(os.listdir(tmp)):
            if name.endswith(".err"):
                sys.stderr.write("%s: %s" % (name, open(os.path.join(tmp, name)).read()))
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
