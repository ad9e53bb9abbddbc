// Starting a new game or the next puzzle, and the board that hides the answer's letters.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "game/game_services.h"
#include "game/game_state.h"

namespace tarvello {

inline constexpr std::int16_t kTurnsPerPuzzle = 5;

// Letters of any alphabet become "-"; every other character shows as itself.
Text MaskPuzzle(const Text& puzzle);

// The drawn index: the integer part of 602 * r + 1, formed in double precision.
std::int16_t PuzzleIndexForDraw(float r);

void StartNewGame(GameState& state, GameServices& services);
void NextPuzzle(GameState& state, GameServices& services);

}  // namespace tarvello
