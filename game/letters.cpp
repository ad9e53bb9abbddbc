// Which characters are letters, from a table of Unicode's letter ranges.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/letters.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tarvello {

namespace {

constexpr std::pair<char32_t, char32_t> kLetterRanges[] = {
#include "game/unicode_letters.inc"
};

}  // namespace

bool IsLetter(char32_t c) {
  if (c < 0x80) return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
  // The first range that ends at or after c is the only one that can hold it.
  const auto* range = std::lower_bound(std::begin(kLetterRanges), std::end(kLetterRanges), c,
                                       [](const std::pair<char32_t, char32_t>& r, char32_t v) { return r.second < v; });
  return range != std::end(kLetterRanges) && range->first <= c;
}

}  // namespace tarvello
