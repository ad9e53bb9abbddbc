// How long a spin runs from its starting speed, and how far it turns the wheel.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "wheel_stand.h"

namespace tarvello::tests {
namespace {

struct SpinLengthCase {
  const char* name;
  float draw;
  float startingSpeed;
  int landingTick;
  double degreesTurned;
  double angleTolerance;  // 0: every angle must come out exactly
  float finalSpeed;
  int landingSegment;
};

void PrintTo(const SpinLengthCase& c, std::ostream* os) { *os << c.name; }

class SpinLength : public ::testing::TestWithParam<SpinLengthCase> {};

TEST_P(SpinLength, LandsOnTheTickItsStartingSpeedGivesAndTurnsTheWheelThatFar) {
  const SpinLengthCase& c = GetParam();
  WheelStand stand;
  stand.BuildWheel();
  const GameState start = stand.state;
  stand.state.controls[Control::cmdSpin] = true;
  stand.desk.random.draws = {c.draw};

  Spin(stand.state, stand.desk.services);
  ASSERT_EQ(stand.state.wheel.spinSpeed, c.startingSpeed);

  EXPECT_EQ(stand.TickUntilLanded(), c.landingTick);
  EXPECT_EQ(stand.state.wheel.spinSpeed, c.finalSpeed);
  // What a landing leaves for the next spin: three ticks per degree of the final speed.
  EXPECT_NEAR(stand.state.wheel.spinCountdown, 3.0 * c.finalSpeed, 1e-5);

  for (int i = 1; i <= kSegmentCount; ++i) {
    const double expected = std::fmod(start.wheel.segments[i].angle + c.degreesTurned, 360.0);
    if (c.angleTolerance == 0) {
      EXPECT_EQ(stand.state.wheel.segments[i].angle, static_cast<float>(expected)) << "segment " << i;
    } else {
      EXPECT_NEAR(stand.state.wheel.segments[i].angle, expected, c.angleTolerance) << "segment " << i;
    }
  }
  EXPECT_EQ(LandingSegment(stand.state.wheel), c.landingSegment);
}

// The largest draw below 1: six times it, plus 6, rounds up to exactly 12 in single precision.
const float kLargestDraw = std::nextafter(1.0f, 0.0f);

INSTANTIATE_TEST_SUITE_P(
    StartingSpeeds, SpinLength,
    ::testing::Values(
        // A whole turn: every segment ends where the build put it, segment 5's "1000" under the pointer.
        SpinLengthCase{"Six", 0.0f, 6.0f, 81, 360.0, 0, 0.0f, 5},
        SpinLengthCase{"SixAndAHalf", 0.0833333358f, 6.5f, 94, 436.5, 0, -0.5f, 24},
        SpinLengthCase{"EightPointSeven", 0.45f, 8.7f, 147, 874.2, 0.01, 8.7f - 9.0f, 19},
        SpinLengthCase{"Twelve", kLargestDraw, 12.0f, 240, 1944.0, 0, 0.0f, 19},
        SpinLengthCase{"JustUnderTwelve", 0.99999f, 11.99994f, 240, 1943.9856, 0.01, 11.99994f - 12.0f, 19}),
    [](const ::testing::TestParamInfo<SpinLengthCase>& info) { return std::string(info.param.name); });

TEST(SpinSchedule, HoldsTheStartingSpeedForThirtyTicksAndStepsDownOnTick31) {
  WheelStand stand;
  stand.BuildWheel();
  stand.desk.random.draws = {0.45f};
  Spin(stand.state, stand.desk.services);

  for (int tick = 1; tick <= 30; ++tick) {
    SpinTick(stand.state, stand.desk.services);
    ASSERT_EQ(stand.state.wheel.spinSpeed, 8.7f) << "tick " << tick;
  }
  // A countdown of exactly 0 has run out.
  EXPECT_EQ(stand.state.wheel.spinCountdown, 0.0f);

  SpinTick(stand.state, stand.desk.services);
  EXPECT_EQ(stand.state.wheel.spinSpeed, 8.7f - 1.0f);
  EXPECT_EQ(stand.state.wheel.spinCountdown, static_cast<float>(30.0 * ((8.7f - 1.0f) * 0.1)));
}

TEST(SpinSchedule, EveryTickOfATurningWheelDrawsAFrameAndTheLandingTickDrawsNone) {
  WheelStand stand;
  stand.BuildWheel();
  stand.desk.random.draws = {0.0f};
  Spin(stand.state, stand.desk.services);

  std::vector<int> ticksThatCleared;
  auto& calls = stand.desk.window.picture.calls;
  for (int tick = 1; stand.desk.window.IsEnabled(Control::tmrTimer) && tick <= 100; ++tick) {
    calls.clear();
    SpinTick(stand.state, stand.desk.services);
    if (!calls.empty() && calls.front() == "Clear") ticksThatCleared.push_back(tick);
  }
  ASSERT_EQ(ticksThatCleared.size(), 80u);
  EXPECT_EQ(ticksThatCleared.back(), 80);
  // The landing tick paints only the band over the last frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"Box 0.000000 391.000000 361.000000 413.000000 65280", "Print $1,000"}));
}

TEST(Spin, StartsTheTimerAndOpensOkForAGuessWhileTheWheelTurns) {
  WheelStand stand;
  stand.BuildWheel();
  stand.state.controls[Control::cmdSpin] = true;
  stand.desk.random.draws = {0.5f};

  Spin(stand.state, stand.desk.services);

  EXPECT_EQ(stand.desk.journal, (fakes::Journal{"disable cmdSpin", "reseed", "draw", "enable tmrTimer", "enable cmdGo",
                                                "told wheel spinning"}));
  EXPECT_EQ(stand.desk.window.focusCount, 1);
  EXPECT_EQ(stand.state.wheel.spinCountdown, 30.0f);
  EXPECT_EQ(stand.state.wheel.spinSpeed, 9.0f);
}

}  // namespace
}  // namespace tarvello::tests
