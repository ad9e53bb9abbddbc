// Lines by Bresenham's method, the pen stamped at every pixel of the path.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster/line.h"

#include <algorithm>
#include <cstdlib>

#include "platform/raster/pen.h"

namespace tarvello::raster {

namespace {

// Bresenham's path along a steep line, from (x1, y1) to (x2, y2), both included: one pixel a row, and a step across
// as well whenever the error term says the line has moved on by more than half a pixel. The step across is added as
// a choice of two values rather than taken in a branch, which the processor would guess wrong about every other
// pixel of a slanted spoke.
template <typename Visit>
void SteepPath(int x1, int y1, int x2, int y2, Visit visit) {
  const int major = std::abs(y2 - y1);
  const int minor = std::abs(x2 - x1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  int error = 2 * minor - major;
  for (int x = x1, y = y1, step = 0; step <= major; ++step, y += stepY) {
    visit(x, y);
    const bool across = error > 0;
    x += across ? stepX : 0;
    error += across ? 2 * (minor - major) : 2 * minor;
  }
}

// The same path along a line that is not steep, a row at a time, as runs. Bresenham's choice at step k along the
// line has a closed form, the row floor((2 minor k + major - 1) / (2 major)), so row m > 0 begins at step
// ceil((2 major m - major + 1) / (2 minor)): from one row to the next that grows by the whole part of major / minor,
// and by one more whenever the remainders add up to a whole. A row of several pixels then costs one span, rather
// than a pixel a step, each waiting on the one before to mark the same word of the white mask. Each row's run is
// drawn with the pen.
void ShallowLine(Canvas& canvas, const Pen& pen, int x1, int y1, int x2, int y2, std::uint32_t pixel) {
  const int major = std::abs(x2 - x1);
  const int minor = std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  if (minor == 0) {
    pen.StampRun(canvas, y1, std::min(x1, x2), std::max(x1, x2), pixel);
    return;
  }
  const int twoMinor = 2 * minor;
  const int growth = 2 * major / twoMinor;
  const int growthRemainder = 2 * major % twoMinor;
  int next = (major + twoMinor) / twoMinor;  // the first step of the row after
  int remainder = (major + twoMinor) % twoMinor;
  for (int m = 0, first = 0; m <= minor; ++m) {
    const int last = m == minor ? major : next - 1;
    const int from = x1 + stepX * first;
    const int to = x1 + stepX * last;
    pen.StampRun(canvas, y1 + stepY * m, std::min(from, to), std::max(from, to), pixel);
    first = next;
    next += growth;
    remainder += growthRemainder;
    const bool carry = remainder >= twoMinor;
    next += carry ? 1 : 0;
    remainder -= carry ? twoMinor : 0;
  }
}

}  // namespace

void Line(Canvas& canvas, double fromX, double fromY, double toX, double toY, int width, std::uint32_t pixel) {
  const Pen pen(width);
  const double offset = pen.CentreOffset();
  const int x1 = PixelCoordinate(fromX - offset);
  const int y1 = PixelCoordinate(fromY - offset);
  const int x2 = PixelCoordinate(toX - offset);
  const int y2 = PixelCoordinate(toY - offset);
  // A line wholly outside paints nothing, however long it is.
  if (std::max(x1, x2) + pen.after() < 0 || std::min(x1, x2) - pen.after() >= canvas.width() ||
      std::max(y1, y2) + pen.after() < 0 || std::min(y1, y2) - pen.after() >= canvas.height()) {
    return;
  }
  if (std::abs(y2 - y1) <= std::abs(x2 - x1)) {
    ShallowLine(canvas, pen, x1, y1, x2, y2, pixel);
  } else if (pen.diameter() == 1 && canvas.Inside(x1, y1) && canvas.Inside(x2, y2)) {
    // A spoke: a pixel a row, every one of them inside, as the ends are.
    SteepPath(x1, y1, x2, y2, [&](int x, int y) { canvas.PlotInside(x, y, pixel); });
  } else {
    SteepPath(x1, y1, x2, y2, [&](int x, int y) { pen.Stamp(canvas, x, y, pixel); });
  }
}

}  // namespace tarvello::raster
