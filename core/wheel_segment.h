// One segment of the prize wheel.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "core/money.h"
#include "core/picture.h"
#include "core/text.h"

namespace tarvello {

// What landing on a segment does. A wheel not yet laid out holds only blank segments, which do nothing.
enum class SegmentKind { Blank, Prize, Bankrupt, LoseATurn };

struct WheelSegment {
  float angle = 0;  // degrees, counter-clockwise from the positive x axis, of the segment's own spoke
  Color color = 0;
  Text label;  // as painted: "200" to "1200", "B" or "L"
  SegmentKind kind = SegmentKind::Blank;
  Money prize;  // what each found consonant earns after landing here; prize segments only
};

}  // namespace tarvello
