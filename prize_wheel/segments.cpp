// The wheel's segment table in its starting position, and the palette its colours come from.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "prize_wheel/segments.h"

#include <array>

#include "core/rounding.h"

namespace tarvello {

namespace {

// The classic 16-colour palette: a dark half, then its bright counterparts.
constexpr std::array<Color, 16> kPalette = {
    PackColor(0, 0, 0),       PackColor(0, 0, 128),   PackColor(0, 128, 0),   PackColor(0, 128, 128),
    PackColor(128, 0, 0),     PackColor(128, 0, 128), PackColor(128, 128, 0), PackColor(192, 192, 192),
    PackColor(128, 128, 128), PackColor(0, 0, 255),   PackColor(0, 255, 0),   PackColor(0, 255, 255),
    PackColor(255, 0, 0),     PackColor(255, 0, 255), PackColor(255, 255, 0), PackColor(255, 255, 255),
};

// The table repeats every eight segments: six prizes of 200 to 1200, then a bankrupt, then a lost turn.
constexpr int kSegmentsPerRound = 8;
constexpr int kBankruptPlace = 7;
constexpr int kLoseATurnPlace = 0;
constexpr int kPrizeStep = 200;
// A segment's spoke stands this far past its whole-degree step, so the pointer starts mid-wedge.
constexpr double kSpokeOffset = 7.5;
// Segment colours count down from the palette's last (bright) entry by the place in the round.
constexpr int kLastPaletteEntry = 15;

}  // namespace

Color PaletteColor(int entry) { return kPalette.at(static_cast<std::size_t>(entry)); }

void BuildSegments(Wheel& wheel) {
  const int count = decltype(wheel.segments)::Upper();
  wheel.segmentDegrees = static_cast<float>(360.0 / count);
  for (int i = 1; i <= count; ++i) {
    WheelSegment& segment = wheel.segments[i];
    const std::int32_t spoke = ToIntHalfEven<std::int32_t>(static_cast<double>(i) * wheel.segmentDegrees);
    segment.angle = static_cast<float>(spoke % 360 + kSpokeOffset);
    const int d = i % kSegmentsPerRound;
    if (d == kBankruptPlace) {
      segment.label = U"B";
      segment.kind = SegmentKind::Bankrupt;
      segment.prize = Money{};
    } else if (d == kLoseATurnPlace) {
      segment.label = U"L";
      segment.kind = SegmentKind::LoseATurn;
      segment.prize = Money{};
    } else {
      segment.label = DecimalText(d * kPrizeStep);
      segment.kind = SegmentKind::Prize;
      segment.prize = Money::Whole(d * kPrizeStep);
    }
    segment.color = PaletteColor(kLastPaletteEntry - d);
  }
}

int TwoPlacesOn(int i) { return (i + 1) % kSegmentCount + 1; }

}  // namespace tarvello
