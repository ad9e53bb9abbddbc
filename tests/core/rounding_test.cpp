// Rounding half to even, and into integers that saturate rather than overflow.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <limits>

namespace tarvello {
namespace {

// Pins the rounding helpers by value: ties go to the even neighbour whatever the floating-point
// environment, and conversion to an integer clamps at the type's limits. The tests share no data,
// but the second changes the thread's rounding mode and has to put it back.
TEST(RoundingHalfToEven, TakesTheEvenNeighbourOnlyAtAnExactHalf) {
  const struct {
    double value;
    double rounded;
  } cases[] = {{0.5, 0},    {1.5, 2},    {2.5, 2},      {-0.5, -0.0}, {-1.5, -2},    {-2.5, -2},
               {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7, 7},       {1e300, 1e300}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundingHalfToEven, IgnoresTheFloatingPointRoundingMode) {
  const int saved = std::fegetround();
  std::fesetround(FE_UPWARD);
  const double rounded = RoundHalfEven(2.5);
  // Restored before the expectation, so a failing check cannot leave later tests rounding upward.
  std::fesetround(saved);
  EXPECT_EQ(rounded, 2.0);
}

TEST(RoundingToAnInteger, SaturatesAtTheTypesRangeAndTakesNanAsZero) {
  // 32767.4 rounds down to 32767 and fits; 40000 lies past the limit and is clamped to it.
  EXPECT_EQ(ToIntHalfEven<std::int16_t>(32767.4), 32767);
  EXPECT_EQ(ToIntHalfEven<std::int16_t>(40000.0), std::numeric_limits<std::int16_t>::max());
  EXPECT_EQ(ToIntHalfEven<std::int16_t>(-40000.0), std::numeric_limits<std::int16_t>::min());
  EXPECT_EQ(ToIntHalfEven<std::int32_t>(std::numeric_limits<double>::infinity()),
            std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ToIntHalfEven<std::int32_t>(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(ToIntHalfEven<int>(180.5), 180);
  EXPECT_EQ(ToIntHalfEven<int>(181.5), 182);
}

}  // namespace
}  // namespace tarvello
