// Money: a fixed-point amount counted in ten-thousandths, as the score, the vowel price and spin values are kept.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <compare>
#include <cstdint>

namespace tarvello {

struct Money {
  std::int64_t tenThousandths = 0;

  static constexpr Money Whole(std::int64_t units) { return Money{units * 10000}; }

  friend constexpr Money operator+(Money a, Money b) { return Money{a.tenThousandths + b.tenThousandths}; }
  friend constexpr Money operator-(Money a, Money b) { return Money{a.tenThousandths - b.tenThousandths}; }
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted comparison for a literal 0
  friend constexpr auto operator<=>(Money a, Money b) = default;
};

}  // namespace tarvello
