// Why a key meant for a disabled button did nothing, as the game tells the window: a reason for every state.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/refused_key.h"

#include <gtest/gtest.h>

#include <string>

#include "game_fakes.h"

namespace tarvello {
namespace {

struct RefusalCase {
  const char* state;
  bool game;
  bool ok, spin, next, turning;
  RefusedKey key;
  Refusal reason;
};

// Each state the enabling rules can leave the buttons in, with a key the window found disabled. A button on
// here was enabled by a handler the key waited for.
const RefusalCase kRefusalCases[] = {
    {"before the first game", false, false, false, false, false, RefusedKey::ok, Refusal::noGameYet},
    {"before the first game", false, false, false, false, false, RefusedKey::spin, Refusal::noGameYet},
    {"before the first game", false, false, false, false, false, RefusedKey::nextPuzzle, Refusal::noGameYet},
    {"a spin before the first game", false, true, false, false, true, RefusedKey::spin, Refusal::noGameYet},
    {"a new puzzle", true, false, true, false, false, RefusedKey::ok, Refusal::spinFirst},
    {"OK came on", true, true, false, false, false, RefusedKey::ok, Refusal::okCameOn},
    {"the wheel turning", true, true, false, false, true, RefusedKey::spin, Refusal::wheelTurning},
    {"a prize landing", true, true, false, false, false, RefusedKey::spin, Refusal::guessFirst},
    {"Spin came on", true, false, true, false, false, RefusedKey::spin, Refusal::spinCameOn},
    {"a puzzle not yet solved", true, false, true, false, false, RefusedKey::nextPuzzle, Refusal::solveFirst},
    {"Next Puzzle came on", true, false, true, true, false, RefusedKey::nextPuzzle, Refusal::nextCameOn},
};

TEST(RefuseKey, GivesTheReasonTheStateCallsForAndChangesNothing) {
  for (const RefusalCase& c : kRefusalCases) {
    SCOPED_TRACE(std::string(c.state) + ", key " + std::to_string(static_cast<int>(c.key)));
    fakes::FakeDesktop desk;
    GameState state;
    if (c.game) state.board = U"-----";
    state.controls[Control::cmdGo] = c.ok;
    state.controls[Control::cmdSpin] = c.spin;
    state.controls[Control::cmdNext] = c.next;
    state.controls[Control::tmrTimer] = c.turning;

    RefuseKey(state, desk.services, c.key, U"q");

    EXPECT_EQ(desk.journal, std::vector<std::string>{std::string("told refused, ") + fakes::NameOf(c.reason) +
                                                     ", the box holding \"q\""});
  }
}

}  // namespace
}  // namespace tarvello
