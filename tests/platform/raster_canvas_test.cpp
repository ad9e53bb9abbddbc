// The canvas: clearing every row that holds a colour, and every primitive clipped at the picture's edges.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include "platform/raster/circle.h"
#include "platform/raster/line.h"
#include "raster_test_image.h"

namespace tarvello::raster_test {
namespace {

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
    image.Fill(0, 0, kRedPixel);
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
      {"circle around the picture", [](raster::Canvas& dc) { raster::Circles().Filled(dc, 5, 5, 50, kRedPixel); }, 100},
      {"circle outline beyond the picture",
       [](raster::Canvas& dc) { raster::Circles().Outline(dc, 5, 5, 50, 5, kRedPixel); }, 0},
  };
  for (const Case& c : cases) {
    Image image(10, 10);
    c.draw(image.canvas);
    EXPECT_EQ(image.Count(kRedPixel), c.painted) << c.shape;
  }
}

}  // namespace
}  // namespace tarvello::raster_test
