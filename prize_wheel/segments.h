// The 24 wheel segments in their starting position.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "prize_wheel/wheel.h"

namespace tarvello {

// The 16-colour palette, packed; the wheel uses its bright half.
Color PaletteColor(int entry);

void BuildSegments(Wheel& wheel);

// The segment two places on from segment i: its colour marks segment i's dot, label and band text.
int TwoPlacesOn(int i);

}  // namespace tarvello
