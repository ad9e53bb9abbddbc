// What the rules tell the window has happened, once they have shown it: the window words it for a screen reader.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <variant>

#include "core/money.h"
#include "core/text.h"

namespace tarvello {

// A key meant to press a button that was disabled, and so did nothing.
enum class RefusedKey {
  ok,          // Enter while OK is disabled
  spin,        // Spin's access key while Spin is disabled
  nextPuzzle,  // Next Puzzle's access key while Next Puzzle is disabled
};

// Why an action did nothing.
enum class Refusal {
  noGameYet,     // nothing to guess, spin or go on from before the first game
  spinFirst,     // OK before a spin has opened it
  okCameOn,      // Enter waited for the handler before it, which enabled OK meanwhile
  wheelTurning,  // Spin while the wheel still turns
  guessFirst,    // Spin while the last landing's value is still to be guessed for
  spinCameOn,    // Spin's key waited for the handler before it, which enabled Spin meanwhile
  solveFirst,    // Next Puzzle before this puzzle is solved
  nextCameOn,    // Next Puzzle's key waited for the handler before it, which enabled it meanwhile
};

// How a guess was judged, one value for each way the judge can end.
enum class Verdict {
  notALetter,         // a number
  noGame,             // before the first game
  vowelUnaffordable,  // a vowel the score cannot pay for
  alreadyShown,       // a character the board shows already
  found,              // a letter of the answer
  noneFound,          // a letter the answer does not hold
  rightAnswer,
  wrongAnswer,
};

// Where a guess came from: typed into the guess box, or a vowel button's letter.
enum class GuessSource { typed, vowelButton };

namespace event {

// A puzzle is on the board: its category, five turns and the score it starts from. `status` is the status line.
struct PuzzleStarted {
  Text status;
  Money score;
};

struct WheelSpinning {};

// The wheel stopped. `result` is what its band shows ("$600", "BANKRUPT", "LOSE A TURN"); empty when a wheel that
// was never laid out stopped with nothing under the pointer.
struct WheelLanded {
  Text result;
  Money score;
};

// `reply` is what the status line said of the guess, before a win or a loss that followed replaced it.
struct GuessJudged {
  Text guess;
  GuessSource source = GuessSource::typed;
  Verdict verdict = Verdict::wrongAnswer;
  Text reply;
  Money score;
};

// `boxHolds` is the guess box's text at the time, which the next guess would be added to.
struct ActionRefused {
  Refusal reason = Refusal::noGameYet;
  Text boxHolds;
};

// The board equals the answer; `status` is the congratulations shown.
struct PuzzleWon {
  Text status;
};

// The turns ran out; `status` is the loss shown, with the answer on the board.
struct PuzzleLost {
  Text status;
};

}  // namespace event

using GameEvent = std::variant<event::PuzzleStarted, event::WheelSpinning, event::WheelLanded, event::GuessJudged,
                               event::ActionRefused, event::PuzzleWon, event::PuzzleLost>;

}  // namespace tarvello
