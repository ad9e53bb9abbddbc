// The rasteriser on small images: unbroken lines and circles, clipping, and the flood fill's walls.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <vector>

namespace tarvello {
namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;
constexpr std::uint32_t kBlackPixel = 0xFF000000u;
constexpr std::uint32_t kRedPixel = 0xFFFF0000u;

struct Image {
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kWhitePixel) {}
  raster::PixelBuffer Buffer() { return raster::PixelBuffer{pixels.data(), width, height, width}; }
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  int Count(std::uint32_t pixel) const {
    int n = 0;
    for (std::uint32_t p : pixels) n += p == pixel;
    return n;
  }
  int width, height;
  std::vector<std::uint32_t> pixels;
};

// The plain breadth-first fill the scanline fill must agree with.
void ReferenceFill(Image& image, int x, int y, std::uint32_t pixel) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height || image.At(x, y) != kWhitePixel) return;
  std::deque<std::pair<int, int>> queue{{x, y}};
  image.At(x, y) = pixel;
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop_front();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      const int nx = px + step[0], ny = py + step[1];
      if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height || image.At(nx, ny) != kWhitePixel) continue;
      image.At(nx, ny) = pixel;
      queue.emplace_back(nx, ny);
    }
  }
}

TEST(FloodFill, PaintsTheSameAreaAsAPlainFillOnScatteredWalls) {
  // Random walls make pockets, overhangs and runs that turn back on themselves in every direction.
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    const int width = 1 + static_cast<int>(random() % 40);
    const int height = 1 + static_cast<int>(random() % 40);
    const double density = (random() % 60) / 100.0;
    Image walls(width, height);
    for (auto& p : walls.pixels)
      if (std::uniform_real_distribution<double>(0, 1)(random) < density) p = kBlackPixel;
    const int x = static_cast<int>(random() % width);
    const int y = static_cast<int>(random() % height);

    Image scanline = walls;
    Image reference = walls;
    raster::FloodFillWhite(scanline.Buffer(), x, y, kRedPixel);
    ReferenceFill(reference, x, y, kRedPixel);
    ASSERT_EQ(scanline.pixels, reference.pixels)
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
    image.At(4, 4) = kBlackPixel;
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
  reached.At(x1, y1) = kRedPixel;
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop_front();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = px + dx, ny = py + dy;
        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height || reached.At(nx, ny) != kBlackPixel) continue;
        reached.At(nx, ny) = kRedPixel;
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

TEST(Raster, ClipsShapesAtThePictureEdges) {
  struct Case {
    const char* shape;
    void (*draw)(const raster::PixelBuffer& dc);
    int painted;
  };
  const Case cases[] = {
      {"box over the top-left corner",
       [](const raster::PixelBuffer& dc) { raster::FilledBox(dc, -5, -5, 2, 2, kRedPixel); }, 9},
      {"box with swapped corners past the bottom edge",
       [](const raster::PixelBuffer& dc) { raster::FilledBox(dc, 100, 100, 0, 7, kRedPixel); }, 30},
      {"line across the picture", [](const raster::PixelBuffer& dc) { raster::Line(dc, -10, 2, 20, 2, 1, kRedPixel); },
       10},
      {"line wholly outside",
       [](const raster::PixelBuffer& dc) { raster::Line(dc, -1000000, -5, 1000000, -5, 1, kRedPixel); }, 0},
      {"circle around the picture",
       [](const raster::PixelBuffer& dc) { raster::FilledCircle(dc, 5, 5, 50, kRedPixel); }, 100},
      {"circle outline beyond the picture",
       [](const raster::PixelBuffer& dc) { raster::CircleOutline(dc, 5, 5, 50, 5, kRedPixel); }, 0},
  };
  for (const Case& c : cases) {
    Image image(10, 10);
    c.draw(image.Buffer());
    EXPECT_EQ(image.Count(kRedPixel), c.painted) << c.shape;
  }
}

}  // namespace
}  // namespace tarvello
