// A game state with the wheel built and sized as a new game leaves it, and the recording desktop around it.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "game/game_state.h"
#include "game/spin_outcome.h"
#include "game_fakes.h"
#include "prize_wheel/segments.h"
#include "prize_wheel/spin.h"

namespace tarvello::tests {

struct WheelStand {
  fakes::FakeDesktop desk;
  GameState state;

  void BuildWheel() {
    BuildSegments(state.wheel);
    state.wheel.wheelWidth = static_cast<std::int32_t>(desk.window.picture.ScaleWidth());
    state.wheel.wheelHeight = static_cast<std::int32_t>(desk.window.picture.ScaleHeight());
  }

  // Ticks until the timer stops; returns the landing tick, or 0 if it never came.
  int TickUntilLanded(int limit = 1000) {
    for (int tick = 1; tick <= limit; ++tick) {
      SpinTick(state, desk.services);
      if (!desk.window.IsEnabled(Control::tmrTimer)) return tick;
    }
    return 0;
  }
};

}  // namespace tarvello::tests
