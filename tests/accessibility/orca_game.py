# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Plays Tarvello by keyboard alone from what Orca says, as a blind player does, and solves a puzzle.

Usage: orca_game.py PROGRAM ORCA_LOG. Orca listens on the same accessibility bus and writes every utterance to
ORCA_LOG as a "SPEECH OUTPUT:" line; this player reads nothing else of the game. It knows what any player of
the game may know, the phrases of its library, and learns which one is in play from the spoken category and
the spoken board alone. Every key waits until Orca has said what the last one did, as a key cuts speech short.
Fails when a reply is not spoken, is spoken wrongly, twice or too long, when a new puzzle brings back any text of
the last one, or when Orca's own keys for "where am I", the window's title, its status bar and the flat review do
not read what the game shows.
"""

import csv
import os
import re
import subprocess
import sys
import time

from spoken_board import Misspoken, board_from_speech, hidden_count

STEP_SECONDS = 60
# The keys for what the library's answers hold besides letters and digits, on a US layout.
KEY_FOR = {" ": "space", "'": "apostrophe", ",": "comma", "!": "shift+1", "?": "shift+slash", "&": "shift+7",
           ".": "period", "-": "minus"}
VOWELS = "AEIOU"
VOWEL_PRICE = 250
WELCOME = "Welcome to Tarvello. Spin the wheel to begin!"
LOST = "Sorry, you have lost"
SOLVED = "Congratulations"
NEW_PUZZLE_WORDS = 25
SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*?)'(?: ?\{[^{}]*\}| ?\[(?:\{[^{}]*\})?\])?$")
HIDDEN = r"(?:No letters hidden|1 letter hidden|\d+ letters hidden)"
# A new puzzle as it is announced: its status, category, turns, score and board, in that order.
NEW_PUZZLE = re.compile(re.escape(WELCOME) + r" Category: (?P<category>.+?)\.? Turns left: (?P<turns>-?\d+)\. "
                        r"Score: (?P<score>\S+?)\. Puzzle: (?P<board>.+)\. (?P<hidden>" + HIDDEN + r")\.")
# Everything at once, as "where am I" reads it from the guess box: the status line and what the wheel last did,
# then as a new puzzle is announced.
OVERVIEW = re.compile(r"(?P<head>.+?) Category: (?P<category>.+?)\.? Turns left: (?P<turns>-?\d+)\. "
                      r"Score: (?P<score>\S+?)\. Puzzle: (?P<board>.+)\. (?P<hidden>" + HIDDEN + r")\.")
# What the wheel last did, after the status line in the overview and the status bar; alone after a bankrupt.
WHEEL = re.compile(r"(?:(?P<status>.+?) )?(?P<wheel>Landed on (?:\$[0-9,]+|BANKRUPT|LOSE A TURN)\.|"
                   r"The wheel is turning\.)")
BOARD = re.compile(r"Puzzle: (?P<board>.+)\. (?P<hidden>" + HIDDEN + r")\.")
TURNS = re.compile(r"Turns left: (-?\d+)\.")
# The game's replies to a guess start with the status line they set.
REPLY = re.compile(r"(?:There |That |Sorry|Congratulations|Cannot buy|You must)")
# What the announcement adds after the status line.
AFTER_STATUS = re.compile(r" (?:You guessed |Your guess was empty\.|Category: |Turns left: |Score: |Puzzle: )")
SCORE = re.compile(r"Score: (\S+?)\.(?: |$)")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def status_of(said):
    """The status line a reply starts with, as shown: without the full stop the announcement may add."""
    return AFTER_STATUS.split(said, maxsplit=1)[0].rstrip(".")


def dollars(text):
    return float(text.strip("$").replace(",", ""))


def status_and_wheel(head):
    """The status line and what the wheel last did, from the start of the overview or the status bar's text."""
    match = WHEEL.fullmatch(head)
    if not match:
        return head.rstrip("."), ""
    wheel = match.group("wheel")
    status = match.group("status") or wheel[len("Landed on "):]
    return status.rstrip("."), wheel


class Speech:
    """Orca's utterances, read as Orca writes them, and how many key releases it has dealt with."""

    def __init__(self, path):
        self.path = path
        self.position = 0
        self.partial = ""
        self.said = []
        self.releases = 0

    def read(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            f.seek(self.position)
            chunk = f.read()
            self.position = f.tell()
        lines = (self.partial + chunk).split("\n")
        self.partial = lines.pop()
        for line in lines:
            match = SPEECH.search(line)
            if match:
                self.said.append(match.group(1))
            elif line.startswith("^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT:"):
                self.releases += 1


class Player:
    def __init__(self, program, orca_log):
        self.program = program
        self.speech = Speech(orca_log)
        self.library = self.read_library()
        self.turning_refused = False
        self.spun_by_button = False
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", SDL_AUDIODRIVER="dummy",
                   LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen([program], cwd="/", env=env)
        try:
            window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tarvello$"],
                                    capture_output=True, text=True, timeout=STEP_SECONDS).stdout.split()
            check(window, "the window never showed on the X display")
            subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True, timeout=STEP_SECONDS)
            self.hear(lambda u: u == "Guess text.", "Orca to speak the guess box, where the focus starts", since=0)
        except BaseException:
            self.close()
            raise

    def read_library(self):
        path = os.path.join(os.path.dirname(self.program), "puzzle.tarvello")
        with open(path, encoding="cp1252", newline="") as f:
            return [(row[0], row[1]) for row in csv.reader(f) if len(row) >= 2]

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()

    # ---- keys and speech ----

    def keys(self, *keys):
        """Presses keys ("ctrl+a") one after the other, each once Orca has dealt with the last."""
        for key in keys:
            self.keys_at_once(key)

    def keys_at_once(self, *keys):
        """Presses keys in one go, as Orca's double presses need, and waits until Orca has dealt with them.

        The game hands each key to Orca and waits a tenth of a second for its verdict. Past that it takes the
        key itself and applies Orca's late verdict to the next key it holds, which a verdict of "consumed"
        then swallows. A player waits for Orca as a matter of course; so does this one."""
        self.speech.read()
        done = self.speech.releases + sum(len(key.split("+")) for key in keys)
        subprocess.run(["xdotool", "key", *keys], check=True)
        deadline = time.monotonic() + STEP_SECONDS
        while self.speech.releases < done:
            check(time.monotonic() < deadline, f"Orca never dealt with the keys {keys}")
            time.sleep(0.005)
            self.speech.read()

    def type(self, text):
        self.keys(*(KEY_FOR.get(c) or (f"shift+{c.lower()}" if c.isupper() else c) for c in text))

    def mark(self):
        self.speech.read()
        return len(self.speech.said)

    def hear(self, heard, what, since):
        """Waits until Orca says something that `heard` accepts, after the mark `since`; returns its index and
        the utterance."""
        deadline = time.monotonic() + STEP_SECONDS
        while True:
            self.speech.read()
            for i in range(since, len(self.speech.said)):
                if heard(self.speech.said[i]):
                    return i, self.speech.said[i]
            check(self.process.poll() is None, f"the game ended while waiting for {what}")
            if time.monotonic() > deadline:
                recent = self.speech.said[since:][-12:]
                raise Failure(f"Orca did not say {what} within {STEP_SECONDS} s; it said: {recent}")
            time.sleep(0.02)

    def press(self, keys, heard, what):
        mark = self.mark()
        self.keys(*keys)
        return self.hear(heard, what, mark)[1]

    def reply(self, action, what):
        """Runs an action that hands a guess to the game, and returns the game's reply."""
        mark = self.mark()
        action()
        return self.hear(lambda u: REPLY.match(u), what, mark)[1]

    def tab_to(self, spoken):
        """Presses Tab until Orca names the control; returns the index of that utterance."""
        for _ in range(20):
            mark = self.mark()
            self.keys("Tab")
            i, said = self.hear(lambda u: u.endswith(("push button.", "text.", "Prize wheel.")),
                                "the next control after Tab", mark)
            if said == spoken:
                return i
        raise Failure(f"Tab never reached {spoken!r}")

    def refused(self, keys, reason, what):
        said = self.press(keys, lambda u: u.startswith(reason) or (" " + reason) in u, what)
        check(said == reason, f"{what}: {said!r}, not the reason alone ({reason!r})")

    # ---- what the player knows ----

    def candidates(self, category, board, missing):
        """The phrases of the library that fit what was heard."""
        def fits(answer):
            words = answer.split()
            shown = board.split(" ")
            if len(words) != len(shown) or any(len(a) != len(b) for a, b in zip(words, shown)):
                return False
            for a, b in zip(" ".join(words), " ".join(shown)):
                if b == "-":
                    if not a.isalpha() or a in board or a in missing:
                        return False
                elif a != b:
                    return False
            return True
        return sorted({answer for answer, c in self.library if c == category and fits(answer)})

    # ---- the game ----

    @staticmethod
    def announces_new_puzzle(said):
        return said.startswith(WELCOME)

    def start_puzzle(self, keys, what, last):
        """Starts a puzzle by keys and returns what the player learns of it. The new puzzle is said once and
        alone: nothing before or with it from the last puzzle (`last`), and no overview read at the focus."""
        mark = self.mark()
        self.keys(*keys)
        index, said = self.hear(self.announces_new_puzzle, what, mark)
        puzzle = self.new_puzzle(said, what)
        heard = self.speech.said[mark:]
        boards = [u for u in heard if "Puzzle: " in u or "letters hidden" in u]
        check(len(boards) == 1, f"{what}: the board was said {len(boards)} times: {heard}")
        stale = [u for u in heard if SOLVED in u or LOST in u or last["board"] in u or last["spoken"] in u]
        check(not stale, f"{what}: Orca read the last puzzle again: {stale}")
        return puzzle

    def new_puzzle(self, said, what):
        match = NEW_PUZZLE.fullmatch(said)
        check(match, f"{what}: the announcement {said!r} does not give status, category, turns, score and board")
        words = len(said.replace(match.group("board"), "").split())
        check(words <= NEW_PUZZLE_WORDS, f"{what}: {words} words besides the board: {said!r}")
        check(match.group("turns") == "5", f"{what}: a new puzzle with {match.group('turns')} turns")
        board = board_from_speech(match.group("board"))
        check(match.group("hidden") == hidden_count(board), f"{what}: {said!r} miscounts the hidden letters")
        puzzle = {"category": match.group("category"), "board": board, "turns": 5, "score": match.group("score"),
                  "missing": set(), "wrong": set(), "status": status_of(said), "wheel": "",
                  "spoken": match.group("board")}
        check(self.candidates(puzzle["category"], board, set()),
              f"{what}: no phrase of the library fits the category and board heard: {said!r}")
        print(f"{what}: {said}", file=sys.stderr)
        return puzzle

    def take_reply(self, puzzle, said, what):
        """Updates what the player knows from a reply."""
        print(f"{what}: {said}", file=sys.stderr)
        turns = TURNS.search(said)
        if turns:
            check(int(turns.group(1)) < puzzle["turns"], f"{what}: the turns went up: {said!r}")
            puzzle["turns"] = int(turns.group(1))
        score = SCORE.search(said)
        if score:
            puzzle["score"] = score.group(1)
        if REPLY.match(said):
            puzzle["status"] = status_of(said)
        board = BOARD.search(said)
        if board:
            puzzle["board"] = board_from_speech(board.group("board"))
            puzzle["spoken"] = board.group("board")
            check(board.group("hidden") == hidden_count(puzzle["board"]), f"{what}: miscounted: {said!r}")

    def where_am_i(self, puzzle):
        mark = self.mark()
        self.keys("KP_Enter")
        # A keypad key Orca took too late for the game to know reaches the box too: it may hold a stray "-".
        self.hear(lambda u: u.startswith("Guess text"), "where am I in the guess box", mark)
        _, said = self.hear(lambda u: OVERVIEW.fullmatch(u), "where am I: the whole window in the guess box", mark)
        match = OVERVIEW.fullmatch(said)
        heard = (match.group("category"), board_from_speech(match.group("board")), int(match.group("turns")),
                 match.group("score"))
        known = (puzzle["category"], puzzle["board"], puzzle["turns"], puzzle["score"])
        check(heard == known, f"where am I says {heard}, the announcements said {known}")
        status, wheel = status_and_wheel(match.group("head"))
        check(status == puzzle["status"], f"where am I: the status {status!r}, announced {puzzle['status']!r}")
        check(wheel == puzzle["wheel"], f"where am I: the wheel {wheel!r}, announced {puzzle['wheel']!r}")
        print(f"where am I: {said}", file=sys.stderr)

    def flat_review(self, puzzle):
        """Reads the window line by line from the top and checks every value is read as it is shown."""
        lines = [self.press(["Insert+KP_Home"], lambda u: True, "the first line of the flat review")]
        while "Buy vowel U" not in lines[-1]:
            check(len(lines) < 20, f"the flat review never reached the vowel buttons: {lines}")
            lines.append(self.press(["KP_Page_Up"], lambda u: True, "the next line of the flat review"))
        self.press(["KP_Subtract"], lambda u: u == "Leaving flat review.", "Orca to leave the flat review")
        print(f"flat review: {lines}", file=sys.stderr)
        # The category may wrap: its first line shares the review's line with the score and the turns. The screen
        # shows the score with its cents, which speech leaves out where they are zero.
        shown = puzzle["score"] if "." in puzzle["score"] else puzzle["score"] + ".00"
        values = f" {shown} {puzzle['turns']}"
        line = next((line for line in lines if line.endswith(values)), "")
        first = line[:-len(values)].strip()
        rest = puzzle["category"][len(first):].strip()
        check(first and puzzle["category"].startswith(first) and (not rest or rest in lines),
              f"the flat review does not read {puzzle['category']!r},{values} as shown: {lines}")
        status = next((i for i, line in enumerate(lines) if line.rstrip(".").endswith(puzzle["status"])), None)
        check(status is not None, f"the flat review never reads the status {puzzle['status']!r}: {lines}")
        instructions = next(i for i, line in enumerate(lines) if line.startswith("You can either spin"))
        board = " ".join(lines[status + 1:instructions])
        if puzzle["board"].replace("-", "").strip():
            check(board.split() == puzzle["board"].split(), f"the flat review reads the board as {board!r}")
        else:
            # A board of dashes alone is no text to Orca: it reads the board's name, which reads it out.
            check(board.startswith("Puzzle: ") and board_from_speech(board[8:].split(". ")[0]) == puzzle["board"],
                  f"the flat review reads the board as {board!r}")

    def spin(self, puzzle):
        """Spins until the wheel lands on money; False when the turns ran out first."""
        for _ in range(15):
            if self.spun_by_button:
                mark = self.mark()
                self.keys("alt+s")
                spinning, _ = self.hear(lambda u: u == "Spinning.", "the spin to start", mark)
            else:
                # The first spin by its button: the focus comes back to the guess box, which says nothing of the
                # state before the spin is told.
                self.spun_by_button = True
                self.tab_to("Spin push button.")
                mark = self.mark()
                self.keys("space")
                spinning, _ = self.hear(lambda u: u == "Spinning.", "the spin by its button", mark)
                before = self.speech.said[mark:spinning]
                check(all(u.strip() in ("space", "Guess text.") for u in before),
                      f"Spin by its button: before the spin Orca said {before}")
            puzzle["wheel"] = "The wheel is turning."
            if not self.turning_refused:
                said = self.press(["alt+s"], lambda u: u == "The wheel is turning." or u.startswith("Landed on"),
                                  "Alt+S while the wheel turns")
                self.turning_refused = said == "The wheel is turning."
            _, said = self.hear(lambda u: u.startswith("Landed on "), "the landing", spinning)
            check(said.count("BANKRUPT") <= 1, f"BANKRUPT said twice: {said!r}")
            self.take_reply(puzzle, said, "landing")
            puzzle["wheel"] = said.split(". ")[0].rstrip(".") + "."
            value = re.match(r"Landed on (\$[0-9,]+)\.$", said)
            if value:
                self.refused(["alt+s"], "Guess a letter first.", "Alt+S while a letter is due")
                return True
            check(re.match(r"Landed on (BANKRUPT|LOSE A TURN)\. ", said), f"landing: {said!r}")
            if said.startswith("Landed on BANKRUPT."):
                puzzle["status"] = "BANKRUPT"  # the status line says so too, which is not said twice
            if puzzle["turns"] <= 0:
                return False
        raise Failure("fifteen spins in a row landed on BANKRUPT or LOSE A TURN")

    def guess_consonant(self, puzzle):
        options = self.candidates(puzzle["category"], puzzle["board"], puzzle["missing"])
        tried = set(puzzle["board"]) | puzzle["missing"]
        letters = {c for answer in options for c in answer if c.isalpha() and c not in VOWELS and c not in tried}
        check(letters, f"no consonant left to guess among {options}")
        letter = max(sorted(letters), key=lambda c: (sum(c in a for a in options), sum(a.count(c) for a in options)))
        said = self.reply(lambda: (self.keys("ctrl+a"), self.type(letter), self.keys("Return")),
                          f"the reply to {letter}")
        self.take_reply(puzzle, said, f"the letter {letter}")
        if said.startswith(LOST):
            check(puzzle["turns"] <= 0, f"lost with turns left: {said!r}")
            return
        check(letter in said, f"the reply to {letter} does not name it: {said!r}")
        if said.startswith(SOLVED):
            return
        if f"no {letter}'s" in said:
            puzzle["missing"].add(letter)
        else:
            found = re.match(r"There (?:is 1|are (\d+)) " + letter + r"(?:'s)? in the puzzle\.", said)
            check(found, f"the reply to {letter}: {said!r}")
            check(puzzle["board"].count(letter) == int(found.group(1) or 1), f"the board heard lacks {letter}")
            check("Score: " in said, f"a letter found after a prize landing earned nothing: {said!r}")

    def buy_vowel(self, puzzle, vowel):
        """Buys a vowel by its access key from the guess box, where the focus stays."""
        mark = self.mark()
        said = self.reply(lambda: self.keys(f"alt+{vowel.lower()}"), f"the reply to Alt+{vowel}")
        moved = [u for u in self.speech.said[mark:] if u.endswith(("push button.", "text."))]
        check(not moved, f"Alt+{vowel} moved the focus: {moved}")
        self.take_reply(puzzle, said, f"the vowel {vowel} by Alt+{vowel}")
        if f"no {vowel}'s" in said:
            puzzle["missing"].add(vowel)

    def solve(self, puzzle, answer):
        said = self.reply(lambda: (self.keys("ctrl+a"), self.type(answer), self.keys("Return")),
                          f"the reply to the answer {answer}")
        self.take_reply(puzzle, said, "the answer")
        if not said.startswith(SOLVED):
            puzzle["wrong"].add(answer)
            return False
        check(puzzle["board"].split() == answer.split(), f"solved, but the board heard is {puzzle['board']!r}")
        return True

    def play_puzzle(self, puzzle):
        """Plays a puzzle to its end; True when solved."""
        checked_review = False
        while puzzle["turns"] > 0:
            options = [a for a in self.candidates(puzzle["category"], puzzle["board"], puzzle["missing"])
                       if a not in puzzle["wrong"]]
            check(options, f"no phrase of the library fits {puzzle}")
            if len(options) == 1 and checked_review:
                if self.solve(puzzle, options[0]):
                    return True
                continue
            if not self.spin(puzzle):
                return False
            self.guess_consonant(puzzle)
            if puzzle["status"].startswith(SOLVED):
                return True
            if puzzle["turns"] <= 0:
                return False
            if not checked_review:
                self.flat_review(puzzle)
                mark = self.mark()
                self.keys_at_once("Insert+KP_Enter", "Insert+KP_Enter")
                bar, _ = self.hear(lambda u: u == "Status statusbar.", "the status bar on a double Insert+KP_Enter",
                                   mark)
                _, said = self.hear(lambda u: True, "the status bar's text", bar + 1)
                status, wheel = status_and_wheel(said)
                check((status, wheel) == (puzzle["status"], puzzle["wheel"]),
                      f"the status bar reads {said!r}, not {puzzle['status']!r} and {puzzle['wheel']!r}")
                # "Where am I" keeps up with the game: now with the letter found.
                self.where_am_i(puzzle)
                checked_review = True
            options = self.candidates(puzzle["category"], puzzle["board"], puzzle["missing"])
            vowels = [v for v in VOWELS if v not in puzzle["board"] and v not in puzzle["missing"]
                      and all(v in a for a in options)]
            if vowels and dollars(puzzle["score"]) >= VOWEL_PRICE and len(options) > 1:
                self.buy_vowel(puzzle, vowels[0])
                if puzzle["status"].startswith(SOLVED):
                    return True
        return False

    def play(self):
        # Before the first game the keys for OK and Spin do nothing, and say so, each time.
        self.refused(["Return"], "Start a new game first.", "Enter before the first game")
        self.refused(["alt+s"], "Start a new game first.", "Alt+S before the first game")
        self.press(["Insert+KP_Enter"], lambda u: u == "Tarvello", "the window's title on Orca's Insert+keypad Enter")

        solved = False
        last = {"board": "Click New Game to begin", "spoken": "Click New Game to begin"}
        for attempt in range(6):
            self.tab_to("New Game push button.")
            puzzle = self.start_puzzle(["space"], "New Game", last)
            if attempt == 0:
                self.where_am_i(puzzle)
                self.refused(["Return"], "Spin first.", "Enter before the first spin")
                # A letter typed too soon stays in the box, where the next one would join it.
                self.type("q")
                self.refused(["Return"], "Spin first. The box holds q.", "Enter with a letter left in the box")
                self.keys("BackSpace")
                self.refused(["Return"], "Spin first.", "Enter again before the spin")
            if self.play_puzzle(puzzle):
                solved = True
                break
            last = puzzle
            print("the puzzle was lost; a new game", file=sys.stderr)
        check(solved, "six games in a row were lost")

        self.tab_to("Next Puzzle push button.")
        puzzle = self.start_puzzle(["space"], "Next Puzzle", puzzle)
        # The same vowel twice by its button: the second reply is spoken in full too, whatever it repeats.
        focused = self.tab_to("Buy vowel E push button.")
        self.hear(lambda u: u == f"Costs ${VOWEL_PRICE}.", "the vowel button's price", focused)
        for _ in range(2):
            said = self.reply(lambda: self.keys("space"), "the reply to the vowel E")
            check(REPLY.match(said) and TURNS.search(said) or "Puzzle: " in said, f"the vowel E: {said!r}")
            self.take_reply(puzzle, said, "the vowel E")
        self.tab_to("Guess text.")
        # A wrong answer, twice: each reply says what was judged, and the second repeats the first's status.
        wrong = "NOT THE ANSWER"
        for _ in range(2):
            said = self.reply(lambda: (self.keys("ctrl+a"), self.type(wrong), self.keys("Return")), "a wrong answer")
            expected = (f"Sorry, that is incorrect please try again. You guessed {wrong}. "
                        f"Turns left: {puzzle['turns'] - 1}.")
            check(said == expected, f"a wrong answer: {said!r}, expected {expected!r}")
            self.take_reply(puzzle, said, "a wrong answer")
        # A vowel by its access key from the guess box, bought or refused as the score allows; where it costs the
        # last turn, the reply says why before it says the puzzle is lost.
        said = self.reply(lambda: self.keys("alt+a"), "the reply to Alt+A")
        check(said.startswith(("There ", "That letter is already in the puzzle.", "Cannot buy any vowels.")),
              f"Alt+A: {said!r}")
        self.take_reply(puzzle, said, "the vowel A by Alt+A")
        check((LOST in said) == (puzzle["turns"] <= 0), f"Alt+A at {puzzle['turns']} turns: {said!r}")

        for utterance in self.speech.said:
            for word in ("notification", "Status:", "Puzzle number"):
                check(word not in utterance, f"Orca said {word!r}: {utterance!r}")


def main():
    player = None
    try:
        player = Player(sys.argv[1], sys.argv[2])
        player.play()
    except (Failure, Misspoken) as failure:
        print(f"orca_game: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if player is not None:
            player.close()
    print("orca_game: passed", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
