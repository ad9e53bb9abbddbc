# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Plays one whole game of the program named on the command line by keyboard alone and reads it over AT-SPI.

After every step it reads every value the window shows, as a screen reader would, and fails when a value
changed without the event a screen reader waits for, when the spoken summary leaves a change out, or when a
value reads other than the rules say. Needs a session bus with at-spi2's bus launcher and an X display.
What Orca makes of it all, orca_game.py plays out.
"""

import csv
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from spoken_board import Misspoken, board_from_speech, hidden_count

STEP_SECONDS = 30
VALUE_LABELS = ["Status", "Score", "Turns left", "Puzzle", "Category", "Puzzle number"]
WHEEL = "Prize wheel"
VOWELS = "AEIOU"
WELCOME = "Welcome to Tarvello. Spin the wheel to begin!"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def sentence(text):
    return text if text.endswith((".", "!", "?")) else text + "."


def spoken_amount(shown):
    """An amount as it is spoken: without its cents where they are zero, as the wheel shows amounts."""
    return re.sub(r"\.00(?=\)?$)", "", shown)


def spoken(name, value):
    """What the summary says for a value that changed: the status line as it stands, the others by name, the
    board read out. The puzzle's number is for the eye alone."""
    if name == "Status":
        return sentence(value["text"])
    if name == "Puzzle number":
        return ""
    if name == "Puzzle":
        return f"Puzzle: {sentence(value['description'])}"
    if name == "Score":
        return f"Score: {sentence(spoken_amount(value['text']))}"
    return f"{name}: {sentence(value['text'])}"


def wheel_sentence(described):
    """What the wheel last did, as the status bar and the overview add it: "Landed on $600.", or while it turns
    "The wheel is turning."."""
    if described == "Spinning":
        return "The wheel is turning."
    return f"Landed on {described}." if described else ""


def status_bar_description(status, wheel):
    """The status bar's description: the status line and what the wheel last did, a bankrupt said once."""
    said = wheel_sentence(wheel)
    if not said:
        return status
    if not status or status == wheel:
        return said
    return f"{sentence(status)} {said}"


def dollars(amount):
    return f"${amount:,.2f}"


class Game:
    def __init__(self, program):
        self.program = program
        self.events = []
        pyatspi.Registry.registerEventListener(
            self.events.append,
            "object:property-change:accessible-description",
            "object:text-changed",
            "object:state-changed:showing",
            "object:state-changed:focused",
        )
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", SDL_AUDIODRIVER="dummy",
                   LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen([program], cwd="/", env=env)
        self.controls = {}
        try:
            self.controls = self.find_controls()
            self.window_id = self.wait_for(self.x_window, "the window on the X display")
            subprocess.run(["xdotool", "windowfocus", "--sync", self.window_id], check=True)
            self.wait_for(lambda: self.focused() == "Guess", "the focus in the guess box at start")
            self.answers = self.read_library()
            self.last = self.read()
        except BaseException:
            self.close()
            raise

    # ---- the bus ----

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def wait_for(self, condition, what, seconds=STEP_SECONDS):
        deadline = time.monotonic() + seconds
        while True:
            self.pump()
            result = condition()
            if result:
                return result
            check(self.process.poll() is None, f"the program ended while waiting for {what}")
            check(time.monotonic() < deadline, f"timed out after {seconds} s waiting for {what}")
            time.sleep(0.01)

    def find_controls(self):
        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == "Tarvello":
                    return app
            return None

        app = self.wait_for(application, "the program on the accessibility bus")
        frame = self.wait_for(lambda: app.childCount and app[0], "the window on the accessibility bus")
        check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "Tarvello",
              f"the window is a {frame.getRoleName()} named {frame.name!r}, not the frame Tarvello")
        self.wait_for(lambda: frame.childCount >= 20, "the window's controls")
        controls = {}
        self.notifications = []
        for child in frame:
            role = child.getRole()
            if role == pyatspi.ROLE_STATUS_BAR:
                controls["Status"] = child
                self.notifications = [n for n in child if n.getRole() == pyatspi.ROLE_NOTIFICATION]
            elif role == pyatspi.ROLE_LABEL:
                # Caption labels share names with value labels ("Category"); only value labels carry text.
                if child.name in VALUE_LABELS and "Text" in child.get_interfaces():
                    controls[child.name] = child
            else:
                controls.setdefault(child.name, child)
        if self.notifications:
            controls["notification"] = self.notifications[0]
        missing = [n for n in VALUE_LABELS + [WHEEL, "notification", "Guess", "New Game", "OK", "Next Puzzle",
                                             "Spin", *(f"Buy vowel {v}" for v in VOWELS)] if n not in controls]
        check(not missing, f"controls missing from the accessibility tree: {missing}")
        return controls

    def x_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tarvello$"],
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def read_library(self):
        path = os.path.join(os.path.dirname(self.program), "puzzle.tarvello")
        with open(path, encoding="cp1252", newline="") as f:
            return [row[0] for row in csv.reader(f) if row]

    # ---- reading what a screen reader reads ----

    def focused(self):
        for name, obj in self.controls.items():
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                return name
        return None

    def read(self):
        values = {}
        for name in VALUE_LABELS:
            obj = self.controls[name]
            text = obj.queryText()
            count = text.characterCount
            whole = text.getText(0, -1)
            by_character = "".join(text.getText(i, i + 1) for i in range(count))
            check(by_character == whole, f"{name} reads {by_character!r} character by character, {whole!r} whole")
            values[name] = {"text": whole, "description": obj.description}
        values[WHEEL] = {"description": self.controls[WHEEL].description}
        values["enabled"] = {n: self.controls[n].getState().contains(pyatspi.STATE_ENABLED)
                             for n in ["OK", "Next Puzzle", "Spin"]}
        return values

    def announcements(self, since=0):
        return [e.source.name for e in self.events[since:]
                if e.type == "object:state-changed:showing" and e.detail1 == 1 and e.source in self.notifications]

    # ---- steps ----

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)

    def tab_to(self, name):
        for _ in range(30):
            if self.focused() == name:
                return
            before = self.focused()
            mark = len(self.events)
            self.keys("Tab")
            self.wait_for(lambda: self.focused() != before and any(
                e.type == "object:state-changed:focused" and e.detail1 == 1 for e in self.events[mark:]),
                f"the focus to move on from {before} by Tab")
        raise Failure(f"Tab never reached {name}")

    def step(self, what, action, finished, since=None):
        """Runs one step, waits until its summary is spoken, then checks every value against the events since
        the step began (or since an earlier mark, for a step that only waits on one already under way)."""
        self.mark = len(self.events) if since is None else since
        action()
        said = self.wait_for(lambda: next((a for a in self.announcements(self.mark) if finished(a)), None),
                             f"the spoken summary after {what}")
        now = self.read()
        self.check_events(what, now, said)
        self.last = now
        print(f"{what}: {said}", file=sys.stderr)
        return now, said

    def check_events(self, what, now, said):
        def events_for(name, prefix):
            return [e for e in self.events[self.mark:]
                    if e.type.startswith(prefix) and e.source == self.controls[name]]

        for name in VALUE_LABELS:
            before, after = self.last[name], now[name]
            if before["text"] != after["text"]:
                check(events_for(name, "object:text-changed"), f"{what}: {name} changed to {after['text']!r} "
                      "with no text-changed event")
                check(spoken(name, after) in said,
                      f"{what}: the summary {said!r} leaves out {name} {spoken(name, after)!r}")
            if before["description"] != after["description"]:
                check(events_for(name, "object:property-change:accessible-description"),
                      f"{what}: {name}'s description changed to {after['description']!r} with no event")
        before, after = self.last[WHEEL]["description"], now[WHEEL]["description"]
        if before != after:
            check(events_for(WHEEL, "object:property-change:accessible-description"),
                  f"{what}: the wheel's description changed to {after!r} with no event")
        for name in ["Score", "Turns left", "Category", "Puzzle number"]:
            check(now[name]["description"] == now[name]["text"],
                  f"{what}: {name} describes itself as {now[name]['description']!r}, shows {now[name]['text']!r}")
        status = status_bar_description(now["Status"]["text"], now[WHEEL]["description"])
        check(now["Status"]["description"] == status,
              f"{what}: the status bar describes itself as {now['Status']['description']!r}, not {status!r}")
        board = now["Puzzle"]
        check("\u2011" not in board["text"], f"{what}: the board's text holds U+2011: {board['text']!r}")
        if board["text"]:
            read_out, _, count = board["description"].rpartition(". ")
            check(board_from_speech(read_out).split() == board["text"].split() and count == hidden_count(board["text"]),
                  f"{what}: the board {board['text']!r} is described as {board['description']!r}")

    # ---- the game ----

    def answer(self):
        return self.answers[int(self.last["Puzzle number"]["text"]) - 1]

    def expected_board(self, answer, shown):
        return "".join("-" if "A" <= c <= "Z" and c not in shown else c for c in answer if " " <= c <= "Z")

    def play(self):
        self.tab_to("New Game")
        begin = WELCOME + " Category: "
        now, said = self.step("New Game", lambda: self.keys("space"), lambda a: a.startswith(begin))
        answer = self.answer()
        check(now["Puzzle"]["text"] == self.expected_board(answer, ""),
              f"New Game: board {now['Puzzle']['text']!r} for the answer {answer!r}")
        check(now["Turns left"]["text"] == "5" and now["Score"]["text"] == dollars(0), "New Game: turns or score")
        check(now[WHEEL]["description"] == "", "New Game: the wheel describes a result before any spin")

        value = 0
        for attempt in range(10):
            spun = len(self.events)
            now, said = self.step("Alt+S", lambda: self.keys("alt+s"), lambda a: a == "Spinning.")
            landed = lambda a: a.startswith("Landed on ")
            # A short spin may have landed before the read: then the landing's own step checks the band.
            check(now[WHEEL]["description"] == "Spinning" or any(map(landed, self.announcements(spun))),
                  f"Alt+S: the wheel is described as {now[WHEEL]['description']!r} while it turns")
            now, said = self.step("the landing", lambda: None, landed, since=spun)
            band = now[WHEEL]["description"]
            check(re.fullmatch(r"BANKRUPT|LOSE A TURN|\$[0-9,]+", band), f"landing: the wheel reads {band!r}")
            if band.startswith("$"):
                value = int(band[1:].replace(",", ""))
                check(now["enabled"]["OK"] and not now["enabled"]["Spin"], "money landing: OK and Spin")
                break
            check(now["enabled"]["Spin"] and not now["enabled"]["OK"], f"{band} landing: OK and Spin")
        check(value, "ten spins in a row landed on BANKRUPT or LOSE A TURN")

        check(self.focused() == "Guess", f"after the spin the focus is on {self.focused()}, not the guess box")
        consonants = [c for c in answer if "A" <= c <= "Z" and c not in VOWELS]
        letter = max(consonants, key=answer.count)
        score = float(self.last["Score"]["text"].strip("$").replace(",", ""))
        now, said = self.step(f"the letter {letter} and Enter", lambda: (self.type(letter), self.keys("Return")),
                              lambda a: a.startswith("There "))
        n = answer.count(letter)
        status = f"There is 1 {letter} in the puzzle" if n == 1 else f"There are {n} {letter}'s in the puzzle"
        check(now["Status"]["text"] == status, f"letter: status {now['Status']['text']!r}, expected {status!r}")
        check(now["Score"]["text"] == dollars(score + n * value), f"letter: score {now['Score']['text']!r}")
        check(now["Puzzle"]["text"] == self.expected_board(answer, letter), f"letter: board {now['Puzzle']['text']!r}")

        vowel = next((v for v in VOWELS if v in answer), "A")
        self.tab_to(f"Buy vowel {vowel}")
        now, said = self.step(f"the vowel {vowel} by Space", lambda: self.keys("space"),
                              lambda a: a.startswith(("There ", "Cannot buy")))
        if now["Status"]["text"] != "Cannot buy any vowels":
            check(now["Puzzle"]["text"] == self.expected_board(answer, letter + vowel),
                  f"vowel: board {now['Puzzle']['text']!r}")

        self.tab_to("Guess")
        now, said = self.step("the answer and Enter",
                              lambda: (self.keys("ctrl+a"), self.type(answer), self.keys("Return")),
                              lambda a: "Congratulations" in a)
        check(now["Puzzle"]["text"] == answer and now["Puzzle"]["description"].endswith(". No letters hidden"),
              f"solve: board {now['Puzzle']['text']!r} described {now['Puzzle']['description']!r}")
        check(now["enabled"]["Next Puzzle"], "solve: Next Puzzle stays disabled")

        score = now["Score"]["text"]
        self.tab_to("Next Puzzle")
        now, said = self.step("Next Puzzle", lambda: self.keys("space"), lambda a: a.startswith(begin))
        check(now["Score"]["text"] == score, f"Next Puzzle: the score {score} became {now['Score']['text']}")
        check(now["Puzzle"]["text"] == self.expected_board(self.answer(), ""), "Next Puzzle: the new board")
        check(now[WHEEL]["description"] == "", "Next Puzzle: the wheel still describes the last landing")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def main():
    game = None
    try:
        game = Game(sys.argv[1])
        game.play()
    except (Failure, Misspoken) as failure:
        print(f"keyboard_game: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if game is not None:
            game.close()
    print("keyboard_game: passed", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
