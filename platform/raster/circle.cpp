// A circle's one-pixel path about its centre's fraction of a pixel, stamped with the pen into an outline's rows or
// filled between its ends for a disc, and kept as the runs of its rows.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster/circle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/raster/pen.h"

namespace tarvello::raster {

namespace {

// The whole number at or below the value, which lies within the coordinate limit. std::floor is a call into the
// maths library on processors without SSE 4.1, which costs more than the rest of a step along the path.
int FloorToInt(double value) {
  const int truncated = static_cast<int>(value);
  return truncated - (value < truncated ? 1 : 0);
}

// The nearest whole number; a value halfway between two goes up, or down.
int NearestGoingUp(double value) { return FloorToInt(value + 0.5); }
int NearestGoingDown(double value) { return -FloorToInt(0.5 - value); }

// A circle's one-pixel path about (fx, fy): on the rows where the circle is steep, the pixel nearest each crossing
// of the row, and on the columns where it is flat, the pixel nearest each crossing of the column; a crossing halfway
// between two pixels takes the one nearer the centre, which keeps the path's extremes as thin as its sides. A step
// through a shared edge from inside the circle to outside crosses it between two neighbouring pixel centres; where
// the circle is steep the row's pixel nearest that crossing is one of the two, where it is flat the column's pixels
// nearest the crossings of the two columns are, so no fill gets past. The steep rows and the flat columns each reach
// one pixel past the diagonals, so that every step near them is covered too. Pixels may be visited twice.
template <typename Visit>
void CirclePath(double fx, double fy, double radius, Visit visit) {
  const auto reachAt = [radius](double offset) { return std::sqrt(std::max(0.0, radius * radius - offset * offset)); };
  const double diagonal = std::min(radius, radius * std::sqrt(0.5) + 1);
  for (int y = -FloorToInt(diagonal - fy); y <= FloorToInt(fy + diagonal); ++y) {
    const double reach = reachAt(y - fy);
    visit(NearestGoingUp(fx - reach), y);
    visit(NearestGoingDown(fx + reach), y);
  }
  for (int x = -FloorToInt(diagonal - fx); x <= FloorToInt(fx + diagonal); ++x) {
    const double reach = reachAt(x - fx);
    visit(x, NearestGoingUp(fy - reach));
    visit(x, NearestGoingDown(fy + reach));
  }
}

// The filled disc's rows: from the path's leftmost pixel in each row to its rightmost, which leaves no gap inside.
template <typename ShapeRun>
void FilledRows(double fx, double fy, double radius, std::vector<ShapeRun>& runs) {
  const int reach = static_cast<int>(std::ceil(radius)) + 2;
  std::vector<int> left(static_cast<std::size_t>(2 * reach + 1), std::numeric_limits<int>::max());
  std::vector<int> right(left.size(), std::numeric_limits<int>::min());
  CirclePath(fx, fy, radius, [&](int x, int y) {
    const auto row = static_cast<std::size_t>(y + reach);
    left[row] = std::min(left[row], x);
    right[row] = std::max(right[row], x);
  });
  for (std::size_t row = 0; row < left.size(); ++row) {
    if (left[row] <= right[row]) runs.push_back({static_cast<int>(row) - reach, left[row], right[row]});
  }
}

// The outline's rows: the pen stamped at every pixel of the path in a grid about the centre, read back as runs.
template <typename ShapeRun>
void OutlineRows(double fx, double fy, double radius, const Pen& pen, std::vector<ShapeRun>& runs) {
  const int reach = static_cast<int>(std::ceil(radius)) + pen.diameter() + 2;
  const int side = 2 * reach + 1;
  std::vector<bool> grid(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  const auto at = [reach, side](int x, int y) { return static_cast<std::size_t>((y + reach) * side + x + reach); };
  CirclePath(fx, fy, radius, [&](int x, int y) {
    for (int dy = -pen.before(); dy <= pen.after(); ++dy) {
      for (int dx = pen.First(dy); dx <= pen.Last(dy); ++dx) grid[at(x + dx, y + dy)] = true;
    }
  });
  for (int y = -reach; y <= reach; ++y) {
    for (int x = -reach; x <= reach; ++x) {
      if (!grid[at(x, y)]) continue;
      const int start = x;
      while (x < reach && grid[at(x + 1, y)]) ++x;
      runs.push_back({y, start, x});
    }
  }
}

// Centre and radius within the coordinate limit, or false for what cannot be drawn (a NaN, a negative radius).
bool UsableCircle(double& cx, double& cy, double& radius) {
  if (std::isnan(cx) || std::isnan(cy) || !(radius >= 0)) return false;
  const double limit = kCoordinateLimit;
  cx = std::clamp(cx, -limit, limit);
  cy = std::clamp(cy, -limit, limit);
  radius = std::min(radius, limit);
  return true;
}

// Circles of a larger radius are too large to keep, and drawn straight onto the canvas.
constexpr double kLargestKept = 1024;

// A circle too large to keep, about (wholeX + fx, wholeY + fy): the outline the pen stamped at every pixel of the
// path, the disc the path's ends in each of the image's rows.
void DrawLarge(Canvas& canvas, int wholeX, int wholeY, double fx, double fy, double radius, int pen,
               std::uint32_t pixel) {
  if (pen != 0) {
    const Pen stamp(pen);
    CirclePath(fx, fy, radius, [&](int x, int y) { stamp.Stamp(canvas, wholeX + x, wholeY + y, pixel); });
    return;
  }
  std::vector<int> left(static_cast<std::size_t>(canvas.height()), std::numeric_limits<int>::max());
  std::vector<int> right(left.size(), std::numeric_limits<int>::min());
  CirclePath(fx, fy, radius, [&](int x, int y) {
    if (wholeY + y < 0 || wholeY + y >= canvas.height()) return;
    const auto row = static_cast<std::size_t>(wholeY + y);
    left[row] = std::min(left[row], wholeX + x);
    right[row] = std::max(right[row], wholeX + x);
  });
  for (std::size_t row = 0; row < left.size(); ++row) {
    if (left[row] <= right[row]) canvas.Span(static_cast<int>(row), left[row], right[row], pixel);
  }
}

}  // namespace

void Circles::Outline(Canvas& canvas, double cx, double cy, double radius, int width, std::uint32_t pixel) {
  const Pen pen(width);
  const double offset = pen.CentreOffset();
  Draw(canvas, cx - offset, cy - offset, radius, pen.diameter(), pixel);
}

void Circles::Filled(Canvas& canvas, double cx, double cy, double radius, std::uint32_t pixel) {
  Draw(canvas, cx, cy, radius, 0, pixel);
}

void Circles::Draw(Canvas& canvas, double cx, double cy, double radius, int pen, std::uint32_t pixel) {
  if (!UsableCircle(cx, cy, radius)) return;
  const int wholeX = FloorToInt(cx);
  const int wholeY = FloorToInt(cy);
  if (radius > kLargestKept) {
    DrawLarge(canvas, wholeX, wholeY, cx - wholeX, cy - wholeY, radius, pen, pixel);
    return;
  }
  for (const ShapeRun& run : ShapeOf(cx - wholeX, cy - wholeY, radius, pen).runs) {
    canvas.Span(wholeY + run.dy, wholeX + run.left, wholeX + run.right, pixel);
  }
}

const Circles::Shape& Circles::ShapeOf(double fx, double fy, double radius, int pen) {
  for (const Shape& shape : shapes_) {
    if (shape.radius == radius && shape.fx == fx && shape.fy == fy && shape.pen == pen) return shape;
  }
  Shape& shape = shapes_[oldest_];
  oldest_ = (oldest_ + 1) % shapes_.size();
  shape.fx = fx;
  shape.fy = fy;
  shape.radius = radius;
  shape.pen = pen;
  shape.runs.clear();
  if (pen == 0) {
    FilledRows(fx, fy, radius, shape.runs);
  } else {
    OutlineRows(fx, fy, radius, Pen(pen), shape.runs);
  }
  return shape;
}

}  // namespace tarvello::raster
