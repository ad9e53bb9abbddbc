// The window's controls as the rules see them: what they show and whether they take input, set by the rules alone.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "core/picture.h"
#include "core/text.h"
#include "game/game_events.h"

namespace tarvello {

// The controls the rules talk to, by the names the rules give them. What each one holds:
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

// Labels whose captions the rules set.
enum class Label { lblpuzz, lblCat, lblscore, lblT, lblStat, Label5 };

// Controls whose enabled state the rules switch.
enum class Control { cmdSpin, cmdGo, cmdNext, tmrTimer };
inline constexpr int kSwitchedControls = 4;

// Only setters and news: what a control shows or whether it is enabled is the game's own state (GameState), which the
// window is told of, and so is what happened; the rules never ask the window. What the player typed reaches the rules
// with the event that hands it on.
class GameWindow {
 public:
  virtual ~GameWindow() = default;

  virtual void SetCaption(Label label, const Text& text) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  // Sets the text box without raising its change event: the rules run GuessTextChanged themselves.
  virtual void SetGuessText(const Text& text) = 0;
  virtual void FocusGuess() = 0;
  // After the rules have shown what happened: the window may tell a screen reader.
  virtual void Tell(const GameEvent& event) = 0;

  virtual Picture& picWindow() = 0;
};

}  // namespace tarvello
