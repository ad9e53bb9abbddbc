// The drawing surface the wheel is painted on: a retained picture with a drawing state that persists between calls.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>

#include "core/text.h"

namespace tarvello {

// Packed as red + 256 * green + 65536 * blue, the top byte 0.
using Color = std::int32_t;

constexpr Color PackColor(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
inline constexpr Color kBlack = PackColor(0, 0, 0);
inline constexpr Color kWhite = PackColor(255, 255, 255);

enum class FillStyle { Solid, Transparent };

class Picture {
 public:
  virtual ~Picture() = default;

  // Inner size in pixels. All coordinates here are in these pixels, whatever the screen's own pixels are.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;

  virtual void SetForeColor(Color color) = 0;
  virtual void SetFillStyle(FillStyle style) = 0;
  virtual void SetFillColor(Color color) = 0;
  virtual void SetDrawWidth(int pixels) = 0;
  // Where printed text begins: its top-left corner.
  virtual void SetCurrentPosition(float x, float y) = 0;

  // Paints the whole picture white.
  virtual void Clear() = 0;
  // A line in the fore colour, or in the colour given; the current position moves to its end.
  virtual void Line(float x1, float y1, float x2, float y2) = 0;
  virtual void Line(float x1, float y1, float x2, float y2, Color color) = 0;
  // A box between two corners, filled with the colour.
  virtual void Box(float x1, float y1, float x2, float y2, Color color) = 0;
  // A circle outline in the fore colour, its interior painted in the fill colour when the fill style is solid.
  virtual void Circle(float cx, float cy, float radius) = 0;

  virtual float TextWidth(const Text& text) = 0;
  virtual float TextHeight(const Text& text) = 0;
  // Glyphs only, in the fore colour, at the current position; what lies between them is kept.
  virtual void Print(const Text& text) = 0;

  // Paints the 4-connected white area containing (x, y) in the colour; lines and circle outlines are walls it does
  // not cross. Nothing happens when that pixel is not white or lies outside.
  virtual void FillRegion(std::int32_t x, std::int32_t y, Color color) = 0;
};

}  // namespace tarvello
