// The wheel's spin: the random start, the slow-down schedule, and which segment stands under the pointer.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "core/picture.h"
#include "core/random_source.h"
#include "prize_wheel/wheel.h"

namespace tarvello {

// Where a tick left the wheel. `landed` is the segment under the pointer once stopped, 0 when none is.
struct SpinStep {
  bool stopped = false;
  int landed = 0;
};

// The starting countdown and a random starting speed of 6 up to 12 degrees a tick.
void StartSpin(Wheel& wheel, RandomSource& random);

// One tick of the schedule: while the speed stays above 0 the wheel is drawn and turned; the tick that brings
// it to 0 draws nothing and reports where it stopped.
SpinStep AdvanceSpin(Wheel& wheel, Picture& picture);

// The first segment whose rounded angle puts the pointer in its wedge, or 0 when none does.
int LandingSegment(const Wheel& wheel);

// One line of text across the full width at the bottom of the picture, in the landed segment's own colours.
void PaintBand(const Wheel& wheel, Picture& picture, int landed, const Text& text);

}  // namespace tarvello
