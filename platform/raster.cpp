// Unsmoothed lines, circles, boxes and a scanline flood fill, drawn straight into a picture's pixels.
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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
  // Bresenham: one pixel per step along the major axis, so neighbours always touch at an edge or a corner.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    pen.Stamp(dc, x, y, pixel);
    if (x == x2 && y == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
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
    if (row + dy >= 0 && row + dy < dc.height) pending.push_back({row, left, right, dy});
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
    while (px >= 0 && IsWhite(line[px])) line[px--] = pixel;
    int left = px + 1;
    // When the pixel beside the parent's left end is not white, look for the first white one under the parent.
    bool seeking = px == run.left;
    if (!seeking) {
      // The new run reaches past the parent's left end: the row we came from may continue there.
      if (left < run.left) push(row, left, run.left - 1, -dy);
      px = run.left + 1;
    }
    for (;;) {
      if (!seeking) {
        while (px < dc.width && IsWhite(line[px])) line[px++] = pixel;
        push(row, left, px - 1, dy);
        if (px > run.right + 1) push(row, run.right + 1, px - 1, -dy);
      }
      seeking = false;
      for (++px; px <= run.right && !IsWhite(line[px]); ++px) {
      }
      if (px > run.right) break;
      left = px;
    }
  }
}

}  // namespace tarvello::raster
