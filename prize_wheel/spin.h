// Spinning the wheel, its slow-down schedule and the landing under the pointer.
#pragma once

#include "game/game_services.h"
#include "game/game_state.h"

namespace tarvello {

void Spin(GameState& state, GameServices& services);
void SpinTick(GameState& state, GameServices& services);

// The first segment whose rounded angle puts the pointer in its wedge, or 0 when none does.
int LandingSegment(const GameState& state);

}  // namespace tarvello
