// The rasteriser on small images: unbroken lines and circles, clipping, and the flood fill's walls.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <random>
#include <vector>

namespace tarvello {
namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;
constexpr std::uint32_t kBlackPixel = 0xFF000000u;
constexpr std::uint32_t kRedPixel = 0xFFFF0000u;
constexpr std::uint32_t kBluePixel = 0xFF0000FFu;

// A canvas with the pixel access the checks need; every write goes through the canvas, so its white mask stays true.
struct Image {
  Image(int w, int h) : width(w), height(h), canvas(w, h) {}
  raster::Canvas& Buffer() { return canvas; }
  std::uint32_t At(int x, int y) const { return canvas.At(x, y); }
  void Set(int x, int y, std::uint32_t pixel) { canvas.Plot(x, y, pixel); }
  std::vector<std::uint32_t> Pixels() {
    const std::uint32_t* pixels = canvas.pixels();
    return {pixels, pixels + static_cast<std::size_t>(width) * height};
  }
  int Count(std::uint32_t pixel) {
    int n = 0;
    for (std::uint32_t p : Pixels()) n += p == pixel;
    return n;
  }
  int width, height;
  raster::Canvas canvas;
};

// The plain breadth-first fill the scanline fill must agree with.
void ReferenceFill(Image& image, int x, int y, std::uint32_t pixel) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height || image.At(x, y) != kWhitePixel) return;
  std::deque<std::pair<int, int>> queue{{x, y}};
  image.Set(x, y, pixel);
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop_front();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      const int nx = px + step[0], ny = py + step[1];
      if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height || image.At(nx, ny) != kWhitePixel) continue;
      image.Set(nx, ny, pixel);
      queue.emplace_back(nx, ny);
    }
  }
}

TEST(FloodFill, PaintsTheSameAreaAsAPlainFillOnScatteredWalls) {
  // Random walls make pockets, overhangs and runs that turn back on themselves in every direction. Rows as wide as
  // several words of the canvas's white mask, and walls drawn as rows and opened again with white, reach every part
  // of the mask the fill reads.
  std::mt19937 random(20240611);
  const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 400; ++round) {
    const int width = round % 2 == 0 ? 1 + below(40) : 60 + below(140);
    const int height = 1 + below(40);
    const double density = below(60) / 100.0;
    Image walls(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (std::uniform_real_distribution<double>(0, 1)(random) < density) walls.Set(x, y, kBlackPixel);
    for (int spans = below(6); spans > 0; --spans) {
      const int x1 = below(width + 20) - 10;
      const int x2 = x1 + below(width + 10);
      walls.canvas.Span(below(height), x1, x2, below(2) == 0 ? kBlackPixel : kWhitePixel);
    }
    const int x = below(width);
    const int y = below(height);

    Image scanline = walls;
    Image reference = walls;
    raster::FloodFillWhite(scanline.Buffer(), x, y, kRedPixel);
    ReferenceFill(reference, x, y, kRedPixel);
    ASSERT_EQ(scanline.Pixels(), reference.Pixels())
        << "round " << round << ": " << width << "x" << height << " from (" << x << ", " << y << ")";
  }
}

TEST(FloodFill, WhiteIntoWhiteFinishesAndChangesNothing) {
  Image image(50, 50);
  raster::FloodFillWhite(image.Buffer(), 25, 25, kWhitePixel);
  EXPECT_EQ(image.Count(kWhitePixel), 50 * 50);
}

TEST(FloodFill, DoesNothingFromAColouredPixelOrOutsideThePicture) {
  const std::pair<int, int> starts[] = {{4, 4}, {-1, 0}, {0, -1}, {9, 0}, {0, 9}, {-100000, 5}};
  for (const auto& [x, y] : starts) {
    Image image(9, 9);
    image.Set(4, 4, kBlackPixel);
    raster::FloodFillWhite(image.Buffer(), x, y, kRedPixel);
    EXPECT_EQ(image.Count(kRedPixel), 0) << "start (" << x << ", " << y << ")";
  }
}

TEST(FloodFill, StopsAtADiagonalOnePixelLine) {
  struct Case {
    int x1, y1, x2, y2, startX, startY;
    bool (*onFillSide)(int x, int y);
  };
  const Case cases[] = {
      {0, 0, 11, 11, 10, 1, [](int x, int y) { return x > y; }},
      {11, 0, 0, 11, 10, 10, [](int x, int y) { return x + y > 11; }},
      {0, 11, 11, 0, 1, 1, [](int x, int y) { return x + y < 11; }},
  };
  for (const Case& c : cases) {
    Image image(12, 12);
    raster::Line(image.Buffer(), c.x1, c.y1, c.x2, c.y2, 1, kBlackPixel);
    raster::FloodFillWhite(image.Buffer(), c.startX, c.startY, kRedPixel);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) {
        if (image.At(x, y) == kBlackPixel) continue;
        EXPECT_EQ(image.At(x, y) == kRedPixel, c.onFillSide(x, y))
            << "line (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << "), pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(image.Count(kBlackPixel), 12);
  }
}

// Pixels of the line's colour, checked to form one path from end to end, one pixel per step of the longer axis.
void ExpectUnbrokenThinPath(Image& image, int x1, int y1, int x2, int y2) {
  ASSERT_EQ(image.At(x1, y1), kBlackPixel);
  ASSERT_EQ(image.At(x2, y2), kBlackPixel);
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  EXPECT_EQ(image.Count(kBlackPixel), steps + 1);
  Image reached = image;
  std::deque<std::pair<int, int>> queue{{x1, y1}};
  reached.Set(x1, y1, kRedPixel);
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop_front();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = px + dx, ny = py + dy;
        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height || reached.At(nx, ny) != kBlackPixel) continue;
        reached.Set(nx, ny, kRedPixel);
        queue.emplace_back(nx, ny);
      }
  }
  EXPECT_EQ(reached.At(x2, y2), kRedPixel) << "gap between (" << x1 << "," << y1 << ") and (" << x2 << "," << y2 << ")";
}

TEST(RasterLine, IsAnUnbrokenOnePixelPathAtEveryAngle) {
  for (int degree = 0; degree < 360; ++degree) {
    Image image(81, 81);
    const int x2 = 40 + static_cast<int>(std::lround(38 * std::cos(degree * M_PI / 180)));
    const int y2 = 40 - static_cast<int>(std::lround(38 * std::sin(degree * M_PI / 180)));
    raster::Line(image.Buffer(), 40, 40, x2, y2, 1, kBlackPixel);
    SCOPED_TRACE(degree);
    ExpectUnbrokenThinPath(image, 40, 40, x2, y2);
  }
}

// The line as its definition reads: Bresenham's path between the ends as they land on pixels, the pen's disc stamped
// at every pixel of it.
void ReferenceLine(Image& image, double fromX, double fromY, double toX, double toY, int width, std::uint32_t pixel) {
  const int before = (width - 1) / 2;
  const int after = width / 2;
  const double shift = (after - before) / 2.0;
  const int x1 = raster::PixelCoordinate(fromX - shift), y1 = raster::PixelCoordinate(fromY - shift);
  const int x2 = raster::PixelCoordinate(toX - shift), y2 = raster::PixelCoordinate(toY - shift);
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1), sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool steep = dy > dx;
  const int major = steep ? dy : dx, minor = steep ? dx : dy;
  int error = 2 * minor - major, x = x1, y = y1;
  for (int step = 0; step <= major; ++step) {
    for (int py = -before; py <= after; ++py)
      for (int px = -before; px <= after; ++px) {
        const int u = 2 * px - (after - before), v = 2 * py - (after - before);
        if (width > 1 && u * u + v * v > width * width) continue;
        if (x + px >= 0 && y + py >= 0 && x + px < image.width && y + py < image.height)
          image.Set(x + px, y + py, pixel);
      }
    const bool move = error > 0;
    if (steep) {
      y += sy;
      if (move) x += sx;
    } else {
      x += sx;
      if (move) y += sy;
    }
    error += 2 * minor - (move ? 2 * major : 0);
  }
}

TEST(RasterLine, IsItsPenStampedAtEveryPixelOfItsPath) {
  // Lines wholly inside, drawn a row at a time, and lines that leave the picture, drawn stamp by stamp, at every
  // width the picture's screens give a line or the pointer, from ends anywhere between pixel centres.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-10, 70);
  for (int round = 0; round < 600; ++round) {
    const int width = 1 + round % 10;
    const double x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
    Image drawn(60, 60);
    Image reference(60, 60);
    raster::Line(drawn.Buffer(), x1, y1, x2, y2, width, kRedPixel);
    ReferenceLine(reference, x1, y1, x2, y2, width, kRedPixel);
    ASSERT_EQ(drawn.Pixels(), reference.Pixels())
        << "width " << width << " from (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    // The mask must have followed: a fill from the corner stops exactly where the line is.
    raster::FloodFillWhite(drawn.Buffer(), 0, 0, kBlackPixel);
    ReferenceFill(reference, 0, 0, kBlackPixel);
    ASSERT_EQ(drawn.Pixels(), reference.Pixels()) << "fill beside the line of width " << width;
  }
}

TEST(RasterLine, WideLineUsesARoundPenAcrossItsWidth) {
  Image image(30, 40);
  raster::Line(image.Buffer(), 15, 10, 15, 30, 5, kRedPixel);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(image.At(x, 20) == kRedPixel, x >= 13 && x <= 17) << x;
  // Round ends: the corners of a square pen stay clear.
  EXPECT_EQ(image.At(13, 8), kWhitePixel);
  EXPECT_EQ(image.At(15, 8), kRedPixel);
  EXPECT_EQ(image.At(15, 7), kWhitePixel);
}

TEST(RasterLine, IsExactlyItsWidthAcrossAndCentredOnItsEnds) {
  struct Case {
    double x;                // of a vertical line from y 10 to 30
    int width, first, last;  // the columns it covers on row 20
  };
  const Case cases[] = {
      {15, 1, 15, 15},   {15.4, 1, 15, 15}, {15.5, 2, 15, 16}, {15.7, 2, 15, 16}, {16, 2, 16, 17},    {15, 3, 14, 16},
      {15.5, 4, 14, 17}, {15, 5, 13, 17},   {15.5, 6, 13, 18}, {15.5, 8, 12, 19}, {15.5, 10, 11, 20}, {15, 9, 11, 19},
  };
  for (const Case& c : cases) {
    Image image(30, 40);
    raster::Line(image.Buffer(), c.x, 10, c.x, 30, c.width, kRedPixel);
    for (int x = 0; x < 30; ++x)
      EXPECT_EQ(image.At(x, 20) == kRedPixel, x >= c.first && x <= c.last)
          << "width " << c.width << " at x " << c.x << ", column " << x;
  }
}

// A circle's path as its definition reads: on the rows where the circle is steep the pixel nearest each crossing of
// the row, on the columns where it is flat the pixel nearest each crossing of the column, halfway going towards the
// centre; steep rows and flat columns each reaching one pixel past the diagonals.
template <typename Visit>
void ReferenceCirclePath(double cx, double cy, double radius, Visit visit) {
  const auto half = [radius](double offset) { return std::sqrt(std::max(0.0, radius * radius - offset * offset)); };
  const double diagonal = std::min(radius, radius * std::sqrt(0.5) + 1);
  for (int y = static_cast<int>(std::ceil(cy - diagonal)); y <= static_cast<int>(std::floor(cy + diagonal)); ++y) {
    visit(static_cast<int>(std::floor(cx - half(y - cy) + 0.5)), y);
    visit(static_cast<int>(-std::floor(0.5 - (cx + half(y - cy)))), y);
  }
  for (int x = static_cast<int>(std::ceil(cx - diagonal)); x <= static_cast<int>(std::floor(cx + diagonal)); ++x) {
    visit(x, static_cast<int>(std::floor(cy - half(x - cx) + 0.5)));
    visit(x, static_cast<int>(-std::floor(0.5 - (cy + half(x - cx)))));
  }
}

// The circle with its interior filled (from the path's ends in each row) and its outline stamped with the pen.
void ReferenceCircle(Image& image, double cx, double cy, double radius, int width, std::uint32_t fill,
                     std::uint32_t outline) {
  std::vector<std::pair<int, int>> ends(static_cast<std::size_t>(image.height), {1 << 30, -(1 << 30)});
  ReferenceCirclePath(cx, cy, radius, [&](int x, int y) {
    if (y < 0 || y >= image.height) return;
    ends[static_cast<std::size_t>(y)].first = std::min(ends[static_cast<std::size_t>(y)].first, x);
    ends[static_cast<std::size_t>(y)].second = std::max(ends[static_cast<std::size_t>(y)].second, x);
  });
  for (int y = 0; y < image.height; ++y)
    for (int x = std::max(0, ends[static_cast<std::size_t>(y)].first);
         x <= std::min(image.width - 1, ends[static_cast<std::size_t>(y)].second); ++x)
      image.Set(x, y, fill);
  const int before = (width - 1) / 2, after = width / 2;
  const double shift = (after - before) / 2.0;
  ReferenceCirclePath(cx - shift, cy - shift, radius, [&](int x, int y) {
    for (int py = -before; py <= after; ++py)
      for (int px = -before; px <= after; ++px) {
        const int u = 2 * px - (after - before), v = 2 * py - (after - before);
        if (width > 1 && u * u + v * v > width * width) continue;
        if (x + px >= 0 && y + py >= 0 && x + px < image.width && y + py < image.height)
          image.Set(x + px, y + py, outline);
      }
  });
}

TEST(RasterCircle, IsItsPathWhereverItLiesAndWhateverItsFractions) {
  // Centres on whole and half pixels with radii in quarters, as the screens' ratios put them, are drawn from a shape
  // worked out once and moved; others are worked out each time. Both must be the path itself, at every place.
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> place(-8, 70);
  // One canvas throughout, cleared between circles, as a picture is between frames: shapes worked out for one circle
  // are met again by the next.
  Image drawn(64, 64);
  std::uniform_int_distribution<int> coin(0, 1);
  std::uniform_int_distribution<int> quarters(0, 40);
  for (int round = 0; round < 600; ++round) {
    const bool onGrid = round % 4 != 0;
    const double cx = place(random) + (onGrid ? 0.5 * coin(random) : 0.3);
    const double cy = place(random) + (onGrid ? 0.5 * coin(random) : 0.7);
    // Few sizes, so that each comes round again at other fractions and places.
    const double radius = onGrid ? 0.25 * quarters(random) : 3.3 + round % 20;
    const int width = 1 + coin(random) + 2 * coin(random);
    drawn.canvas.Clear();
    Image reference(64, 64);
    raster::FilledCircle(drawn.Buffer(), cx, cy, radius, kRedPixel);
    raster::CircleOutline(drawn.Buffer(), cx, cy, radius, width, kBlackPixel);
    ReferenceCircle(reference, cx, cy, radius, width, kRedPixel, kBlackPixel);
    ASSERT_EQ(drawn.Pixels(), reference.Pixels())
        << "centre (" << cx << ", " << cy << "), radius " << radius << ", width " << width;
  }
}

TEST(RasterCircle, OutlineHoldsAFillStartedInsideAtEveryRadius) {
  for (int radius = 2; radius <= 160; ++radius) {
    const int size = 2 * radius + 5;
    const int c = radius + 2;
    Image image(size, size);
    raster::CircleOutline(image.Buffer(), c, c, radius, 1, kBlackPixel);
    raster::FloodFillWhite(image.Buffer(), c, c, kRedPixel);
    ASSERT_EQ(image.At(0, 0), kWhitePixel) << "fill escaped a circle of radius " << radius;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double distance = std::hypot(x - c, y - c);
        if (distance < radius - 1) {
          ASSERT_EQ(image.At(x, y), kRedPixel) << "radius " << radius << " at " << x << "," << y;
        } else if (distance > radius + 1) {
          ASSERT_NE(image.At(x, y), kRedPixel) << "radius " << radius << " at " << x << "," << y;
        }
      }
  }
}

TEST(RasterCircle, OutlineBetweenPixelCentresHoldsAFillAndLiesOnTheCircle) {
  // Centres and radii as a screen's pixel ratio leaves them: quarters, halves and eighths of a pixel.
  const std::pair<double, double> centres[] = {{0.25, 0.5}, {0.5, 0.5}, {0.75, 0.125}, {0.5, 0}};
  for (const auto& [fx, fy] : centres)
    for (int width : {1, 2, 3})
      for (double radius = 2.25; radius <= 90; radius += 3.125) {
        const int size = static_cast<int>(2 * radius) + 12;
        const double cx = size / 2 + fx;
        const double cy = size / 2 + fy;
        Image image(size, size);
        raster::CircleOutline(image.Buffer(), cx, cy, radius, width, kBlackPixel);
        raster::FloodFillWhite(image.Buffer(), size / 2, size / 2, kRedPixel);
        SCOPED_TRACE("centre +" + std::to_string(fx) + " +" + std::to_string(fy) + ", radius " +
                     std::to_string(radius) + ", width " + std::to_string(width));
        ASSERT_EQ(image.At(0, 0), kWhitePixel) << "fill escaped";
        for (int y = 0; y < size; ++y)
          for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x - cx, y - cy);
            if (distance < radius - width / 2.0 - 1) {
              ASSERT_EQ(image.At(x, y), kRedPixel) << "inside at " << x << "," << y;
            } else if (distance > radius + width / 2.0 + 1) {
              ASSERT_EQ(image.At(x, y), kWhitePixel) << "outside at " << x << "," << y;
            }
          }
      }
}

TEST(RasterCircle, FilledCircleLeavesNoWhiteInsideItsOutline) {
  for (double offset : {0.0, 0.25, 0.5}) {
    for (int radius = 0; radius <= 40; ++radius) {
      const int size = 2 * radius + 4;
      const double c = radius + 1 + offset;
      Image image(size, size);
      raster::FilledCircle(image.Buffer(), c, c, radius + offset, kRedPixel);
      raster::CircleOutline(image.Buffer(), c, c, radius + offset, 1, kBlackPixel);
      // Anything white still reachable from the corner is outside; nothing white may be left elsewhere.
      raster::FloodFillWhite(image.Buffer(), 0, 0, kBlackPixel);
      EXPECT_EQ(image.Count(kWhitePixel), 0) << "radius " << radius + offset << " about " << c;
      if (radius >= 2) {
        EXPECT_EQ(image.At(radius + 1, radius + 1), kRedPixel) << "radius " << radius + offset;
      }
    }
  }
}

TEST(Raster, ClearWhitensWhateverWasDrawnFromTheFirstRowToTheLast) {
  // Clear() whitens only the rows between the first and the last that hold a colour, so those edges are what to try.
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"the first row's first pixel", 0, 0, 0, 0},    {"the last row's last pixel", 69, 49, 69, 49},
      {"a band across the last rows", 0, 45, 69, 49}, {"one pixel in the middle", 35, 25, 35, 25},
      {"the first and the last row", 10, 0, 10, 49},
  };
  for (const Case& c : cases) {
    Image image(70, 50);
    image.canvas.Span(c.y1, c.x1, c.x2, kRedPixel);
    image.canvas.Span(c.y2, c.x1, c.x2, kBlackPixel);
    image.canvas.Clear();
    EXPECT_EQ(image.Count(kWhitePixel), 70 * 50) << c.what;
    // The mask is white again too: a fill from a corner reaches every pixel.
    raster::FloodFillWhite(image.Buffer(), 0, 0, kRedPixel);
    EXPECT_EQ(image.Count(kRedPixel), 70 * 50) << c.what;
  }
}

TEST(Raster, ClipsShapesAtThePictureEdges) {
  struct Case {
    const char* shape;
    void (*draw)(raster::Canvas& dc);
    int painted;
  };
  const Case cases[] = {
      {"box over the top-left corner", [](raster::Canvas& dc) { raster::FilledBox(dc, -5, -5, 2, 2, kRedPixel); }, 9},
      {"box with swapped corners past the bottom edge",
       [](raster::Canvas& dc) { raster::FilledBox(dc, 100, 100, 0, 7, kRedPixel); }, 30},
      {"line across the picture", [](raster::Canvas& dc) { raster::Line(dc, -10, 2, 20, 2, 1, kRedPixel); }, 10},
      {"line wholly outside", [](raster::Canvas& dc) { raster::Line(dc, -1000000, -5, 1000000, -5, 1, kRedPixel); }, 0},
      {"circle around the picture", [](raster::Canvas& dc) { raster::FilledCircle(dc, 5, 5, 50, kRedPixel); }, 100},
      {"circle outline beyond the picture",
       [](raster::Canvas& dc) { raster::CircleOutline(dc, 5, 5, 50, 5, kRedPixel); }, 0},
  };
  for (const Case& c : cases) {
    Image image(10, 10);
    c.draw(image.Buffer());
    EXPECT_EQ(image.Count(kRedPixel), c.painted) << c.shape;
  }
}

TEST(Raster, GlyphsOverThePictureEdgesPaintOnlyTheirPartInside) {
  // Rows of a glyph of 6 x 5 pixels, some of them split, placed over every edge and corner and wholly outside: the
  // small picture must hold exactly what the same glyph leaves inside it on a larger one.
  const raster::GlyphRun glyph[] = {{0, 0, 6}, {0, 1, 2}, {4, 1, 2}, {0, 2, 2}, {3, 3, 3}, {0, 4, 6}};
  constexpr int kSize = 10;
  constexpr int kMargin = 10;
  for (int top = -7; top <= 12; top += 3) {
    for (int left = -7; left <= 12; left += 3) {
      Image image(kSize, kSize);
      image.canvas.StampGlyphs(left, top, glyph, std::size(glyph), kRedPixel);
      Image large(kSize + 2 * kMargin, kSize + 2 * kMargin);
      large.canvas.StampGlyphs(left + kMargin, top + kMargin, glyph, std::size(glyph), kRedPixel);
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          ASSERT_EQ(image.At(x, y), large.At(x + kMargin, y + kMargin))
              << "glyph at (" << left << ", " << top << "), pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(Raster, GlyphsFromRowsOfBitsPaintAndWallInWhatTheirRunsDo) {
  // A text wider than a word of the mask, with gaps a fill gets into, placed at every shift across a word and over
  // the edges: stamped from its rows of bits it must leave the same pixels as from its runs, and the same walls for a
  // fill from outside it.
  const raster::GlyphRun text[] = {{0, 0, 70}, {0, 1, 1}, {69, 1, 1}, {0, 2, 1},  {5, 2, 3},  {63, 2, 3},
                                   {69, 2, 1}, {0, 3, 1}, {69, 3, 1}, {0, 4, 30}, {40, 4, 30}};
  const raster::GlyphBits bits = raster::GlyphBitsOf(text, std::size(text));
  constexpr int kWidth = 150;
  constexpr int kHeight = 9;
  for (int top = -2; top <= 6; top += 4) {
    for (int left = -3; left <= 84; ++left) {
      Image fromRuns(kWidth, kHeight);
      Image fromBits(kWidth, kHeight);
      fromRuns.canvas.StampGlyphs(left, top, text, std::size(text), kRedPixel);
      fromBits.canvas.StampGlyphs(left, top, bits, text, std::size(text), kRedPixel);
      ASSERT_EQ(fromBits.Pixels(), fromRuns.Pixels()) << "text at (" << left << ", " << top << ")";
      raster::FloodFillWhite(fromRuns.canvas, kWidth - 1, kHeight - 1, kBluePixel);
      raster::FloodFillWhite(fromBits.canvas, kWidth - 1, kHeight - 1, kBluePixel);
      ASSERT_EQ(fromBits.Pixels(), fromRuns.Pixels()) << "filled around the text at (" << left << ", " << top << ")";
    }
  }
}

}  // namespace
}  // namespace tarvello
