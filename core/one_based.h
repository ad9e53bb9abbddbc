// A fixed array indexed from 1, as the game counts puzzles and segments.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <array>
#include <cstddef>

namespace tarvello {

// Element 0 is never used; an index outside 1 to Last throws rather than reach another element.
template <typename T, int Last>
class OneBased {
 public:
  T& operator[](int i) { return items_.at(static_cast<std::size_t>(i)); }
  const T& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
  static constexpr int Upper() { return Last; }

 private:
  std::array<T, Last + 1> items_{};
};

}  // namespace tarvello
