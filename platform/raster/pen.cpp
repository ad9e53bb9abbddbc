// The pen's disc, worked out a row at a time.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster/pen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tarvello::raster {

Pen::Pen(int width) : diameter_(std::max(width, 1)), before_((diameter_ - 1) / 2), after_(diameter_ / 2) {
  if (static_cast<std::size_t>(diameter_) > nearby_.size()) far_.resize(static_cast<std::size_t>(diameter_));
  rows_ = far_.empty() ? nearby_.data() : far_.data();
  if (diameter_ == 1) {
    rows_[0] = {0, 0};
    return;
  }
  // Offsets from the disc's centre in half pixels, so that even widths stay in whole numbers: the pixels whose
  // centres lie within the disc.
  const int shift = after_ - before_;
  for (int dy = -before_; dy <= after_; ++dy) {
    const int v = 2 * dy - shift;
    const int reach = static_cast<int>(
        std::floor(std::sqrt(static_cast<double>(diameter_) * diameter_ - static_cast<double>(v) * v)));
    rows_[dy + before_] = {-((reach - shift) / 2), (reach + shift) / 2};
  }
}

}  // namespace tarvello::raster
