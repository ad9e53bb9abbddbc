// The values the window shows for the game: each change is made in the state and shown at once, in one place.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "game/game_services.h"
#include "game/game_state.h"

namespace tarvello {

void SetBoard(GameState& state, GameWindow& window, const Text& board);
void ShowStatus(GameState& state, GameWindow& window, const Text& text);
// The score in the desktop's currency format.
void ShowScore(const GameState& state, GameServices& services);
void ShowTurns(const GameState& state, GameWindow& window);
void SetEnabled(GameState& state, GameWindow& window, Control control, bool enabled);

}  // namespace tarvello
