# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""The board as a listener takes it back from its spoken form, for both players of the accessibility tests."""


class Misspoken(Exception):
    pass


def board_from_speech(spoken):
    """The board as the rules hold it: "T blank, S" is "T- S"."""
    words = []
    for word in spoken.split(", "):
        tokens = word.split(" ")
        if not all(t == "blank" or len(t) == 1 for t in tokens):
            raise Misspoken(f"the board is not spoken letter by letter: {spoken!r}")
        words.append("".join("-" if t == "blank" else t for t in tokens))
    return " ".join(words)


def hidden_count(board):
    n = board.count("-")
    return "No letters hidden" if n == 0 else "1 letter hidden" if n == 1 else f"{n} letters hidden"
