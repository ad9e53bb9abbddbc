// The steady clock and the clock-seeded random draw that main() hands to the game.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/system/clock_random.h"

#include <chrono>

namespace tarvello {

float UnitFloatFromBits(std::uint32_t bits) {
  constexpr float kStep = 1.0f / 16777216.0f;  // 2^-24
  return static_cast<float>(bits >> 8) * kStep;
}

ClockSeededRandom::ClockSeededRandom() { ReseedFromClock(); }

ClockSeededRandom::ClockSeededRandom(std::uint32_t seed) : generator_(seed) {}

void ClockSeededRandom::ReseedFromClock() {
  // Nanoseconds, both halves: two reseeds in the same second still give different sequences.
  const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
  generator_.seed(seed);
}

float ClockSeededRandom::Draw() { return UnitFloatFromBits(static_cast<std::uint32_t>(generator_())); }

}  // namespace tarvello
