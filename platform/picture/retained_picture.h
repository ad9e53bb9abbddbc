// The wheel's picture without its window: the retained image at the screen's pixels, drawn by our rasteriser.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <unordered_map>
#include <vector>

#include "core/picture.h"
#include "platform/raster/canvas.h"
#include "platform/raster/circle.h"
#include "platform/raster/flood_fill.h"
#include "platform/raster/glyphs.h"

namespace tarvello {

// A text's glyphs as runs of set pixels at a screen's pixel ratio, relative to the text's top-left corner in device
// pixels, with its size in the picture's own pixels.
struct RenderedText {
  using GlyphRun = raster::GlyphRun;
  float width = 0;
  float height = 0;
  std::vector<GlyphRun> runs;
};

// Where glyphs come from: the window toolkit's font, rendered unsmoothed, since a flood fill treats every pixel that
// is not pure white as a wall.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual RenderedText Render(const Text& text, double ratio) = 0;
};

// Keeps its drawing in device pixels: the picture's own size times the screen's pixel ratio. The calls since the last
// clear are kept, so a new size or ratio draws the picture again from them. Drawing a frame allocates nothing once
// the picture has drawn one like it.
class RetainedPicture : public Picture {
 public:
  explicit RetainedPicture(GlyphSource& glyphs) : glyphs_(glyphs) {}

  // Brings the image to the picture's own size at the ratio, drawing again what it held; a no-op when neither changes.
  void Fit(int width, int height, double ratio);
  // The image's pixels, `DeviceWidth()` to a row, at the size and ratio of the last Fit; good until the next call.
  const std::uint32_t* Pixels() { return canvas_.pixels(); }
  int DeviceWidth() const { return canvas_.width(); }
  int DeviceHeight() const { return canvas_.height(); }
  double Ratio() const { return ratio_; }
  // Glyphs rendered so far are rendered again at their next use: for a change of font.
  void ForgetGlyphs() { ++glyphGeneration_; }

  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }

  void SetForeColor(Color color) override { foreColor_ = color; }
  void SetFillStyle(FillStyle style) override { fillStyle_ = style; }
  void SetFillColor(Color color) override { fillColor_ = color; }
  void SetDrawWidth(int pixels) override { drawWidth_ = pixels; }
  void SetCurrentPosition(float x, float y) override { currentX_ = x, currentY_ = y; }

  void Clear() override;
  void Line(float x1, float y1, float x2, float y2) override;
  void Line(float x1, float y1, float x2, float y2, Color color) override;
  void Box(float x1, float y1, float x2, float y2, Color color) override;
  void Circle(float cx, float cy, float radius) override;

  float TextWidth(const Text& text) override;
  float TextHeight(const Text& text) override;
  void Print(const Text& text) override;

  void FillRegion(std::int32_t x, std::int32_t y, Color color) override;

 private:
  struct Glyphs {
    RenderedText rendered;
    double ratio = 0;
    unsigned generation = 0;
  };
  using GlyphTable = std::unordered_map<Text, Glyphs>;

  // A drawing call with the drawing state it was made in.
  struct DrawCall {
    enum class Kind { Line, Box, Circle, FillRegion, Print } kind;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // ends, corners, or a circle's centre and radius in x1, y1 and x2
    Color color = kBlack;                  // of the line, box, outline, fill or text
    Color fillColor = kBlack;              // a circle's interior, when it is filled
    bool filled = false;
    int drawWidth = 1;
    // A printed text's entry in the glyph table; entries are never removed, so the pointer stays good.
    GlyphTable::value_type* text = nullptr;
  };

  void Record(const DrawCall& call);
  void Draw(const DrawCall& call);
  GlyphTable::value_type& Rendered(const Text& text);
  // The entry's glyphs, rendered again when the ratio or the font has changed since.
  GlyphTable::value_type& Refreshed(GlyphTable::value_type& entry);

  GlyphSource& glyphs_;
  raster::Canvas canvas_;
  raster::Circles circles_;
  raster::FloodFill fill_;
  int width_ = 0;
  int height_ = 0;
  double ratio_ = 1;
  std::vector<DrawCall> sinceClear_;
  GlyphTable glyphTable_;
  GlyphTable::value_type* lastText_ = nullptr;  // the entry Rendered found last
  unsigned glyphGeneration_ = 0;
  Color foreColor_ = kBlack;
  FillStyle fillStyle_ = FillStyle::Transparent;
  Color fillColor_ = kBlack;
  int drawWidth_ = 1;
  float currentX_ = 0;
  float currentY_ = 0;
};

}  // namespace tarvello
