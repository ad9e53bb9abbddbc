// Unsmoothed lines: a one-pixel path from end to end, drawn with a round pen.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>

#include "platform/raster/canvas.h"

namespace tarvello::raster {

// A line of pixels from one end to the other, both ends included; an end between pixel centres lands on the nearest
// one. Width 1 gives a path whose successive pixels touch at least at a corner, which a fill through shared edges
// cannot cross. A wider line is that path drawn with a round pen of the given diameter, centred on the ends: an even
// width has no middle pixel, so its path runs half a pixel up and left of the ends and the pen reaches one pixel
// further right and down than up and left.
void Line(Canvas& canvas, double x1, double y1, double x2, double y2, int width, std::uint32_t pixel);

}  // namespace tarvello::raster
