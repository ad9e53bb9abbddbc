// The prize wheel's own record: its 24 segments, the size of one, the spin's speed and countdown, and the size of the
// picture it is drawn in.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>

#include "core/money.h"
#include "core/one_based.h"
#include "core/picture.h"
#include "core/text.h"

namespace tarvello {

inline constexpr int kSegmentCount = 24;

// What landing on a segment does. A wheel not yet laid out holds only blank segments, which do nothing.
enum class SegmentKind { Blank, Prize, Bankrupt, LoseATurn };

struct WheelSegment {
  float angle = 0;  // degrees, counter-clockwise from the positive x axis, of the segment's own spoke
  Color color = 0;
  Text label;  // as painted: "200" to "1200", "B" or "L"
  SegmentKind kind = SegmentKind::Blank;
  Money prize;  // what each found consonant earns after landing here; prize segments only
};

struct Wheel {
  OneBased<WheelSegment, kSegmentCount> segments;
  float segmentDegrees = 0;
  // Ticks left before the speed next drops.
  float spinCountdown = 0;
  // Degrees every segment turns at each frame.
  float spinSpeed = 0;
  // The picture's inner size in pixels, as the new game read it.
  std::int32_t wheelWidth = 0;
  std::int32_t wheelHeight = 0;
};

}  // namespace tarvello
