// The round pen that lines and circle outlines are drawn with: one pixel, or a disc of the line's width.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/raster/canvas.h"

namespace tarvello::raster {

// Width 1 is a single pixel; a wider pen is a disc of that diameter. The disc reaches `before` pixels up and left of
// the pixel it is stamped at and `after` pixels down and right: as far for odd widths, one pixel further after for
// even ones, whose centre lies on the corner between four pixels.
class Pen {
 public:
  explicit Pen(int width);
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

  int diameter() const { return diameter_; }
  int before() const { return before_; }
  int after() const { return after_; }
  // The first and the last column of the disc's row dy, from -before to after, as offsets from the pixel stamped at.
  int First(int dy) const { return rows_[dy + before_].first; }
  int Last(int dy) const { return rows_[dy + before_].last; }
  // How far the disc's centre lies down and right of the pixel it is stamped at: half a pixel for even widths.
  double CentreOffset() const { return (after_ - before_) / 2.0; }

  // The disc at pixel (x, y).
  void Stamp(Canvas& canvas, int x, int y, std::uint32_t pixel) const {
    if (diameter_ == 1) {
      canvas.Plot(x, y, pixel);
      return;
    }
    StampRun(canvas, y, x, x, pixel);
  }
  // The disc at every pixel of row y from left to right: a row of the disc reaches as far past the run's ends as it
  // does past one pixel, so each of its rows is one span. Always inlined, for the reason Canvas::Span gives.
  [[gnu::always_inline]] void StampRun(Canvas& canvas, int y, int left, int right, std::uint32_t pixel) const {
    for (int dy = -before_; dy <= after_; ++dy) {
      const Row& row = rows_[dy + before_];
      canvas.Span(y + dy, left + row.first, right + row.last, pixel);
    }
  }

 private:
  // The first and the last column of one of the disc's rows, as offsets from the pixel it is stamped at.
  struct Row {
    int first, last;
  };

  int diameter_;
  int before_;
  int after_;
  // The rows of any pen the picture draws with fit in `nearby_`; only a far wider one takes the heap. Only the rows
  // of the pen's diameter are written, and only they are read.
  std::array<Row, 64> nearby_;
  std::vector<Row> far_;
  Row* rows_ = nullptr;  // from the top row, `before` above the stamped pixel, down
};

}  // namespace tarvello::raster
