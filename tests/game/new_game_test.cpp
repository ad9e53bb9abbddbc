// New game and next puzzle through the recording stand-ins: the board mask, the draw, the order of steps and what
// survives.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/new_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game_fakes.h"

namespace tarvello {
namespace {

using fakes::FakeDesktop;

// Runs MaskPuzzle, PuzzleIndexForDraw, StartNewGame and NextPuzzle and checks their results. The
// first two are tested by tables of input and output; the other two by the fake desktop's journal
// and by the game state left behind. Where the drawn puzzle matters, the draws are put into
// desk.random before the call. NextPuzzle goes through the new-game steps and puts the score back
// afterwards, so its test looks at the order of entries as well as the final state.
struct MaskCase {
  Text answer;
  Text board;
};

// Every board is as long as its answer, so a letter found is uncovered exactly where it stands.
const MaskCase kMaskCases[] = {
    {U"", U""},
    {U"CANNON TOWER", U"------ -----"},
    {U"IT'S 4.", U"--'- 4."},
    {U"X-RAY", U"-----"},
    {U"@", U"@"},
    {U"A", U"-"},
    {U"Z", U"-"},
    {U"[", U"["},
    {U" ", U" "},
    {U"\x1f", U"\x1f"},
    {Text(1, U'\0') + U"AB", Text(1, U'\0') + U"--"},
    {U"A\tB", U"-\t-"},
    {U"Cafe", U"----"},
    {U"CAF\u00c9 TEST", U"---- ----"},
    {U"\u00c9T\u00c9", U"---"},
    {U"\u0391\u0392\u0393", U"---"},         // Greek
    {U"\u05E9\u05DC\u05D5\u05DD", U"----"},  // Hebrew, which has no capitals
    {U"\u4E2D\u6587", U"--"},                // Chinese
    {U"\u02BC", U"-"},                       // a modifier letter
    {U"E\u0301", U"-\u0301"},                // a combining accent is no letter of its own
    {U"\u0663 \uFF15", U"\u0663 \uFF15"},    // digits of other scripts
    {U"WHEEL \U0001F3A1!", U"----- \U0001F3A1!"},
    {U"\u00AB\u20AC\u00BB", U"\u00AB\u20AC\u00BB"},
};

TEST(MaskPuzzle, HidesLettersOfAnyAlphabetAndShowsEveryOtherCharacterInPlace) {
  for (const MaskCase& c : kMaskCases) {
    EXPECT_EQ(ToUtf8(MaskPuzzle(c.answer)), ToUtf8(c.board)) << '"' << ToUtf8(c.answer) << '"';
  }
}

TEST(PuzzleIndexForDraw, MapsTheDrawOntoTheLibraryAndNeverPastIt) {
  struct Case {
    float draw;
    int index;
    const char* why;
  };
  // The indices fit draw times 602, rounded down, plus 1, then held within 1 to 602. A draw of 1
  // would give 603 and is held at 602; -0.5 would give -300 and is raised to 1.
  const Case cases[] = {
      {0.0f, 1, "the smallest draw"},
      {std::nextafter(1.0f, 0.0f), 602, "the largest draw"},
      // Just below 1/301 the single-precision product rounds up to 2 and would draw puzzle 3.
      {0x1.b37484p-9f, 2, "the product in double precision"},
      {1.0f, 602, "a draw of 1, outside the range"},
      {-0.5f, 1, "a negative draw"},
      {std::nanf(""), 1, "not a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(PuzzleIndexForDraw(c.draw), c.index) << c.why;
}

TEST(PuzzleIndexForDraw, EveryIndexCanBeDrawn) {
  for (int k = 1; k <= kLibrarySize; ++k) {
    // The middle of entry k's slice, far enough from both borders that rounding to float cannot
    // move it to a neighbour. For k = 1 it is 0.5 / 602, which scales back to about 0.5 and gives
    // index 1.
    const float r = static_cast<float>((k - 0.5) / kLibrarySize);
    EXPECT_EQ(PuzzleIndexForDraw(r), k) << r;
  }
}

// A loaded library whose entry k is "PUZZLE k" in category "CATEGORY k".
struct Desk {
  FakeDesktop desk;
  GameState state;
  Desk() {
    // Entries are numbered from 1, as the drawn index is.
    for (int k = 1; k <= kLibrarySize; ++k) {
      state.puzzles[k] = U"PUZZLE " + DecimalText(k);
      state.categories[k] = U"CATEGORY " + DecimalText(k);
    }
  }
};

// 0.5 draws entry 302.
TEST(StartNewGame, TakesItsStepsInOrder) {
  Desk d;
  d.desk.random.draws = {0.5f};
  StartNewGame(d.state, d.desk.services);

  const std::vector<std::string> expected = {
      "lblpuzz = ",
      "txtGuess = ",
      "cue sn00036a.wav sync",
      "reseed",
      "draw",
      "lblCat = CATEGORY 302",
      "lblpuzz = ------ 302",
      "lblscore = $0.00",
      "lblT = 5",
      "lblStat = Welcome to Tarvello. Spin the wheel to begin!",
      "Label5 = 302",
      "enable cmdSpin",
      "told puzzle started (score 0): Welcome to Tarvello. Spin the wheel to begin!",
  };
  EXPECT_EQ(d.desk.journal, expected);
  EXPECT_EQ(d.state.puzzleIndex, 302);
  EXPECT_EQ(ToUtf8(d.state.puzzle), "PUZZLE 302");
  EXPECT_EQ(ToUtf8(d.state.category), "CATEGORY 302");
  EXPECT_EQ(d.state.turnsLeft, 5);
  EXPECT_EQ(d.desk.window.focusCount, 1);
}

TEST(StartNewGame, LaysOutAndDrawsTheWheelAtThePicturesSize) {
  Desk d;
  StartNewGame(d.state, d.desk.services);
  EXPECT_EQ(d.state.wheel.wheelWidth, 361);
  EXPECT_EQ(d.state.wheel.wheelHeight, 413);
  EXPECT_FALSE(d.state.wheel.segments[1].label.empty());
  EXPECT_GT(d.state.wheel.segmentDegrees, 0.0f);
  EXPECT_FALSE(d.desk.window.picture.calls.empty());
}

TEST(StartNewGame, ReseedsBeforeEveryDraw) {
  Desk d;
  // 0 draws entry 1, and 0.999 x 602 = 601.398 draws entry 602.
  d.desk.random.draws = {0.0f, 0.999f};
  StartNewGame(d.state, d.desk.services);
  EXPECT_EQ(d.state.puzzleIndex, 1);
  StartNewGame(d.state, d.desk.services);
  EXPECT_EQ(d.state.puzzleIndex, 602);
  EXPECT_EQ(d.desk.random.reseeds, 2);
}

TEST(StartNewGame, KeepsTheSpinValueTheRunningSpinAndEveryButtonButSpin) {
  Desk d;
  // Score and turns start away from the values a new game gives them, so the checks can tell what
  // was reset from what was kept.
  d.state.score = Money::Whole(3000);
  d.state.turnsLeft = -2;
  d.state.guess = U"N";
  d.state.spinValue = Money::Whole(900);
  d.state.wheel.spinSpeed = 7.5f;
  d.state.wheel.spinCountdown = 3.0f;
  d.state.controls[Control::cmdGo] = true;
  d.state.controls[Control::cmdNext] = true;
  d.state.controls[Control::tmrTimer] = true;

  StartNewGame(d.state, d.desk.services);

  EXPECT_EQ(d.state.score, Money{});
  EXPECT_EQ(d.state.turnsLeft, 5);
  // The guess survives in the state although the journal shows txtGuess being emptied.
  EXPECT_EQ(ToUtf8(d.state.guess), "N");
  EXPECT_EQ(d.state.spinValue, Money::Whole(900));
  EXPECT_EQ(d.state.wheel.spinSpeed, 7.5f);
  EXPECT_EQ(d.state.wheel.spinCountdown, 3.0f);
  EXPECT_TRUE(d.state.controls[Control::cmdGo]);
  EXPECT_TRUE(d.state.controls[Control::cmdNext]);
  EXPECT_TRUE(d.state.controls[Control::tmrTimer]);
  EXPECT_TRUE(d.state.controls[Control::cmdSpin]);
  // No control is turned off, so a timer that was running stays on through the new game.
  EXPECT_TRUE(d.desk.Only("disable").empty());
}

TEST(NextPuzzle, DisablesItselfFirstAndKeepsTheScoreExactly) {
  Desk d;
  d.state.score = Money{12345678};  // 1,234.5678
  d.state.controls[Control::cmdNext] = true;

  NextPuzzle(d.state, d.desk.services);

  EXPECT_EQ(d.desk.journal.front(), "disable cmdNext");
  EXPECT_FALSE(d.desk.window.IsEnabled(Control::cmdNext));
  EXPECT_EQ(d.state.score, Money{12345678});
  EXPECT_EQ(d.desk.Only("lblscore"), (std::vector<std::string>{"lblscore = $0.00", "lblscore = $1,234.57"}));
  // The window hears of the new puzzle once, with the score it keeps.
  EXPECT_EQ(
      d.desk.Only("told"),
      std::vector<std::string>{"told puzzle started (score 1234.5678): Welcome to Tarvello. Spin the wheel to begin!"});
  EXPECT_EQ(d.desk.journal.end()[-2], "lblscore = $1,234.57");
  EXPECT_EQ(d.desk.Only("cue "), std::vector<std::string>{"cue sn00036a.wav sync"});
  EXPECT_EQ(d.state.turnsLeft, 5);
}

}  // namespace
}  // namespace tarvello
