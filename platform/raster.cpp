// Unsmoothed lines, circles, boxes and a scanline flood fill, drawn straight into a picture's pixels.
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvello::raster {

namespace {

// Far beyond any picture, yet small enough that differences of two coordinates never overflow.
constexpr int kCoordinateLimit = 1 << 20;

bool Inside(const DeviceContext& dc, int x, int y) { return x >= 0 && y >= 0 && x < dc.width && y < dc.height; }

std::uint32_t* Row(const DeviceContext& dc, int y) { return dc.pixels + static_cast<std::ptrdiff_t>(y) * dc.stride; }

void Plot(const DeviceContext& dc, int x, int y, std::uint32_t pixel) {
  if (Inside(dc, x, y)) Row(dc, y)[x] = pixel;
}

void Span(const DeviceContext& dc, int y, int x1, int x2, std::uint32_t pixel) {
  if (y < 0 || y >= dc.height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, dc.width - 1);
  if (x1 > x2) return;
  std::fill(Row(dc, y) + x1, Row(dc, y) + x2 + 1, pixel);
}

// A round pen: width 1 is a single pixel, wider pens a disc of that diameter.
struct Pen {
  explicit Pen(int width) : reach(std::max(width, 1) / 2), radiusSquared(std::max(width, 1) * std::max(width, 1) / 4.0) {}

  void Stamp(const DeviceContext& dc, int x, int y, std::uint32_t pixel) const {
    if (reach == 0) {
      Plot(dc, x, y, pixel);
      return;
    }
    for (int dy = -reach; dy <= reach; ++dy) {
      const int half = static_cast<int>(std::floor(std::sqrt(std::max(0.0, radiusSquared - dy * dy))));
      Span(dc, y + dy, x - half, x + half, pixel);
    }
  }

  int reach;
  double radiusSquared;
};

// The midpoint circle: calls visit(x, y) for the first octant's offsets, x >= y >= 0.
template <typename Visit>
void CircleOctant(int radius, Visit visit) {
  int x = radius;
  int y = 0;
  int error = 1 - radius;
  while (x >= y) {
    visit(x, y);
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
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
    const __m128i a = Load(line + from), b = Load(line + from + 4), c = Load(line + from + 8), d = Load(line + from + 12);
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
  return static_cast<int>(std::clamp(nearest, -static_cast<double>(kCoordinateLimit),
                                     static_cast<double>(kCoordinateLimit)));
}

void Line(const DeviceContext& dc, int x1, int y1, int x2, int y2, int width, std::uint32_t pixel) {
  const Pen pen(width);
  if (std::max(x1, x2) + pen.reach < 0 || std::min(x1, x2) - pen.reach >= dc.width ||
      std::max(y1, y2) + pen.reach < 0 || std::min(y1, y2) - pen.reach >= dc.height) {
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

void CircleOutline(const DeviceContext& dc, int cx, int cy, int radius, int width, std::uint32_t pixel) {
  if (radius < 0) return;
  const Pen pen(width);
  CircleOctant(radius, [&](int x, int y) {
    pen.Stamp(dc, cx + x, cy + y, pixel);
    pen.Stamp(dc, cx - x, cy + y, pixel);
    pen.Stamp(dc, cx + x, cy - y, pixel);
    pen.Stamp(dc, cx - x, cy - y, pixel);
    pen.Stamp(dc, cx + y, cy + x, pixel);
    pen.Stamp(dc, cx - y, cy + x, pixel);
    pen.Stamp(dc, cx + y, cy - x, pixel);
    pen.Stamp(dc, cx - y, cy - x, pixel);
  });
}

void FilledCircle(const DeviceContext& dc, int cx, int cy, int radius, std::uint32_t pixel) {
  if (radius < 0) return;
  // The outline's widest reach on each row; filling between those ends leaves no gap inside the outline.
  std::vector<int> reach(static_cast<std::size_t>(radius) + 1, 0);
  CircleOctant(radius, [&](int x, int y) {
    reach[static_cast<std::size_t>(y)] = std::max(reach[static_cast<std::size_t>(y)], x);
    reach[static_cast<std::size_t>(x)] = std::max(reach[static_cast<std::size_t>(x)], y);
  });
  for (int row = 0; row <= radius; ++row) {
    const int half = reach[static_cast<std::size_t>(row)];
    Span(dc, cy + row, cx - half, cx + half, pixel);
    if (row != 0) Span(dc, cy - row, cx - half, cx + half, pixel);
  }
}

void FilledBox(const DeviceContext& dc, int x1, int y1, int x2, int y2, std::uint32_t pixel) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, dc.height - 1); ++y) Span(dc, y, x1, x2, pixel);
}

void FloodFillWhite(const DeviceContext& dc, int x, int y, std::uint32_t pixel) {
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
