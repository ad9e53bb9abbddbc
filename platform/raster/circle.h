// Unsmoothed circles about centres that may lie between pixel centres: outlines a fill cannot cross, and discs.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/canvas.h"

namespace tarvello::raster {

// Draws circles, keeping the shapes of those it drew last. A circle's path is worked out about its centre's fraction
// of a pixel and then moved by the centre's whole pixels, so one shape serves every circle of the same radius, pen
// and fractions: the wheel's 24 dots in each frame, and its rim and hub from one frame to the next. A shape is kept
// as the runs of its rows, which cost a span each to draw.
class Circles {
 public:
  // A closed one-pixel path around the circle that a fill through shared edges cannot cross, drawn with the round
  // pen of the given width centred on the circle. About a whole-pixel centre with a whole radius the path is the
  // midpoint circle's.
  void Outline(Canvas& canvas, double cx, double cy, double radius, int width, std::uint32_t pixel);
  // Every pixel inside Outline's one-pixel path of the same centre and radius, and the path itself.
  void Filled(Canvas& canvas, double cx, double cy, double radius, std::uint32_t pixel);

 private:
  // A run of a shape's row dy, from left to right, relative to the centre's whole pixels.
  struct ShapeRun {
    int dy, left, right;
  };
  struct Shape {
    double fx = 0, fy = 0, radius = -1;  // the centre's fractions of a pixel, and the radius
    int pen = 0;                         // the outline's pen, or 0 for the filled disc
    std::vector<ShapeRun> runs;
  };

  // The shape of that circle about (fx, fy), from those kept or worked out now in place of the oldest.
  const Shape& ShapeOf(double fx, double fy, double radius, int pen);
  // The circle about (cx, cy): its shape moved by the whole pixels of the centre.
  void Draw(Canvas& canvas, double cx, double cy, double radius, int pen, std::uint32_t pixel);

  // The wheel draws five shapes at most screens' ratios, and eleven at some.
  std::array<Shape, 16> shapes_;
  std::size_t oldest_ = 0;
};

}  // namespace tarvello::raster
