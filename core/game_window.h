// The window's controls as the rules see them, so that every rule runs without a display.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "core/picture.h"
#include "core/text.h"

namespace tarvello {

// The controls keep the names the game has always given them. What each one holds:
//
//   lblpuzz    the board: the puzzle with each hidden letter as "-"
//   lblCat     the category of the puzzle in play
//   lblscore   the score, in the desktop's currency format
//   lblT       the turns left, as plain decimal digits
//   lblStat    the status line: what the last action did
//   Label5     the number of the puzzle in the library, 1 to 602
//   cmdSpin    Spin
//   cmdGo      OK: hands the text in txtGuess to the judge
//   cmdNext    Next Puzzle, once a puzzle is solved
//   tmrTimer   the spin timer, one tick per step of the wheel
//   txtGuess   the text box a letter or a whole answer is typed into
//   cmdV       the five vowel buttons, 0 to 4 for A, E, I, O, U
//   picWindow  the picture the wheel is drawn in

// Labels whose captions the game sets; the game keeps what they show in its state and never reads them back.
enum class Label { lblpuzz, lblCat, lblscore, lblT, lblStat, Label5 };

// Controls whose enabled state the game switches.
enum class Control { cmdSpin, cmdGo, cmdNext, tmrTimer };

class GameWindow {
 public:
  virtual ~GameWindow() = default;

  virtual void SetCaption(Label label, const Text& text) = 0;

  virtual bool IsEnabled(Control control) const = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;

  virtual Text GuessText() const = 0;
  // Sets the text box without raising its change event: the rules run GuessTextChanged themselves.
  virtual void SetGuessText(const Text& text) = 0;
  virtual void FocusGuess() = 0;

  // The caption of vowel button 0 to 4.
  virtual Text VowelCaption(int index) const = 0;

  virtual Picture& picWindow() = 0;
};

}  // namespace tarvello
