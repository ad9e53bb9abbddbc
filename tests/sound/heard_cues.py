#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Plays the real game through a private PulseAudio server and listens to what it sounds.

The five cues are replaced by tones of distinct pitch; the server's null sink is recorded from its monitor and each
20 ms block is told apart by a Goertzel filter per tone. Usage: heard_cues.py PROGRAM SCENARIO, where SCENARIO is
  in-order        every cue of a short game heard whole and in order
  stalled-server  the server stopped (SIGSTOP) during the start-up cue, then let go again (SIGCONT)
  killed-server   the server killed during the start-up cue
  stopped-first   the server stopped before the game starts
  late-start      the server stopped before the game starts and let go 1.5 s later
  close-stopped   the window closed 0.1, 0.3 and 0.6 s after the server was stopped
  fifo-ding       a FIFO in place of ding.wav (no server: SDL's dummy driver)
  rest            the game's stream gone from the server between cues, and the cue after such a rest heard whole
  turkish         on a Turkish desktop, an answer in A to Z typed in small letters wins (the crowd is heard)
"""
import ctypes
import ctypes.util
import math
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import wave

RATE = 8000  # of the recording
BLOCK = RATE // 50  # 20 ms
# Each cue as a tone of the shipped cue's length: its pitch in Hz and its length in seconds. No pitch is near another's
# multiple.
TONES = {
    "tarvello98a.wav": (500, 2.1),
    "sn00036a.wav": (700, 1.2),
    "ding.wav": (1100, 0.36),
    "buzzer.wav": (1300, 0.6),
    "crowd.wav": (1700, 2.3),
}
NAMES = {"tarvello98a.wav": "start-up", "sn00036a.wav": "new puzzle", "ding.wav": "ding", "buzzer.wav": "buzzer",
         "crowd.wav": "crowd"}
# How much of a cue may go unheard at its ends, and how much longer it may seem: one block at each end.
SLACK = 0.045
# The cue wait's stall limit (kCueStallLimit) and start limit (kCueStartLimit), and what the game may take beyond
# them; the end of the game after a close request is held to the stall limit too.
STALL_LIMIT = 1.0
START_LIMIT = 5.0
MARGIN = 0.5
# Window geometry of the game, as the smoke test uses it: buttons, and areas as x, y, width, height.
NEW_GAME = (392, 368)
GUESS_BOX = (156, 329)
WHEEL = (456, 8, 361, 413)
BOARD = (80, 112, 361, 137)


class Failure(Exception):
    pass


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def request_close(display, window):
    """Sends the window the close request a window manager sends for Alt+F4 or the title bar's close button
    (WM_DELETE_WINDOW), which the tests' bare Xvfb has no window manager for."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise Failure("could not open display %s to close the window" % display)
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def write_tone(path, hz, seconds, rate=44100):
    n = int(rate * seconds)
    fade = int(rate * 0.004)
    frames = bytearray()
    for i in range(n):
        edge = min(1.0, i / fade, (n - 1 - i) / fade)
        frames += struct.pack("<h", int(0.4 * 32767 * edge * math.sin(2 * math.pi * hz * i / rate)))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def goertzel(samples, hz):
    k = 2 * math.cos(2 * math.pi * hz / RATE)
    s1 = s2 = 0.0
    for x in samples:
        s1, s2 = x + k * s1 - s2, s1
    return s1 * s1 + s2 * s2 - k * s1 * s2


def label(samples):
    """The cue a block belongs to, or None for silence or a mixture."""
    energy = sum(x * x for x in samples) / len(samples)
    if energy < 1000.0 ** 2:
        return None
    powers = sorted(((goertzel(samples, hz), name) for name, (hz, _) in TONES.items()), reverse=True)
    return powers[0][1] if powers[0][0] > 4 * powers[1][0] else None


class Ear:
    """Reads the recording as it grows and keeps the runs of blocks of one cue: (cue, start s, length s)."""

    def __init__(self, path):
        self.file = open(path, "rb")
        self.blocks = []

    def listen(self):
        while True:
            data = self.file.read(BLOCK * 2)
            if len(data) < BLOCK * 2:
                self.file.seek(-len(data), os.SEEK_CUR)
                return
            self.blocks.append(label(struct.unpack("<%dh" % BLOCK, data)))

    def runs(self):
        out = []
        for i, name in enumerate(self.blocks):
            if name is None:
                continue
            if out and out[-1][0] == name and out[-1][3] == i:
                out[-1][2] += 0.02
                out[-1][3] = i + 1
            else:
                out.append([name, i * 0.02, 0.02, i + 1])
        return [(n, s, d) for n, s, d, _ in out]

    def heard(self):
        """The cues heard so far, a run as long as k cues counting k times, and whether each was heard whole."""
        cues = []
        for name, _, length in self.runs():
            whole = TONES[name][1]
            count = max(1, round(length / whole))
            cues += [(name, abs(length - count * whole) <= SLACK * count, length / count)] * count
        return cues

    def quiet_for(self, seconds):
        n = int(seconds / 0.02)
        return len(self.blocks) >= n and all(b is None for b in self.blocks[-n:])

    def wait_until(self, condition, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.listen()
            if condition():
                return
            time.sleep(0.02)
        raise Failure("%s within %.1f s; heard %s" % (what, timeout, describe(self.heard())))


def describe(cues):
    return ", ".join("%s %.2f s%s" % (NAMES[n], d, "" if whole else " (cut)") for n, whole, d in cues) or "nothing"


class Desk:
    """A private Xvfb, PulseAudio and recorder, and the game staged with tones in place of its cues."""

    def __init__(self, program, tmp, with_server=True):
        self.tmp = tmp
        self.procs = []
        self.env = dict(os.environ, HOME=tmp, XDG_RUNTIME_DIR=os.path.join(tmp, "run"))
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.folder = os.path.join(tmp, "game")
        os.makedirs(self.folder)
        self.program = os.path.join(self.folder, "tarvello")
        shutil.copy(program, self.program)
        # A library of one puzzle 602 times, so the game to be played is known.
        with open(os.path.join(self.folder, "puzzle.tarvello"), "w") as f:
            f.write('"BOB","Name"\r\n' * 602)
        for name, (hz, seconds) in TONES.items():
            write_tone(os.path.join(self.folder, name), hz, seconds)
        self.start_xvfb()
        if with_server:
            self.start_pulse()
            self.start_recorder()
        else:
            self.env["SDL_AUDIODRIVER"] = "dummy"

    def spawn(self, args, env=None, **kw):
        p = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL, **kw)
        self.procs.append(p)
        return p

    def start_xvfb(self):
        # A display number of its own, drawn at random and drawn again if taken: the lowest free one, which Xvfb
        # picks by itself, is freed and taken again by the tests beside this one, and a server stopping there
        # removes the socket of the one just started. No reset when the last client leaves: a game started just as
        # the one before it ended was dropped by the reset (3 times in 12 on two busy cores) and could not connect.
        for _ in range(20):
            number = random.randrange(1000, 31000)
            r, w = os.pipe()
            server = self.spawn(["Xvfb", ":%d" % number, "-displayfd", str(w), "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=(w,), stderr=subprocess.DEVNULL)
            os.close(w)
            with os.fdopen(r) as f:
                ready = f.readline().strip()  # empty when the server ended, the number taken
            if ready:
                self.env["DISPLAY"] = ":%d" % number
                return
            server.wait()
        raise Failure("Xvfb did not start on any of 20 display numbers")

    def start_pulse(self):
        sock = os.path.join(self.tmp, "pulse.sock")
        self.pulse = self.spawn(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--log-target=stderr",
             "--load=module-null-sink sink_name=ear",
             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + sock],
            stderr=open(os.path.join(self.tmp, "pulse.log"), "w"))
        self.env["PULSE_SERVER"] = "unix:" + sock
        self.env["SDL_AUDIODRIVER"] = "pulseaudio"
        for _ in range(200):
            if subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0:
                return
            time.sleep(0.05)
        raise Failure("PulseAudio did not start; see pulse.log")

    def start_recorder(self):
        # At parec's own latency the null sink renders in large blocks and a new stream starts late, as a busy
        # server's does: the case where a fixed wait for a cue cuts it off.
        self.recording = os.path.join(self.tmp, "heard.raw")
        self.spawn(["parec", "-d", "ear.monitor", "--rate=%d" % RATE, "--channels=1", "--format=s16le",
                    "--raw"], stdout=open(self.recording, "wb"))
        self.ear = Ear(self.recording)
        # The recorder is running once silence comes in.
        self.ear.wait_until(lambda: len(self.ear.blocks) >= 5, 10, "the recorder to start")

    def start_game(self, **env):
        """Starts the game, with `env` added to its environment alone."""
        self.log = os.path.join(self.tmp, "game.log")
        self.game = self.spawn([self.program], env=dict(self.env, **env), cwd=self.tmp, stdout=open(self.log, "w"),
                               stderr=subprocess.STDOUT)
        self.started = time.monotonic()

    def window(self, timeout):
        """Waits for the game's window and returns when it showed, in seconds after the game started. Looks every
        20 ms: xdotool's own --sync looks only every half second, which the timings here would be rounded to."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tarvello$"], env=self.env,
                                 capture_output=True, text=True).stdout.split()
            if out:
                self.wid = out[0]
                return time.monotonic() - self.started
            if self.game.poll() is not None:
                break
            time.sleep(0.02)
        raise Failure("no window within %.0f s (game %s)" % (timeout, self.state()))

    def state(self):
        return "running" if self.game.poll() is None else "ended with %s" % self.game.returncode

    def click(self, where):
        subprocess.run(["xdotool", "mousemove", "--window", self.wid, str(where[0]), str(where[1]), "click", "1"],
                       env=self.env, check=True)

    def guess(self, text):
        """Types the guess and presses Enter. OK comes on only for two characters or more (or a spin), so a single
        letter is typed twice and once taken back."""
        self.click(GUESS_BOX)
        typed = text * 2 if len(text) == 1 else text
        subprocess.run(["xdotool", "type", "--window", self.wid, "--delay", "30", typed], env=self.env, check=True)
        keys = ["BackSpace", "Return"] if len(text) == 1 else ["Return"]
        subprocess.run(["xdotool", "key", "--window", self.wid, "--delay", "30"] + keys, env=self.env, check=True)

    def picture(self, area):
        x, y, w, h = area
        return subprocess.run(["import", "-window", self.wid, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "rgb:-"],
                              env=self.env, capture_output=True).stdout

    def changes(self, area, action, timeout, what):
        """Does `action` and waits until the window shows something new in `area`: a frozen game paints nothing."""
        before = self.picture(area)
        action()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.picture(area) != before:
                return
            time.sleep(0.05)
        raise Failure("%s: the window did not change within %.0f s (game %s)" % (what, timeout, self.state()))

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.kill(p.pid, signal.SIGCONT)
                    p.kill()
                except ProcessLookupError:
                    pass
                p.wait()


def expect_heard(ear, expected, timeout):
    """Waits until the cues `expected` (file names) have been heard, then checks each was whole and in order."""
    ear.wait_until(lambda: len(ear.heard()) >= len(expected) and ear.quiet_for(0.3), timeout,
                   "hearing %s" % ", ".join(NAMES[n] for n in expected))
    heard = ear.heard()
    if [n for n, _, _ in heard] != list(expected) or not all(whole for _, whole, _ in heard):
        raise Failure("expected %s whole; heard %s" % (", ".join(NAMES[n] for n in expected), describe(heard)))


def in_order(desk):
    desk.start_game()
    desk.window(30)
    expect_heard(desk.ear, ["tarvello98a.wav"], 10)
    desk.click(NEW_GAME)
    expect_heard(desk.ear, ["tarvello98a.wav", "sn00036a.wav"], 10)
    desk.guess("B")  # two of them: a ding each
    desk.guess("Z")  # none: the buzzer
    desk.guess("BOB")  # the whole answer: the crowd
    expect_heard(desk.ear, ["tarvello98a.wav", "sn00036a.wav", "ding.wav", "ding.wav", "buzzer.wav", "crowd.wav"], 20)


def stalled_server(desk):
    write_tone(os.path.join(desk.folder, "tarvello98a.wav"), TONES["tarvello98a.wav"][0], 3.0)
    desk.start_game()
    desk.ear.wait_until(lambda: any(n == "tarvello98a.wav" for n, _, _ in desk.ear.runs()), 10,
                        "the start-up cue to begin")
    os.kill(desk.pulse.pid, signal.SIGSTOP)
    stopped = time.monotonic()
    desk.window(30)
    held = time.monotonic() - stopped
    if held > STALL_LIMIT + MARGIN:
        raise Failure("a stopped server held the game %.2f s, more than the stall limit and margin" % held)
    os.kill(desk.pulse.pid, signal.SIGCONT)
    # The cue given up on is not halted: let go, the server plays the rest of it. The silence its sink renders at
    # once for the time it stood still comes first, and must not pass for the cue's end.
    def start_up_heard():
        return sum(length for name, _, length in desk.ear.runs() if name == "tarvello98a.wav")
    desk.ear.wait_until(lambda: start_up_heard() >= 3.0 - 4 * SLACK and desk.ear.quiet_for(0.5), 15,
                        "the rest of the start-up cue after SIGCONT")
    before = len(desk.ear.heard())
    desk.click(NEW_GAME)
    desk.ear.wait_until(lambda: [n for n, _, _ in desk.ear.heard()[before:]] == ["sn00036a.wav"] and
                        desk.ear.quiet_for(0.3), 10, "the new-puzzle cue after SIGCONT")
    if not desk.ear.heard()[-1][1]:
        raise Failure("the new-puzzle cue after SIGCONT was cut: %s" % describe(desk.ear.heard()[before:]))


def killed_server(desk):
    write_tone(os.path.join(desk.folder, "tarvello98a.wav"), TONES["tarvello98a.wav"][0], 2.0)
    desk.start_game()
    desk.ear.wait_until(lambda: any(n == "tarvello98a.wav" for n, _, _ in desk.ear.runs()), 10,
                        "the start-up cue to begin")
    desk.pulse.kill()
    desk.pulse.wait()
    desk.window(10)
    # Each cue now sounds nowhere, in real time: new puzzle, then two dings before the board shows them.
    desk.changes(WHEEL, lambda: desk.click(NEW_GAME), 5, "New Game")
    desk.changes(BOARD, lambda: desk.guess("B"), 5, "a found letter")


def stopped_first(desk):
    os.kill(desk.pulse.pid, signal.SIGSTOP)
    # The same start-up without the start-up cue, which is what makes the game open the device: how long the window
    # takes here when nothing waits for sound, on this machine and build (a sanitized one starts far slower).
    startup = os.path.join(desk.folder, "tarvello98a.wav")
    os.rename(startup, startup + ".aside")
    desk.start_game()
    without_cue = desk.window(30)
    desk.game.kill()
    desk.game.wait()
    os.rename(startup + ".aside", startup)
    desk.start_game()
    shown = desk.window(60)
    if shown - without_cue > START_LIMIT + MARGIN:
        raise Failure("a server stopped before start-up held the window back %.2f s (%.2f s against %.2f s)"
                      % (shown - without_cue, shown, without_cue))
    desk.changes(WHEEL, lambda: desk.click(NEW_GAME), 5, "New Game")
    desk.changes(BOARD, lambda: desk.guess("B"), 5, "a found letter")
    os.kill(desk.pulse.pid, signal.SIGCONT)


def late_start(desk):
    # The server answers 1.5 s after the game asked for its first cue: the start-up cue is heard whole, and only
    # then does the window show.
    os.kill(desk.pulse.pid, signal.SIGSTOP)
    desk.start_game()
    time.sleep(1.5)
    os.kill(desk.pulse.pid, signal.SIGCONT)
    let_go = time.monotonic()
    desk.window(30)
    after = time.monotonic() - let_go
    expect_heard(desk.ear, ["tarvello98a.wav"], 10)
    # Nothing of the cue can sound before the server was let go; played whole, it ends no sooner than its length
    # after that, less the few buffers the server still holds when the game has handed over the last sample.
    if after < TONES["tarvello98a.wav"][1] - 0.3:
        raise Failure("the window showed %.2f s after the server was let go, before the %.1f s start-up cue ended"
                      % (after, TONES["tarvello98a.wav"][1]))


def close_stopped(desk):
    # A close request soon after the server stopped answering: the game still ends at once, however short the
    # time since the device last took samples.
    for round, delay in enumerate((0.1, 0.3, 0.6)):
        desk.start_game()
        desk.window(30)
        # The start-up cue heard to its end: the device streams silence now, as through most of a game.
        expect_heard(desk.ear, ["tarvello98a.wav"] * (round + 1), 10)
        os.kill(desk.pulse.pid, signal.SIGSTOP)
        time.sleep(delay)
        request_close(desk.env["DISPLAY"], int(desk.wid))
        asked = time.monotonic()
        try:
            status = desk.game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            status = None
        took = time.monotonic() - asked
        os.kill(desk.pulse.pid, signal.SIGCONT)
        if status is None:
            raise Failure("closed %.1f s after the server stopped, the game was still running %.0f s later"
                          % (delay, took))
        if took > STALL_LIMIT + MARGIN or status != 0:
            raise Failure("closed %.1f s after the server stopped, the game ended %.2f s later with status %s"
                          % (delay, took, status))


def rest(desk):
    # Between cues the game leaves the server no stream, so the sink can sleep; the next cue is heard whole all the
    # same, and the one after it.
    def no_stream(what):
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            listed = subprocess.run(["pactl", "list", "short", "sink-inputs"], env=desk.env, capture_output=True,
                                    text=True)
            if listed.returncode == 0 and not listed.stdout.strip():
                return
            time.sleep(0.1)
        raise Failure("the game's stream stayed on the server for 15 s %s" % what)

    desk.start_game()
    desk.window(30)
    expect_heard(desk.ear, ["tarvello98a.wav"], 10)
    no_stream("after the start-up cue")
    desk.click(NEW_GAME)
    expect_heard(desk.ear, ["tarvello98a.wav", "sn00036a.wav"], 10)
    no_stream("after the new-puzzle cue")
    desk.guess("BOB")
    expect_heard(desk.ear, ["tarvello98a.wav", "sn00036a.wav", "crowd.wav"], 10)


def turkish(desk):
    # Qt takes the desktop's locale from the environment, with or without the system's own locale data. Its Turkish
    # rules upper-case i to the dotted capital; a typed i must still find the plain I of an answer in A to Z.
    with open(os.path.join(desk.folder, "puzzle.tarvello"), "w") as f:
        f.write('"PIZZA PIE","Food & Drink"\r\n' * 602)
    desk.start_game(LANG="tr_TR.UTF-8", LC_ALL="tr_TR.UTF-8")
    desk.window(30)
    expect_heard(desk.ear, ["tarvello98a.wav"], 10)
    desk.click(NEW_GAME)
    expect_heard(desk.ear, ["tarvello98a.wav", "sn00036a.wav"], 10)
    desk.guess("pizza pie")
    expect_heard(desk.ear, ["tarvello98a.wav", "sn00036a.wav", "crowd.wav"], 10)


def fifo_ding(desk):
    os.remove(os.path.join(desk.folder, "ding.wav"))
    os.mkfifo(os.path.join(desk.folder, "ding.wav"))
    desk.start_game()
    desk.window(30)
    desk.changes(WHEEL, lambda: desk.click(NEW_GAME), 5, "New Game")
    desk.changes(BOARD, lambda: desk.guess("B"), 5, "a found letter")


SCENARIOS = {"in-order": in_order, "stalled-server": stalled_server, "killed-server": killed_server,
             "stopped-first": stopped_first, "late-start": late_start, "close-stopped": close_stopped,
             "fifo-ding": fifo_ding, "rest": rest, "turkish": turkish}


def main():
    program, scenario = sys.argv[1], sys.argv[2]
    tmp = tempfile.mkdtemp(prefix="tarvello-ear-")
    desk = None
    try:
        desk = Desk(os.path.abspath(program), tmp, with_server=scenario != "fifo-ding")
        SCENARIOS[scenario](desk)
        print("%s: passed" % scenario)
        return 0
    except Failure as f:
        print("%s: FAILED: %s" % (scenario, f), file=sys.stderr)
        if desk and os.path.exists(os.path.join(tmp, "game.log")):
            sys.stderr.write(open(os.path.join(tmp, "game.log")).read())
        return 1
    finally:
        if desk:
            desk.close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
