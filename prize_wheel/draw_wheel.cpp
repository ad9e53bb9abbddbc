// One frame of the prize wheel: rim, spokes and dots, flood-filled wedges, labels, hub and pointer.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "prize_wheel/draw_wheel.h"

#include <cmath>

#include "core/rounding.h"
#include "prize_wheel/segments.h"

namespace tarvello {

namespace {

constexpr float kRimRadius = 150;
constexpr float kDotRadius = 4;
constexpr float kLabelRadius = 130;
constexpr float kHubRadius = 5;
constexpr Color kHubColor = PackColor(255, 0, 255);
constexpr Color kPointerColor = PackColor(255, 128, 0);
constexpr int kPointerWidth = 5;
// The pointer stands above the centre, from just inside the rim to just outside it.
constexpr double kPointerFootAboveCentre = 140;
constexpr double kPointerTipAboveCentre = 160;

float Radians(double degrees) { return static_cast<float>(degrees * Pi() / 180.0); }

}  // namespace

float Pi() { return static_cast<float>(4.0 * std::atan(1.0)); }

void DrawWheel(Wheel& wheel, Picture& picture) {
  const std::int16_t cx = ToIntHalfEven<std::int16_t>(wheel.wheelWidth / 2.0);
  const std::int16_t cy = ToIntHalfEven<std::int16_t>(wheel.wheelHeight / 2.0);
  const float centreX = cx;
  const float centreY = cy;

  picture.Clear();
  picture.SetForeColor(kBlack);
  picture.SetFillStyle(FillStyle::Transparent);
  picture.Circle(centreX, centreY, kRimRadius);

  for (int i = 1; i <= kSegmentCount; ++i) {
    WheelSegment& segment = wheel.segments[i];
    const float g = Radians(segment.angle);
    const auto dx = static_cast<float>(kRimRadius * std::cos(static_cast<double>(g)));
    const auto dy = static_cast<float>(-kRimRadius * std::sin(static_cast<double>(g)));
    picture.Line(centreX, centreY, centreX + dx, centreY + dy);
    picture.SetFillStyle(FillStyle::Solid);
    picture.SetFillColor(wheel.segments[TwoPlacesOn(i)].color);
    picture.Circle(centreX + dx, centreY + dy, kDotRadius);

    // The stored angle runs one step ahead of the picture; an angle of exactly 360 is left alone.
    segment.angle = segment.angle + wheel.spinSpeed;
    if (segment.angle > 360) segment.angle = segment.angle - 360;
  }

  // Each wedge's middle is taken from the spoke as drawn, one step behind the advanced angle.
  for (int j = 1; j <= kSegmentCount; ++j) {
    const WheelSegment& segment = wheel.segments[j];
    const float g = Radians(static_cast<double>(segment.angle) + wheel.segmentDegrees / 2.0 - wheel.spinSpeed);
    const auto dx = static_cast<float>(kLabelRadius * std::cos(static_cast<double>(g)));
    const auto dy = static_cast<float>(-kLabelRadius * std::sin(static_cast<double>(g)));
    picture.FillRegion(ToIntHalfEven<std::int32_t>(centreX + dx), ToIntHalfEven<std::int32_t>(centreY + dy),
                       segment.color);

    picture.SetForeColor(wheel.segments[TwoPlacesOn(j)].color);
    // Centred on the exact middle of the picture, which for an odd size lies half a pixel from the drawn centre.
    const float w = picture.TextWidth(segment.label);
    const float h = picture.TextHeight(segment.label);
    picture.SetCurrentPosition(static_cast<float>((wheel.wheelWidth - static_cast<double>(w)) / 2.0 + dx),
                               static_cast<float>((wheel.wheelHeight - static_cast<double>(h)) / 2.0 + dy));
    picture.Print(segment.label);
  }

  picture.SetForeColor(kBlack);
  picture.SetFillColor(kHubColor);
  picture.SetFillStyle(FillStyle::Solid);
  picture.Circle(centreX, centreY, kHubRadius);

  picture.SetDrawWidth(kPointerWidth);
  const std::int16_t pointerFoot = ToIntHalfEven<std::int16_t>(cy - kPointerFootAboveCentre);
  const std::int16_t pointerTip = ToIntHalfEven<std::int16_t>(cy - kPointerTipAboveCentre);
  picture.Line(centreX, pointerFoot, centreX, pointerTip, kPointerColor);
  picture.SetDrawWidth(1);
}

}  // namespace tarvello
