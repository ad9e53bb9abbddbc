// Lines: an unbroken one-pixel path at every angle, the round pen stamped along it, and its width across.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <random>

#include "platform/raster/line.h"
#include "raster_test_image.h"

namespace tarvello::raster_test {
namespace {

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
    raster::Line(image.canvas, 40, 40, x2, y2, 1, kBlackPixel);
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
    raster::Line(drawn.canvas, x1, y1, x2, y2, width, kRedPixel);
    ReferenceLine(reference, x1, y1, x2, y2, width, kRedPixel);
    ASSERT_EQ(drawn.Pixels(), reference.Pixels())
        << "width " << width << " from (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    // The mask must have followed: a fill from the corner stops exactly where the line is.
    drawn.Fill(0, 0, kBlackPixel);
    ReferenceFill(reference, 0, 0, kBlackPixel);
    ASSERT_EQ(drawn.Pixels(), reference.Pixels()) << "fill beside the line of width " << width;
  }
}

TEST(RasterLine, FromEndsFarOutsideIsStillItsPathWhereItCrossesThePicture) {
  // Ends a million pixels away, steep and not, at the widths of the spokes and the pointer.
  struct Case {
    double x1, y1, x2, y2;
    int width;
  };
  const Case cases[] = {{-1000000, -999990, 1000000, 1000010, 1},
                        {-999990, -1000000, 1000010, 1000000, 2},
                        {-1000000, 20.5, 1000000, 3, 5},
                        {17, -1000000, 22.5, 1000000, 1}};
  for (const Case& c : cases) {
    Image drawn(40, 40);
    Image reference(40, 40);
    raster::Line(drawn.canvas, c.x1, c.y1, c.x2, c.y2, c.width, kRedPixel);
    ReferenceLine(reference, c.x1, c.y1, c.x2, c.y2, c.width, kRedPixel);
    EXPECT_EQ(drawn.Pixels(), reference.Pixels()) << "from (" << c.x1 << ", " << c.y1 << "), width " << c.width;
    EXPECT_GT(drawn.Count(kRedPixel), 0) << "from (" << c.x1 << ", " << c.y1 << ") the line misses the picture";
  }
}

TEST(RasterLine, WideLineUsesARoundPenAcrossItsWidth) {
  Image image(30, 40);
  raster::Line(image.canvas, 15, 10, 15, 30, 5, kRedPixel);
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
    raster::Line(image.canvas, c.x, 10, c.x, 30, c.width, kRedPixel);
    for (int x = 0; x < 30; ++x)
      EXPECT_EQ(image.At(x, 20) == kRedPixel, x >= c.first && x <= c.last)
          << "width " << c.width << " at x " << c.x << ", column " << x;
  }
}

}  // namespace
}  // namespace tarvello::raster_test
