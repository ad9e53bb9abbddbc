// Drawing one frame of the prize wheel.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "core/game_state.h"
#include "core/picture.h"

namespace tarvello {

float Pi();

// Paints the wheel from the current angles, then turns every segment by spinSpeed.
void DrawWheel(GameState& state, Picture& picture);

}  // namespace tarvello
