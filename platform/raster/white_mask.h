// Which pixels of an image are white, a bit each, so that the flood fill finds its walls many pixels at a time.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarvello::raster {

// Pixels left to right of a row, both included; empty when left > right.
struct Run {
  int left = 0;
  int right = -1;
  bool empty() const { return left > right; }
};

// A row of bits for each row of the image: bit x % 64 of a row's word x / 64 is set where pixel x is white, the rows
// one after another. Every row has at least one bit past its last column that is never set, so a run of white always
// ends within its row. The words belong to the canvas; this is a view of them.
//
// Most runs of a wheel's rows are shorter than a word, but about half of them cross from one word into the next.
// So the runs are read and marked through a window: the eight bytes from the one that holds a pixel's bit, read as
// one unaligned word, always hold that pixel's bit and the 56 after it (or before it), wherever the pixel lies in its
// byte. A run of up to 57 pixels then costs one read, with no branch on where the words end for the processor to
// guess wrong. The storage has a zero word before the first row and after the last, so a window never reads outside
// it; the bits it reads of a neighbouring row are that row's padding first, which stop a run as walls do.
class WhiteMask {
 public:
  // The words a row needs, and the words of storage an image needs, padding included.
  static std::size_t WordsPerRow(int width) { return static_cast<std::size_t>(width) / 64 + 1; }
  static std::size_t StorageWords(int width, int height) {
    return WordsPerRow(width) * static_cast<std::size_t>(height) + 2;
  }

  WhiteMask() = default;
  // The mask kept in `storage`, StorageWords of them.
  WhiteMask(std::uint64_t* storage, int width)
      : rows_(storage + 1),
        words_(WordsPerRow(width)),
        lastWordBits_((std::uint64_t{1} << (static_cast<unsigned>(width) % 64)) - 1) {}

  // Whether every pixel of row y is white; every pixel of it marked white.
  bool AllWhite(int y) const;
  void MarkAllWhite(int y);

  // Pixel x of row y marked white or not.
  void MarkPixel(int x, int y, bool white) {
    std::uint64_t& word = Row(y)[x >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (x & 63);
    word = white ? word | bit : word & ~bit;
  }
  // Pixels x1 to x2 of row y, x1 <= x2, marked white or not.
  void MarkRun(int y, int x1, int x2, bool white) {
    if (x2 - x1 >= kWindow) {
      MarkWords(Row(y), x1, x2, white);
      return;
    }
    const std::uint64_t run = ((std::uint64_t{2} << (x2 - x1)) - 1) << (x1 & 7);
    const std::uint64_t bits = Read(y, x1 >> 3);
    Write(y, x1 >> 3, white ? bits | run : bits & ~run);
  }

  // The first white run of row y with a pixel from x to last, whole: it may begin before x and end after last;
  // empty when there is none. Both its ends come from the two windows at x, read side by side, whenever the run
  // ends within a window of x, as nearly every run of a wedge does: the next row's search then waits on nothing
  // but these two reads. Always inlined, for the reason Canvas::Span gives.
  [[gnu::always_inline]] Run FirstRunFrom(int y, int x, int last) const {
    if (x > last) return {};
    const std::uint64_t ahead = WindowFrom(y, x) & kWindowFrom;
    const std::uint64_t behind = WindowUpTo(y, x) & kWindowUpTo;
    const bool withinWindow = last - x < kWindow;
    const std::uint64_t white = withinWindow ? ahead & ((std::uint64_t{2} << (last - x)) - 1) : ahead;
    if (white == 0) return withinWindow ? Run{} : FirstRunByWords(Row(y), x + kWindow, last);
    const int first = std::countr_zero(white);
    const std::uint64_t wallsAfter = ~ahead & kWindowFrom & (~std::uint64_t{0} << first);
    const std::uint64_t wallsBefore = ~behind & kWindowUpTo;
    if (first == 0 && wallsBefore == 0) return {RunStartByWords(Row(y), x - kWindow), RunEnd(y, x, wallsAfter)};
    // Found past x, the run begins there, after a wall. Either way, no branch for the processor to guess at, as a
    // wedge's edge moves by a pixel or none from one row to the next.
    const int left = first > 0 ? x + first : x + 1 - std::countl_zero(wallsBefore);
    return {left, RunEnd(y, x, wallsAfter)};
  }

 private:
  // How many pixels a window holds for certain: from pixel x on in bits 0 to 56, or up to it in bits 7 to 63.
  static constexpr int kWindow = 57;
  static constexpr std::uint64_t kWindowFrom = (std::uint64_t{1} << kWindow) - 1;
  static constexpr std::uint64_t kWindowUpTo = ~std::uint64_t{0x7F};

  std::uint64_t* Row(int y) const { return rows_ + static_cast<std::size_t>(y) * words_; }
  // Eight bytes of row y's bits as one word, from the byte `offset` bytes into the row, which may be negative.
  std::uint64_t Read(int y, int offset) const {
    std::uint64_t bits;
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(Row(y)) + offset, sizeof bits);
    return bits;
  }
  void Write(int y, int offset, std::uint64_t bits) {
    std::memcpy(reinterpret_cast<unsigned char*>(Row(y)) + offset, &bits, sizeof bits);
  }
  // Pixel x and the ones after it, x in bit 0: the eight bytes from the one that holds x's bit.
  std::uint64_t WindowFrom(int y, int x) const { return Read(y, x >> 3) >> (x & 7); }
  // Pixel x and the ones before it, x in bit 63: the eight bytes up to the one that holds x's bit.
  std::uint64_t WindowUpTo(int y, int x) const { return Read(y, (x >> 3) - 7) << (7 - (x & 7)); }
  // The last pixel of a run through x, from the walls after it in the window at x.
  int RunEnd(int y, int x, std::uint64_t wallsAfter) const {
    return wallsAfter != 0 ? x - 1 + std::countr_zero(wallsAfter) : RunEndByWords(Row(y), x + kWindow);
  }

  // The same a word at a time, for what lies beyond a window, on a row's words: the first white run from x to last;
  // the first pixel of the white run through x, which may lie before the row; the last one of the run through x.
  static Run FirstRunByWords(const std::uint64_t* row, int x, int last);
  static int RunStartByWords(const std::uint64_t* row, int x);
  static int RunEndByWords(const std::uint64_t* row, int x);
  static void MarkWords(std::uint64_t* row, int x1, int x2, bool white);

  std::uint64_t* rows_ = nullptr;
  std::size_t words_ = 0;           // in each row
  std::uint64_t lastWordBits_ = 0;  // the bits of a row's last word that stand for pixels
};

}  // namespace tarvello::raster
