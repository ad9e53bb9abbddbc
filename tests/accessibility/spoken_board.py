# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""The board as a listener takes it back from its spoken form, for both players of the accessibility tests."""


class Misspoken(Exception):
    pass


# What the board's characters besides letters and digits are read out as.
NAMES = {"exclamation mark": "!", "quote": '"', "hash": "#", "dollar": "$", "percent": "%", "ampersand": "&",
         "apostrophe": "'", "open bracket": "(", "close bracket": ")", "asterisk": "*", "plus": "+", "comma": ",",
         "full stop": ".", "slash": "/", "colon": ":", "semicolon": ";", "less than": "<", "equals": "=",
         "greater than": ">", "question mark": "?", "at": "@", "blank": "-"}
# The longest first, so that no name is taken for the start of a longer one.
SPOKEN = sorted(NAMES, key=len, reverse=True)


def board_from_speech(spoken):
    """The board as the rules hold it: "T blank, S apostrophe" is "T- S'".

    Read token by token: a word's tokens are parted by a blank, words by a comma and a blank, and a token is a
    name or a single character."""
    def misspoken():
        return Misspoken(f"the board is not spoken letter by letter: {spoken!r}")

    def name_at(i):
        return next((n for n in SPOKEN if spoken.startswith(n, i) and spoken[i + len(n):][:1] in ("", " ", ",")), None)

    words, word, i = [], "", 0
    while i < len(spoken):
        name = name_at(i)
        if name is not None:
            word, i = word + NAMES[name], i + len(name)
        elif spoken[i] not in " ,":
            word, i = word + spoken[i], i + 1
        else:
            raise misspoken()
        if spoken.startswith(", ", i):
            words.append(word)
            word, i = "", i + 2
        elif spoken.startswith(" ", i):
            i += 1
            if i == len(spoken):
                raise misspoken()
        elif i < len(spoken):
            raise misspoken()
    if not word:
        raise misspoken()
    words.append(word)
    return " ".join(words)


def hidden_count(board):
    n = board.count("-")
    return "No letters hidden" if n == 0 else "1 letter hidden" if n == 1 else f"{n} letters hidden"
