// The board as the rules hold it and as the window shows it.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <algorithm>

#include "core/text.h"
#include "game/letters.h"

namespace tarvello {

// Word wrap may break a line after a hyphen, and the board's hidden letters are hyphens: "-|EDICINE" would cut
// a word in two once some of its letters are found. On screen they are non-breaking hyphens, which look the same.
inline constexpr char32_t kHiddenLetterOnScreen = U'\u2011';

inline Text BoardOnScreen(Text board) {
  std::replace(board.begin(), board.end(), kHiddenLetter, kHiddenLetterOnScreen);
  return board;
}

inline Text BoardFromScreen(Text shown) {
  std::replace(shown.begin(), shown.end(), kHiddenLetterOnScreen, kHiddenLetter);
  return shown;
}

}  // namespace tarvello
