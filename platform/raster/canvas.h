// The image every primitive draws into: its pixels, and beside them the mask of which pixels are white.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/raster/white_mask.h"

namespace tarvello::raster {

inline constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;

// A colour packed as red + 256 * green + 65536 * blue, as the pixel word that shows it.
constexpr std::uint32_t PixelOf(std::int32_t packed) {
  const auto c = static_cast<std::uint32_t>(packed);
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr bool IsWhite(std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; }

// Far beyond any picture, yet small enough that differences of two coordinates never overflow.
inline constexpr int kCoordinateLimit = 1 << 20;

// Pixel centres sit on whole coordinates; a fractional coordinate lands on the nearest one, halfway rounding up.
inline int PixelCoordinate(double value) {
  if (std::isnan(value)) return 0;
  const double nearest = std::floor(value + 0.5);
  return static_cast<int>(
      std::clamp(nearest, -static_cast<double>(kCoordinateLimit), static_cast<double>(kCoordinateLimit)));
}

// The image: its pixels as 0xFFRRGGBB words, one row after another, and beside them its white mask. Everything is
// painted through Plot and Span, which keep the two in step, or the flood fill's two halves of a Span.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height) { Reset(width, height); }
  // The mask is a view of the canvas's own words.
  Canvas(const Canvas& other) { *this = other; }
  Canvas& operator=(const Canvas& other);

  // All white at the new size. The storage is kept when it is large enough, so only growing allocates.
  void Reset(int width, int height);
  // Every pixel white.
  void Clear();

  int width() const { return width_; }
  int height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // The pixels, `width` to a row.
  const std::uint32_t* pixels() const { return pixels_.data(); }
  std::uint32_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  const WhiteMask& mask() const { return mask_; }

  // One pixel; nothing outside the image.
  void Plot(int x, int y, std::uint32_t pixel) {
    if (Inside(x, y)) PlotInside(x, y, pixel);
  }
  // One pixel that lies inside, without the check: for paths known to lie inside, which paint a pixel at a time.
  void PlotInside(int x, int y, std::uint32_t pixel) {
    pixels_[Index(x, y)] = pixel;
    mask_.MarkPixel(x, y, IsWhite(pixel));
  }
  // The pixels of row y from x1 to x2, both included, clipped to the image. Always inlined, as a few other calls
  // made for every row or pixel of a drawing loop are: a -O2 build, as Debian builds the package, would call it.
  [[gnu::always_inline]] void Span(int y, int x1, int x2, std::uint32_t pixel) {
    if (y < 0 || y >= height_) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_ - 1);
    if (x1 > x2) return;
    FillRow(y, x1, x2, pixel);
    mask_.MarkRun(y, x1, x2, IsWhite(pixel));
  }

  // The two halves of a Span inside the image, for the flood fill, which marks the runs it finds in the mask at
  // once, and paints their pixels when its search is done, in a loop of their own: the processor's guesses at how
  // long a run's stores go on, often wrong, then throw away no work of the search.
  void MarkNotWhite(int y, int x1, int x2) { mask_.MarkRun(y, x1, x2, false); }
  void FillRow(int y, int x1, int x2, std::uint32_t pixel);

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::vector<std::uint64_t> maskWords_;
  WhiteMask mask_;
};

// Pixels x1 to x2 of row y, x1 <= x2, in blocks of four whose last may overlap the one before: the number of stores
// then depends on the length in blocks, not in pixels, and runs of up to 16 pixels take four blocks, whatever their
// length. Short runs whose length changes from row to row, as a wedge's and a glyph's do, leave the processor that
// much less to guess about where a loop ends. A block is two stores of two pixels each: written as std::fill_n of
// four, an -O2 build turned the overlapping blocks back into a loop of single pixels.
inline void Canvas::FillRow(int y, int x1, int x2, std::uint32_t pixel) {
  std::uint32_t* const first = pixels_.data() + Index(x1, y);
  const int count = x2 - x1 + 1;
  if (count < 4) {
    first[0] = pixel;
    first[(count - 1) / 2] = pixel;
    first[count - 1] = pixel;
    return;
  }
  const std::uint64_t two = std::uint64_t{pixel} << 32 | pixel;
  const auto four = [two](std::uint32_t* at) {
    std::memcpy(at, &two, sizeof two);
    std::memcpy(at + 2, &two, sizeof two);
  };
  std::uint32_t* const last = first + count - 4;
  if (count <= 16) {
    four(first);
    four(first + std::min(4, count - 4));
    four(first + std::min(8, count - 4));
    four(last);
    return;
  }
  for (std::uint32_t* at = first; at < last - 12; at += 16) {
    four(at);
    four(at + 4);
    four(at + 8);
    four(at + 12);
  }
  four(last - 12);
  four(last - 8);
  four(last - 4);
  four(last);
}

// The box between two corners, both included, clipped to the image.
void FilledBox(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint32_t pixel);

}  // namespace tarvello::raster
