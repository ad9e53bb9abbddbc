# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""The board as a listener takes it back from its spoken form, for both players of the accessibility tests."""


class Misspoken(Exception):
    pass


def board_from_speech(spoken):
    """The board as the rules hold it: "T blank, S" is "T- S".

    Read token by token, not split at every ", ": a comma the board shows is a token of its own, so in
    "2 0 , 0 0 0, blank" only the comma that follows a token straight away parts two words."""
    words, word, i = [], "", 0
    while i < len(spoken):
        if spoken.startswith("blank", i):
            word, i = word + "-", i + len("blank")
        elif spoken[i] != " ":
            word, i = word + spoken[i], i + 1
        else:
            raise Misspoken(f"the board is not spoken letter by letter: {spoken!r}")
        if spoken.startswith(", ", i):
            words.append(word)
            word, i = "", i + 2
        elif spoken.startswith(" ", i):
            i += 1
            if i == len(spoken):
                raise Misspoken(f"the board is not spoken letter by letter: {spoken!r}")
        elif i < len(spoken):
            raise Misspoken(f"the board is not spoken letter by letter: {spoken!r}")
    if not word:
        raise Misspoken(f"the board is not spoken letter by letter: {spoken!r}")
    words.append(word)
    return " ".join(words)


def hidden_count(board):
    n = board.count("-")
    return "No letters hidden" if n == 0 else "1 letter hidden" if n == 1 else f"{n} letters hidden"
