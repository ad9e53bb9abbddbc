// A spin meeting the other handlers while the wheel turns: a new game, a guess, a second press of Spin.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/guess.h"
#include "game/new_game.h"
#include "wheel_stand.h"

namespace tarvello::tests {
namespace {

// A game of "TESTS" in progress on the built wheel; every draw that is not queued is 0.
struct GameInProgress : WheelStand {
  GameInProgress() { fakes::FillLibrary(state, U"TESTS", U"Thing"); }
  void Tick(int count) {
    for (int i = 0; i < count; ++i) SpinTick(state, desk.services);
  }
  void Guess(const Text& letter) { SubmitGuess(state, desk.services, letter); }
};

TEST(SpinEvents, NewGameWhileTurningRestartsTheWheelAndTheLandingCountsForTheNewPuzzle) {
  GameInProgress game;
  StartNewGame(game.state, game.desk.services);
  Spin(game.state, game.desk.services);
  // Left alone, this spin would land on segment 5's "1000"; restarted after tick 8 it comes to rest on an "L".
  game.Tick(8);
  game.state.turnsLeft = 2;

  StartNewGame(game.state, game.desk.services);
  ASSERT_TRUE(game.desk.window.IsEnabled(Control::tmrTimer));
  ASSERT_EQ(game.state.turnsLeft, 5);
  ASSERT_EQ(game.state.wheel.spinSpeed, 6.0f);

  game.desk.journal.clear();
  EXPECT_EQ(game.TickUntilLanded(), 81 - 8);
  EXPECT_EQ(game.state.turnsLeft, 4);
  EXPECT_EQ(game.desk.journal, (fakes::Journal{"lblT = 4", "cue buzzer.wav async", "enable cmdSpin", "disable cmdGo",
                                               "disable tmrTimer", "told wheel landed (score 0): LOSE A TURN"}));
  EXPECT_EQ(game.desk.window.picture.printed.back().first, U"LOSE A TURN");
}

TEST(SpinEvents, GuessWhileTurningEarnsTheLastLandingsValueAndASecondPressLeavesTheSpinAlone) {
  GameInProgress game;
  game.desk.random.draws = {0.0f, 0.0f, 0.45f};  // the puzzle, a spin onto "1000", a spin onto "600"
  StartNewGame(game.state, game.desk.services);
  Spin(game.state, game.desk.services);
  ASSERT_EQ(game.TickUntilLanded(), 81);
  ASSERT_EQ(game.state.spinValue, Money::Whole(1000));
  game.Guess(U"S");
  ASSERT_EQ(game.state.score, Money::Whole(2000));

  Spin(game.state, game.desk.services);
  game.Tick(10);
  game.Guess(U"T");
  // Paid at the value of the last landing; OK closes and Spin opens while the wheel still turns.
  EXPECT_EQ(game.state.score, Money::Whole(4000));
  EXPECT_TRUE(game.desk.window.IsEnabled(Control::tmrTimer));
  EXPECT_FALSE(game.desk.window.IsEnabled(Control::cmdGo));
  EXPECT_TRUE(game.desk.window.IsEnabled(Control::cmdSpin));

  const float speed = game.state.wheel.spinSpeed;
  const float countdown = game.state.wheel.spinCountdown;
  const int reseeds = game.desk.random.reseeds;
  game.desk.journal.clear();
  Spin(game.state, game.desk.services);
  // Nothing changes but the button; the window is told why the press did nothing else.
  EXPECT_EQ(game.desk.journal,
            (fakes::Journal{"disable cmdSpin", "told refused, wheel turning, the box holding \"\""}));
  EXPECT_EQ(game.state.wheel.spinSpeed, speed);
  EXPECT_EQ(game.state.wheel.spinCountdown, countdown);
  EXPECT_EQ(game.desk.random.reseeds, reseeds);

  // The schedule runs on as if nothing had happened; the money landing leaves both buttons off.
  EXPECT_EQ(game.TickUntilLanded(), 147 - 10);
  EXPECT_EQ(game.state.spinValue, Money::Whole(600));
  EXPECT_FALSE(game.desk.window.IsEnabled(Control::cmdSpin));
  EXPECT_FALSE(game.desk.window.IsEnabled(Control::cmdGo));
}

}  // namespace
}  // namespace tarvello::tests
