// Unsmoothed lines, circles, boxes and a scanline flood fill, drawn straight into a picture's pixels.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvello::raster {

namespace {

// Far beyond any picture, yet small enough that differences of two coordinates never overflow.
constexpr int kCoordinateLimit = 1 << 20;

bool Inside(const PixelBuffer& dc, int x, int y) { return x >= 0 && y >= 0 && x < dc.width && y < dc.height; }

std::uint32_t* Row(const PixelBuffer& dc, int y) { return dc.pixels + static_cast<std::ptrdiff_t>(y) * dc.stride; }

void Plot(const PixelBuffer& dc, int x, int y, std::uint32_t pixel) {
  if (Inside(dc, x, y)) Row(dc, y)[x] = pixel;
}

void Span(const PixelBuffer& dc, int y, int x1, int x2, std::uint32_t pixel) {
  if (y < 0 || y >= dc.height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, dc.width - 1);
  if (x1 > x2) return;
  std::fill(Row(dc, y) + x1, Row(dc, y) + x2 + 1, pixel);
}

// A round pen: width 1 is a single pixel, wider pens a disc of that diameter. The disc reaches `before` pixels up
// and left of the pixel it is stamped at and `after` pixels down and right: the same for odd widths, one more after
// for even ones, whose centre lies on the corner between four pixels.
struct Pen {
  explicit Pen(int width) : diameter(std::max(width, 1)), before((diameter - 1) / 2), after(diameter / 2) {
    if (diameter == 1) return;
    // Offsets from the disc's centre in half pixels, so that even widths stay in whole numbers.
    const int shift = after - before;
    for (int dy = -before; dy <= after; ++dy) {
      const int v = 2 * dy - shift;
      const int reach = static_cast<int>(
          std::floor(std::sqrt(static_cast<double>(diameter) * diameter - static_cast<double>(v) * v)));
      rows.push_back({-((reach - shift) / 2), (reach + shift) / 2});
    }
  }

  void Stamp(const PixelBuffer& dc, int x, int y, std::uint32_t pixel) const {
    if (diameter == 1) {
      Plot(dc, x, y, pixel);
      return;
    }
    for (int dy = -before; dy <= after; ++dy) {
      const PenRow& row = rows[static_cast<std::size_t>(dy + before)];
      Span(dc, y + dy, x + row.first, x + row.last, pixel);
    }
  }

  struct PenRow {
    int first, last;  // offsets of the row's ends from the pixel stamped at
  };
  int diameter;
  int before;
  int after;
  std::vector<PenRow> rows;
};

// A circle's one-pixel path: on the rows where the circle is steep, the pixel nearest each crossing of the row, and
// on the columns where it is flat, the pixel nearest each crossing of the column; a crossing halfway between two
// pixels takes the one nearer the centre, which keeps the path's extremes as thin as its sides. A 4-connected step
// from inside the circle to outside crosses it between two neighbouring pixel centres; where the circle is steep the
// row's pixel nearest that crossing is one of the two, where it is flat the column's pixels nearest the crossings of
// the two columns are, so no fill gets past. The steep rows and the flat columns each reach one pixel past the
// diagonals, so that every step near them is covered too. About a whole-pixel centre with a whole radius no crossing
// is halfway, and these are the midpoint circle's pixels. Pixels may be visited twice.
template <typename Visit>
void CirclePath(double cx, double cy, double radius, Visit visit) {
  const double squared = radius * radius;
  const auto half = [squared](double offset) { return std::sqrt(std::max(0.0, squared - offset * offset)); };
  // The nearest pixel, halfway rounding up or down. The caller keeps the values within the coordinate limit, so the
  // checks of PixelCoordinate, which cost more than the rest of a step, are left out.
  const auto floorToInt = [](double value) {
    const int truncated = static_cast<int>(value);
    return truncated - (value < truncated);
  };
  const auto nearestAbove = [&](double value) { return floorToInt(value + 0.5); };
  const auto nearestBelow = [&](double value) { return -floorToInt(0.5 - value); };
  const double diagonal = std::min(radius, radius * std::sqrt(0.5) + 1);
  const int top = static_cast<int>(std::ceil(cy - diagonal));
  const int bottom = static_cast<int>(std::floor(cy + diagonal));
  for (int y = top; y <= bottom; ++y) {
    const double reach = half(y - cy);
    visit(nearestAbove(cx - reach), y);
    visit(nearestBelow(cx + reach), y);
  }
  const int left = static_cast<int>(std::ceil(cx - diagonal));
  const int right = static_cast<int>(std::floor(cx + diagonal));
  for (int x = left; x <= right; ++x) {
    const double reach = half(x - cx);
    visit(x, nearestAbove(cy - reach));
    visit(x, nearestBelow(cy + reach));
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

#if defined(__SSE2__)
__m128i Opaque(__m128i four) { return _mm_or_si128(four, _mm_set1_epi32(static_cast<int>(0xFF000000u))); }

// Which of four pixels are white, one bit each, lowest bit for the leftmost.
int WhiteMask(__m128i four) {
  return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(Opaque(four), _mm_set1_epi32(-1))));
}

__m128i Load(const std::uint32_t* four) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(four)); }
void Store(std::uint32_t* four, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(four), value); }

// The new pixel in the lanes the keep mask selects, the old one elsewhere.
__m128i Blend(__m128i keep, __m128i paint, __m128i old) {
  return _mm_or_si128(_mm_and_si128(keep, paint), _mm_andnot_si128(keep, old));
}

// Lanes below n (of four) selected.
__m128i LowLanes(int n) {
  const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
  return _mm_cmplt_epi32(lane, _mm_set1_epi32(n));
}
#endif

// Where runs stop cannot be foreseen, so the fill's time goes mostly to mispredicted branches at their ends:
// the helpers below work four pixels at a time and paint a run's last pixels without branching on how many.

// Paints the white run that starts at `from`; returns where the run stops.
int PaintWhiteRightward(std::uint32_t* line, int from, int end, std::uint32_t pixel) {
#if defined(__SSE2__)
  const __m128i paint = _mm_set1_epi32(static_cast<int>(pixel));
  // Sixteen pixels a step: most runs across a wedge end within one or two steps.
  for (; from + 16 <= end; from += 16) {
    const __m128i a = Load(line + from), b = Load(line + from + 4), c = Load(line + from + 8),
                  d = Load(line + from + 12);
    const int white = WhiteMask(a) | WhiteMask(b) << 4 | WhiteMask(c) << 8 | WhiteMask(d) << 12;
    if (white != 0xFFFF) {
      const int count = __builtin_ctz(static_cast<unsigned>(~white));
      Store(line + from, Blend(LowLanes(count), paint, a));
      Store(line + from + 4, Blend(LowLanes(count - 4), paint, b));
      Store(line + from + 8, Blend(LowLanes(count - 8), paint, c));
      Store(line + from + 12, Blend(LowLanes(count - 12), paint, d));
      return from + count;
    }
    Store(line + from, paint);
    Store(line + from + 4, paint);
    Store(line + from + 8, paint);
    Store(line + from + 12, paint);
  }
  for (; from + 4 <= end; from += 4) {
    const __m128i old = Load(line + from);
    const int white = WhiteMask(old);
    if (white != 0xF) {
      const int count = __builtin_ctz(static_cast<unsigned>(~white));
      Store(line + from, Blend(LowLanes(count), paint, old));
      return from + count;
    }
    Store(line + from, paint);
  }
#endif
  while (from < end && IsWhite(line[from])) line[from++] = pixel;
  return from;
}

// Paints the white pixel at `from` and the white run reaching left from it; returns the leftmost pixel painted.
int PaintWhiteLeftward(std::uint32_t* line, int from, std::uint32_t pixel) {
  line[from] = pixel;
#if defined(__SSE2__)
  const __m128i paint = _mm_set1_epi32(static_cast<int>(pixel));
  for (; from >= 4; from -= 4) {
    const __m128i old = Load(line + from - 4);
    const int white = WhiteMask(old);
    if (white != 0xF) {
      // White pixels at the high end of the four, up to the first that is not.
      const int count = __builtin_clz(static_cast<unsigned>(~white) << 28);
      Store(line + from - 4, Blend(_mm_xor_si128(LowLanes(4 - count), _mm_set1_epi32(-1)), paint, old));
      return from - count;
    }
    Store(line + from - 4, paint);
  }
#endif
  while (from > 0 && IsWhite(line[from - 1])) line[--from] = pixel;
  return from;
}

// The first white pixel from `from` to `last`, or last + 1 when there is none; `end` bounds the row.
int NextWhite(const std::uint32_t* line, int from, int last, int end) {
#if defined(__SSE2__)
  for (; from <= last && from + 4 <= end; from += 4) {
    const int white = WhiteMask(Load(line + from));
    if (white != 0) return std::min(from + __builtin_ctz(static_cast<unsigned>(white)), last + 1);
  }
#endif
  while (from <= last && !IsWhite(line[from])) ++from;
  return std::min(from, last + 1);
}

}  // namespace

int PixelCoordinate(double value) {
  if (std::isnan(value)) return 0;
  const double nearest = std::floor(value + 0.5);
  return static_cast<int>(
      std::clamp(nearest, -static_cast<double>(kCoordinateLimit), static_cast<double>(kCoordinateLimit)));
}

void Line(const PixelBuffer& dc, double fromX, double fromY, double toX, double toY, int width, std::uint32_t pixel) {
  const Pen pen(width);
  // An even pen's centre lies half a pixel past the pixel it is stamped at.
  const double shift = (pen.after - pen.before) / 2.0;
  const int x1 = PixelCoordinate(fromX - shift);
  const int y1 = PixelCoordinate(fromY - shift);
  const int x2 = PixelCoordinate(toX - shift);
  const int y2 = PixelCoordinate(toY - shift);
  if (std::max(x1, x2) + pen.after < 0 || std::min(x1, x2) - pen.after >= dc.width ||
      std::max(y1, y2) + pen.after < 0 || std::min(y1, y2) - pen.after >= dc.height) {
    return;
  }
  // Bresenham: one pixel per step along the major axis, so neighbours always touch at an edge or a corner. The minor
  // step is taken arithmetically: a branch on it would be mispredicted about every other pixel of a slanted spoke.
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const bool steep = dy > dx;
  const int major = steep ? dy : dx;
  const int minor = steep ? dx : dy;
  const int majorStepX = steep ? 0 : (x1 < x2 ? 1 : -1);
  const int majorStepY = steep ? (y1 < y2 ? 1 : -1) : 0;
  const int minorStepX = steep ? (x1 < x2 ? 1 : -1) : 0;
  const int minorStepY = steep ? 0 : (y1 < y2 ? 1 : -1);
  int error = 2 * minor - major;
  int x = x1;
  int y = y1;
  for (int step = 0; step <= major; ++step) {
    pen.Stamp(dc, x, y, pixel);
    const int move = error > 0;
    x += majorStepX + move * minorStepX;
    y += majorStepY + move * minorStepY;
    error += 2 * minor - move * 2 * major;
  }
}

void CircleOutline(const PixelBuffer& dc, double cx, double cy, double radius, int width, std::uint32_t pixel) {
  if (!UsableCircle(cx, cy, radius)) return;
  const Pen pen(width);
  const double shift = (pen.after - pen.before) / 2.0;
  CirclePath(cx - shift, cy - shift, radius, [&](int x, int y) { pen.Stamp(dc, x, y, pixel); });
}

void FilledCircle(const PixelBuffer& dc, double cx, double cy, double radius, std::uint32_t pixel) {
  if (!UsableCircle(cx, cy, radius) || dc.height <= 0) return;
  // The path's ends on each row it reaches; filling between them leaves no gap inside the outline.
  struct Ends {
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
  };
  const int first = std::max(0, static_cast<int>(std::floor(cy - radius)) - 1);
  const int last = std::min(dc.height - 1, static_cast<int>(std::ceil(cy + radius)) + 1);
  if (first > last) return;
  // The wheel's dots and hub fit the buffer on the stack; only large circles allocate.
  std::array<Ends, 64> nearby;
  std::vector<Ends> far;
  const auto count = static_cast<std::size_t>(last - first + 1);
  if (count > nearby.size()) far.resize(count);
  Ends* const rows = count > nearby.size() ? far.data() : nearby.data();
  CirclePath(cx, cy, radius, [&](int x, int y) {
    if (y < first || y > last) return;
    Ends& ends = rows[static_cast<std::size_t>(y - first)];
    ends.left = std::min(ends.left, x);
    ends.right = std::max(ends.right, x);
  });
  for (int y = first; y <= last; ++y) {
    const Ends& ends = rows[static_cast<std::size_t>(y - first)];
    if (ends.left <= ends.right) Span(dc, y, ends.left, ends.right, pixel);
  }
}

void FilledBox(const PixelBuffer& dc, int x1, int y1, int x2, int y2, std::uint32_t pixel) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, dc.height - 1); ++y) Span(dc, y, x1, x2, pixel);
}

void FloodFillWhite(const PixelBuffer& dc, int x, int y, std::uint32_t pixel) {
  if (!Inside(dc, x, y) || !IsWhite(Row(dc, y)[x]) || IsWhite(pixel)) return;

  // Span filling: each entry is a run [left, right] of row y - dy that has been painted; row y beside it is next.
  struct Run {
    int y, left, right, dy;
  };
  std::vector<Run> pending;
  pending.reserve(256);
  const auto push = [&](int row, int left, int right, int dy) {
    if (row + dy < 0 || row + dy >= dc.height) return;
    pending.push_back({row, left, right, dy});
  };
  push(y, x, x, 1);
  push(y + 1, x, x, -1);

  while (!pending.empty()) {
    const Run run = pending.back();
    pending.pop_back();
    const int dy = run.dy;
    const int row = run.y + dy;
    std::uint32_t* const line = Row(dc, row);

    int px = run.left;
    int left = px;
    if (IsWhite(line[px])) {
      left = PaintWhiteLeftward(line, px, pixel);
      // The new run reaches past the parent's left end: the row we came from may continue there.
      if (left < run.left) push(row, left, run.left - 1, -dy);
      ++px;
    } else {
      px = NextWhite(line, px + 1, run.right, dc.width);
      if (px > run.right) continue;
      left = px;
    }
    for (;;) {
      const int end = PaintWhiteRightward(line, px, dc.width, pixel);
      push(row, left, end - 1, dy);
      if (end > run.right + 1) push(row, run.right + 1, end - 1, -dy);
      px = NextWhite(line, end + 1, run.right, dc.width);
      if (px > run.right) break;
      left = px;
    }
  }
}

}  // namespace tarvello::raster
