// All of the game's state, owned by the window for its lifetime.
#pragma once

#include <array>
#include <cstdint>

#include "game/money.h"
#include "game/text.h"
#include "prize_wheel/wheel_segment.h"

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
  Text spinValue;
  float segmentDegrees = 0;
  float spinCountdown = 0;
  float spinSpeed = 0;
  std::int32_t wheelWidth = 0;
  std::int32_t wheelHeight = 0;
  OneBased<WheelSegment, kSegmentCount> segments;
};

}  // namespace tarvello
