// A text's glyphs as runs of set pixels, stamped in one colour; the pixels between them keep what lay beneath.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>
#include <span>

#include "platform/raster/canvas.h"

namespace tarvello::raster {

// A row of set pixels in a text's glyphs: `length` pixels from (x, y), relative to where the text is placed.
struct GlyphRun {
  int x, y, length;
};

// The runs placed with the text's origin at (left, top), clipped to the image.
void StampGlyphs(Canvas& canvas, int left, int top, std::span<const GlyphRun> runs, std::uint32_t pixel);

}  // namespace tarvello::raster
