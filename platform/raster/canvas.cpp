// Sizing and clearing the image, and boxes.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster/canvas.h"

#include <utility>

namespace tarvello::raster {

void Canvas::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // Every pixel a wall at first, so Clear() whitens every row.
  maskWords_.assign(WhiteMask::StorageWords(width_, height_), 0);
  mask_ = WhiteMask(maskWords_.data(), width_);
  Clear();
}

Canvas& Canvas::operator=(const Canvas& other) {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  maskWords_ = other.maskWords_;
  mask_ = WhiteMask(maskWords_.data(), width_);
  return *this;
}

void Canvas::Clear() {
  // Only the rows from the first that holds a colour to the last need whitening, which the mask tells: the rows
  // above and below a wheel are a good part of a tall picture.
  int top = 0;
  while (top < height_ && mask_.AllWhite(top)) ++top;
  int bottom = height_ - 1;
  while (bottom > top && mask_.AllWhite(bottom)) --bottom;
  if (top > bottom) return;
  const auto stride = static_cast<std::size_t>(width_);
  std::fill(pixels_.data() + static_cast<std::size_t>(top) * stride,
            pixels_.data() + static_cast<std::size_t>(bottom + 1) * stride, kWhitePixel);
  for (int y = top; y <= bottom; ++y) mask_.MarkAllWhite(y);
}

void FilledBox(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint32_t pixel) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, canvas.height() - 1); ++y) canvas.Span(y, x1, x2, pixel);
}

}  // namespace tarvello::raster
