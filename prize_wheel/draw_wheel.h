// Drawing one frame of the prize wheel.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "core/picture.h"
#include "prize_wheel/wheel.h"

namespace tarvello {

float Pi();

// Paints the wheel from the current angles, then turns every segment by spinSpeed.
void DrawWheel(Wheel& wheel, Picture& picture);

}  // namespace tarvello
