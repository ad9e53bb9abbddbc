// The white mask's searches and marks a word at a time, for the runs too long for one window.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster/white_mask.h"

#include <algorithm>

namespace tarvello::raster {

namespace {

constexpr std::uint64_t kAllBits = ~std::uint64_t{0};

// The bits of a word from bit `first` on, and up to bit `last`.
constexpr std::uint64_t BitsFrom(int first) { return kAllBits << first; }
constexpr std::uint64_t BitsUpTo(int last) { return kAllBits >> (63 - last); }

}  // namespace

bool WhiteMask::AllWhite(int y) const {
  const std::uint64_t* const row = Row(y);
  return std::all_of(row, row + words_ - 1, [](std::uint64_t word) { return word == kAllBits; }) &&
         row[words_ - 1] == lastWordBits_;
}

void WhiteMask::MarkAllWhite(int y) {
  std::uint64_t* const row = Row(y);
  std::fill(row, row + words_ - 1, kAllBits);
  row[words_ - 1] = lastWordBits_;
}

int WhiteMask::RunStartByWords(const std::uint64_t* row, int x) {
  // The nearest wall at or before x: the highest clear bit, looked for a word at a time towards the row's start.
  if (x < 0) return 0;
  auto word = static_cast<std::size_t>(x / 64);
  std::uint64_t walls = ~row[word] & BitsUpTo(x % 64);
  while (walls == 0) {
    if (word == 0) return 0;
    walls = ~row[--word];
  }
  return static_cast<int>(word * 64) + 63 - std::countl_zero(walls) + 1;
}

int WhiteMask::RunEndByWords(const std::uint64_t* row, int x) {
  // The nearest wall at or after x; the bits past the row's last column are walls, so the search ends within it.
  auto word = static_cast<std::size_t>(x / 64);
  std::uint64_t walls = ~row[word] & BitsFrom(x % 64);
  while (walls == 0) walls = ~row[++word];
  return static_cast<int>(word * 64) + std::countr_zero(walls) - 1;
}

Run WhiteMask::FirstRunByWords(const std::uint64_t* row, int x, int last) {
  auto word = static_cast<std::size_t>(x / 64);
  const auto lastWord = static_cast<std::size_t>(last / 64);
  std::uint64_t white = row[word] & BitsFrom(x % 64);
  while (white == 0) {
    if (++word > lastWord) return {};
    white = row[word];
  }
  const int first = static_cast<int>(word * 64) + std::countr_zero(white);
  // Everything from x to first is a wall, and so is the pixel before x: the search came past it.
  if (first > last) return {};
  return {first, RunEndByWords(row, first)};
}

void WhiteMask::MarkWords(std::uint64_t* row, int x1, int x2, bool white) {
  const auto first = static_cast<std::size_t>(x1 / 64);
  const auto last = static_cast<std::size_t>(x2 / 64);
  const auto apply = [white](std::uint64_t& word, std::uint64_t bits) { word = white ? word | bits : word & ~bits; };
  if (first == last) {
    apply(row[first], BitsFrom(x1 % 64) & BitsUpTo(x2 % 64));
    return;
  }
  apply(row[first], BitsFrom(x1 % 64));
  std::fill(row + first + 1, row + last, white ? kAllBits : 0);
  apply(row[last], BitsUpTo(x2 % 64));
}

}  // namespace tarvello::raster
