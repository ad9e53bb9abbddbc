// Spin and SpinTick as the game plays them: the wheel turns and reports, the game applies where it landed.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "game/game_services.h"
#include "game/game_state.h"

namespace tarvello {

void Spin(GameState& state, GameServices& services);
void SpinTick(GameState& state, GameServices& services);

}  // namespace tarvello
