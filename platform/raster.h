// Our own pixel rasteriser on a picture's retained image: unsmoothed lines and circles, boxes and a flood fill.
#pragma once

#include <cstdint>

#include "core/picture.h"

namespace tarvello::raster {

// Pixel centres sit on whole coordinates; a fractional coordinate lands on the nearest one.
int PixelCoordinate(double value);

// A line of pixels from one end to the other, both ends included. Width 1 gives a path whose successive pixels
// touch at least at a corner; a wider line is that path drawn with a round pen of the given diameter.
void Line(const DeviceContext& dc, int x1, int y1, int x2, int y2, int width, std::uint32_t pixel);

// A circle outline of whole-pixel radius: a closed path of one-pixel steps that a 4-connected fill cannot cross.
void CircleOutline(const DeviceContext& dc, int cx, int cy, int radius, int width, std::uint32_t pixel);

// Every pixel inside CircleOutline's path of the same radius, and the path itself.
void FilledCircle(const DeviceContext& dc, int cx, int cy, int radius, std::uint32_t pixel);

// The box between two corners, both included, clipped to the image.
void FilledBox(const DeviceContext& dc, int x1, int y1, int x2, int y2, std::uint32_t pixel);

// Paints the area of white pixels around (x, y) that is connected through shared edges. Nothing happens when that
// pixel is not white or lies outside; painting white into white changes nothing and returns at once.
void FloodFillWhite(const DeviceContext& dc, int x, int y, std::uint32_t pixel);

constexpr bool IsWhite(std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; }

}  // namespace tarvello::raster
