// All of the game's state, owned by the game's mid-end (`Game`); the window only shows it.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/money.h"
#include "core/text.h"
#include "core/wheel_segment.h"

namespace tarvello {

inline constexpr int kLibrarySize = 602;
inline constexpr int kSegmentCount = 24;

// Indexed from 1, as the game counts puzzles and segments; element 0 is never used.
template <typename T, int Last>
class OneBased {
 public:
  T& operator[](int i) { return items_.at(static_cast<std::size_t>(i)); }
  const T& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
  static constexpr int Upper() { return Last; }

 private:
  std::array<T, Last + 1> items_{};
};

struct GameState {
  OneBased<Text, kLibrarySize> puzzles;
  Text puzzle;
  OneBased<Text, kLibrarySize> categories;
  Text category;
  Text guess;
  Money score;
  std::int16_t turnsLeft = 0;
  std::int16_t puzzleIndex = 0;
  // Each hidden letter as "-"; the record of the letters found, which lblpuzz shows.
  Text board;
  // What each consonant found earns: the prize of the last prize landing, nothing before the first.
  std::optional<Money> spinValue;
  float segmentDegrees = 0;
  float spinCountdown = 0;
  float spinSpeed = 0;
  std::int32_t wheelWidth = 0;
  std::int32_t wheelHeight = 0;
  OneBased<WheelSegment, kSegmentCount> segments;
  // From the start of a spin until its landing; the spin timer runs exactly then.
  bool spinning = false;
};

}  // namespace tarvello
