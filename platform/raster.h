// Our own pixel rasteriser on a picture's retained image: unsmoothed lines and circles, boxes and a flood fill.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>

namespace tarvello::raster {

// An image's pixels as 0xFFRRGGBB words.
struct PixelBuffer {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next
};

// A colour packed as red + 256 * green + 65536 * blue, as the pixel word that shows it.
constexpr std::uint32_t PixelOf(std::int32_t packed) {
  const auto c = static_cast<std::uint32_t>(packed);
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// Pixel centres sit on whole coordinates; a fractional coordinate lands on the nearest one.
int PixelCoordinate(double value);

// A line of pixels from one end to the other, both ends included; an end between pixel centres lands on the nearest
// one. Width 1 gives a path whose successive pixels touch at least at a corner; a wider line is that path drawn with
// a round pen of the given diameter, centred on the ends: an even width has no middle pixel, so its path runs half a
// pixel up and left of the ends and the pen reaches one pixel further right and down than up and left.
void Line(const PixelBuffer& dc, double x1, double y1, double x2, double y2, int width, std::uint32_t pixel);

// A circle outline about a centre that may lie between pixel centres: a closed one-pixel path that a 4-connected
// fill cannot cross, drawn with the round pen of the given width centred on the circle. About a whole-pixel centre
// with a whole radius the path is the midpoint circle's.
void CircleOutline(const PixelBuffer& dc, double cx, double cy, double radius, int width, std::uint32_t pixel);

// Every pixel inside CircleOutline's one-pixel path of the same centre and radius, and the path itself.
void FilledCircle(const PixelBuffer& dc, double cx, double cy, double radius, std::uint32_t pixel);

// The box between two corners, both included, clipped to the image.
void FilledBox(const PixelBuffer& dc, int x1, int y1, int x2, int y2, std::uint32_t pixel);

// Paints the area of white pixels around (x, y) that is connected through shared edges. Nothing happens when that
// pixel is not white or lies outside; painting white into white changes nothing and returns at once.
void FloodFillWhite(const PixelBuffer& dc, int x, int y, std::uint32_t pixel);

constexpr bool IsWhite(std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; }

}  // namespace tarvello::raster
