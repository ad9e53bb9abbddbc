// Circles: the path wherever the centre lies, outlines that hold a fill, and discs with no gap inside.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster/circle.h"
#include "raster_test_image.h"

namespace tarvello::raster_test {
namespace {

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
  // Centres on whole and half pixels with radii in quarters, as the screens' ratios put them, and others. The shapes
  // are kept and moved by whole pixels; each drawn must be the path itself about its own centre, at every place.
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> place(-8, 70);
  // One canvas and one set of kept shapes throughout, the canvas cleared between circles, as a picture is between
  // frames: shapes worked out for one circle are met again by the next.
  Image drawn(64, 64);
  raster::Circles circles;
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
    circles.Filled(drawn.canvas, cx, cy, radius, kRedPixel);
    circles.Outline(drawn.canvas, cx, cy, radius, width, kBlackPixel);
    ReferenceCircle(reference, cx, cy, radius, width, kRedPixel, kBlackPixel);
    ASSERT_EQ(drawn.Pixels(), reference.Pixels())
        << "centre (" << cx << ", " << cy << "), radius " << radius << ", width " << width;
  }
}

TEST(RasterCircle, TooLargeToKeepIsStillItsPath) {
  // Arcs of circles far larger than any kept shape, through the picture from centres far outside it.
  struct Case {
    double cx, cy, radius;
    int width;
  };
  const Case cases[] = {{-1400, 30, 1430, 1}, {32.5, 3000, 2990.25, 3}, {2100, 2100, 2950, 2}};
  for (const Case& c : cases) {
    Image drawn(64, 64);
    Image reference(64, 64);
    raster::Circles circles;
    circles.Filled(drawn.canvas, c.cx, c.cy, c.radius, kRedPixel);
    circles.Outline(drawn.canvas, c.cx, c.cy, c.radius, c.width, kBlackPixel);
    ReferenceCircle(reference, c.cx, c.cy, c.radius, c.width, kRedPixel, kBlackPixel);
    EXPECT_EQ(drawn.Pixels(), reference.Pixels()) << "centre (" << c.cx << ", " << c.cy << "), radius " << c.radius;
    EXPECT_GT(drawn.Count(kBlackPixel), 0) << "the arc misses the picture";
  }
}

TEST(RasterCircle, OutlineHoldsAFillStartedInsideAtEveryRadius) {
  for (int radius = 2; radius <= 160; ++radius) {
    const int size = 2 * radius + 5;
    const int c = radius + 2;
    Image image(size, size);
    raster::Circles().Outline(image.canvas, c, c, radius, 1, kBlackPixel);
    image.Fill(c, c, kRedPixel);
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
        raster::Circles().Outline(image.canvas, cx, cy, radius, width, kBlackPixel);
        image.Fill(size / 2, size / 2, kRedPixel);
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
      raster::Circles().Filled(image.canvas, c, c, radius + offset, kRedPixel);
      raster::Circles().Outline(image.canvas, c, c, radius + offset, 1, kBlackPixel);
      // Anything white still reachable from the corner is outside; nothing white may be left elsewhere.
      image.Fill(0, 0, kBlackPixel);
      EXPECT_EQ(image.Count(kWhitePixel), 0) << "radius " << radius + offset << " about " << c;
      if (radius >= 2) {
        EXPECT_EQ(image.At(radius + 1, radius + 1), kRedPixel) << "radius " << radius + offset;
      }
    }
  }
}

}  // namespace
}  // namespace tarvello::raster_test
