// The wheel's spin: the random start, the slow-down schedule, the landing window and the result band.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "prize_wheel/spin.h"

#include "core/rounding.h"
#include "prize_wheel/draw_wheel.h"
#include "prize_wheel/segments.h"

namespace tarvello {

namespace {

constexpr float kTicksAtStartingSpeed = 30;
constexpr float kLowestStartingSpeed = 6;
constexpr float kStartingSpeedRange = 6;
constexpr float kSpeedStep = 1;
// The pointer stands straight up; a segment holds it when its rounded spoke plus half a wedge lies within half
// a segment of the standard wheel either side.
constexpr double kPointerDegrees = 90;
constexpr double kHalfStandardSegment = 360.0 / kSegmentCount / 2.0;
constexpr double kWindowLow = kPointerDegrees - kHalfStandardSegment;
constexpr double kWindowHigh = kPointerDegrees + kHalfStandardSegment;

}  // namespace

void StartSpin(Wheel& wheel, RandomSource& random) {
  random.ReseedFromClock();
  wheel.spinCountdown = kTicksAtStartingSpeed;
  const float r = random.Draw();
  const float spread = r * kStartingSpeedRange;
  wheel.spinSpeed = spread + kLowestStartingSpeed;
}

SpinStep AdvanceSpin(Wheel& wheel, Picture& picture) {
  if (wheel.spinCountdown <= 0) {
    wheel.spinSpeed = wheel.spinSpeed - kSpeedStep;
    // Three ticks per degree of the new speed; formed in double and only then narrowed, so 30 * 0.1 stays 3.
    wheel.spinCountdown = static_cast<float>(30.0 * (static_cast<double>(wheel.spinSpeed) * 0.1));
  } else {
    wheel.spinCountdown = wheel.spinCountdown - 1;
  }

  if (wheel.spinSpeed > 0) {
    DrawWheel(wheel, picture);
    return SpinStep{};
  }
  // Stopped: this tick draws no wheel; the result goes over the last frame.
  return SpinStep{true, LandingSegment(wheel)};
}

int LandingSegment(const Wheel& wheel) {
  const double halfSegment = wheel.segmentDegrees / 2.0;
  for (int i = 1; i <= kSegmentCount; ++i) {
    const double rounded = RoundHalfEven(wheel.segments[i].angle);
    const double pointerAt = rounded + halfSegment;
    if (pointerAt >= kWindowLow && pointerAt <= kWindowHigh) return i;
  }
  return 0;
}

void PaintBand(const Wheel& wheel, Picture& picture, int landed, const Text& text) {
  const WheelSegment& segment = wheel.segments[landed];
  const float lineHeight = picture.TextHeight(segment.label);
  const auto top = static_cast<float>(wheel.wheelHeight - static_cast<double>(lineHeight));
  picture.Box(0, top, static_cast<float>(wheel.wheelWidth), static_cast<float>(wheel.wheelHeight), segment.color);
  picture.SetForeColor(wheel.segments[TwoPlacesOn(landed)].color);
  const float textWidth = picture.TextWidth(text);
  picture.SetCurrentPosition(static_cast<float>((wheel.wheelWidth - static_cast<double>(textWidth)) / 2.0), top);
  picture.Print(text);
}

}  // namespace tarvello
