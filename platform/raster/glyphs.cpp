// Stamping a text's glyph runs, a span of a row for each.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/raster/glyphs.h"

namespace tarvello::raster {

void StampGlyphs(Canvas& canvas, int left, int top, std::span<const GlyphRun> runs, std::uint32_t pixel) {
  for (const GlyphRun& run : runs) canvas.Span(top + run.y, left + run.x, left + run.x + run.length - 1, pixel);
}

}  // namespace tarvello::raster
