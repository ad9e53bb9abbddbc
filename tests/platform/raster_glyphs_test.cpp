// Glyph runs: their part inside the picture over its edges, and the walls they leave for a fill.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <iterator>

#include "platform/raster/glyphs.h"
#include "raster_test_image.h"

namespace tarvello::raster_test {
namespace {

TEST(Raster, GlyphsOverThePictureEdgesPaintOnlyTheirPartInside) {
  // Rows of a glyph of 6 x 5 pixels, some of them split, placed over every edge and corner and wholly outside: the
  // small picture must hold exactly what the same glyph leaves inside it on a larger one.
  const raster::GlyphRun glyph[] = {{0, 0, 6}, {0, 1, 2}, {4, 1, 2}, {0, 2, 2}, {3, 3, 3}, {0, 4, 6}};
  constexpr int kSize = 10;
  constexpr int kMargin = 10;
  for (int top = -7; top <= 12; top += 3) {
    for (int left = -7; left <= 12; left += 3) {
      Image image(kSize, kSize);
      raster::StampGlyphs(image.canvas, left, top, glyph, kRedPixel);
      Image large(kSize + 2 * kMargin, kSize + 2 * kMargin);
      raster::StampGlyphs(large.canvas, left + kMargin, top + kMargin, glyph, kRedPixel);
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          ASSERT_EQ(image.At(x, y), large.At(x + kMargin, y + kMargin))
              << "glyph at (" << left << ", " << top << "), pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(Raster, GlyphsPaintTheirRunsAndWallInAFillAsPixelsSetOneByOneDo) {
  // A text wider than a word of the white mask, with gaps a fill gets into, placed at every shift across a word and
  // over the edges: stamped, it must leave the same pixels as its runs set pixel by pixel, and the same walls for a
  // fill from outside it.
  const raster::GlyphRun text[] = {{0, 0, 70}, {0, 1, 1}, {69, 1, 1}, {0, 2, 1},  {5, 2, 3},  {63, 2, 3},
                                   {69, 2, 1}, {0, 3, 1}, {69, 3, 1}, {0, 4, 30}, {40, 4, 30}};
  constexpr int kWidth = 150;
  constexpr int kHeight = 9;
  for (int top = -2; top <= 6; top += 4) {
    for (int left = -3; left <= 84; ++left) {
      Image stamped(kWidth, kHeight);
      Image reference(kWidth, kHeight);
      raster::StampGlyphs(stamped.canvas, left, top, text, kRedPixel);
      for (const raster::GlyphRun& run : text)
        for (int x = run.x; x < run.x + run.length; ++x) reference.Set(left + x, top + run.y, kRedPixel);
      ASSERT_EQ(stamped.Pixels(), reference.Pixels()) << "text at (" << left << ", " << top << ")";
      stamped.Fill(kWidth - 1, kHeight - 1, kBluePixel);
      ReferenceFill(reference, kWidth - 1, kHeight - 1, kBluePixel);
      ASSERT_EQ(stamped.Pixels(), reference.Pixels()) << "filled around the text at (" << left << ", " << top << ")";
    }
  }
}

}  // namespace
}  // namespace tarvello::raster_test
