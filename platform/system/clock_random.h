// The steady clock and the clock-seeded random draw that main() hands to the game.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>
#include <random>

#include "core/clock.h"
#include "core/random_source.h"

namespace tarvello {

class SteadyClock : public Clock {
 public:
  std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
};

// The top 24 bits of a 32-bit draw as a float in [0, 1): every such value is exact in a float,
// so no rounding can carry the largest draw up to 1.
float UnitFloatFromBits(std::uint32_t bits);

class ClockSeededRandom : public RandomSource {
 public:
  ClockSeededRandom();  // seeded from the system clock
  explicit ClockSeededRandom(std::uint32_t seed);

  void ReseedFromClock() override;
  float Draw() override;

 private:
  std::mt19937 generator_;
};

}  // namespace tarvello
