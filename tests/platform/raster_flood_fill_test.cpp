// The flood fill: the same area as a plain fill wherever the walls are, and nothing where it must not paint.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "platform/raster/line.h"
#include "raster_test_image.h"

namespace tarvello::raster_test {
namespace {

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
    scanline.Fill(x, y, kRedPixel);
    ReferenceFill(reference, x, y, kRedPixel);
    ASSERT_EQ(scanline.Pixels(), reference.Pixels())
        << "round " << round << ": " << width << "x" << height << " from (" << x << ", " << y << ")";
  }
}

TEST(FloodFill, WhiteIntoWhiteFinishesAndChangesNothing) {
  Image image(50, 50);
  image.Fill(25, 25, kWhitePixel);
  EXPECT_EQ(image.Count(kWhitePixel), 50 * 50);
}

TEST(FloodFill, DoesNothingFromAColouredPixelOrOutsideThePicture) {
  const std::pair<int, int> starts[] = {{4, 4}, {-1, 0}, {0, -1}, {9, 0}, {0, 9}, {-100000, 5}};
  for (const auto& [x, y] : starts) {
    Image image(9, 9);
    image.Set(4, 4, kBlackPixel);
    image.Fill(x, y, kRedPixel);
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
    raster::Line(image.canvas, c.x1, c.y1, c.x2, c.y2, 1, kBlackPixel);
    image.Fill(c.startX, c.startY, kRedPixel);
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

}  // namespace
}  // namespace tarvello::raster_test
