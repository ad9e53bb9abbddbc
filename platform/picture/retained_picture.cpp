// The picture's drawing calls mapped from its own pixels onto the device's, and kept for drawing again.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/picture/retained_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/line.h"

namespace tarvello {

namespace {

// From the picture's own pixels, in which the rules draw, to the screen's: one of ours is `ratio` of theirs wide, and
// the picture's edges lie on the image's. Whole coordinates name pixel centres on both sides, so our pixel x covers
// the device's from (x - 0.5) * ratio to (x + 0.5) * ratio, with its centre at (x + 0.5) * ratio - 0.5.
struct DeviceMapping {
  double ratio;

  double Point(double x) const { return (x + 0.5) * ratio - 0.5; }
  // The device pixel under a point.
  int Pixel(double x) const { return raster::PixelCoordinate(Point(x)); }
  // Where the rasteriser centres a pen of this width for a line's end at the point: on the nearest pixel centre for
  // odd widths, on the nearest corner between four pixels for even ones.
  double PenCentre(double x, int width) const {
    const double shift = width % 2 == 0 ? 0.5 : 0.0;
    return raster::PixelCoordinate(Point(x) - shift) + shift;
  }
  double Length(double length) const { return length * ratio; }
  // A line or outline width in whole device pixels, at least one.
  int Width(int drawWidth) const { return std::max(1, static_cast<int>(std::lround(std::max(drawWidth, 1) * ratio))); }
  // The first and the last device pixel of a run of whole logical pixels, from the pixel nearest `first` to the
  // pixel nearest `last`.
  int RunStart(double first) const { return raster::PixelCoordinate(first * ratio); }
  int RunEnd(double last) const { return raster::PixelCoordinate((last + 1) * ratio - 1); }
};

// Every device pixel the picture covers, a partly covered last one included.
int DeviceLength(int logical, double ratio) { return static_cast<int>(std::ceil(logical * ratio - 1e-9)); }

}  // namespace

void RetainedPicture::Fit(int width, int height, double ratio) {
  // The canvas is sized here only, so the same size and ratio leave it as it is. Asked before every drawing call.
  if (width == width_ && height == height_ && ratio == ratio_) return;
  width_ = width;
  height_ = height;
  ratio_ = ratio;
  canvas_.Reset(DeviceLength(width, ratio), DeviceLength(height, ratio));
  for (const DrawCall& call : sinceClear_) Draw(call);
}

void RetainedPicture::Record(const DrawCall& call) {
  Draw(call);
  sinceClear_.push_back(call);
}

void RetainedPicture::Draw(const DrawCall& call) {
  const DeviceMapping to{ratio_};
  switch (call.kind) {
    case DrawCall::Kind::Line:
      raster::Line(canvas_, to.Point(call.x1), to.Point(call.y1), to.Point(call.x2), to.Point(call.y2),
                   to.Width(call.drawWidth), raster::PixelOf(call.color));
      break;
    case DrawCall::Kind::Box:
      raster::FilledBox(canvas_, to.RunStart(std::min(call.x1, call.x2)), to.RunStart(std::min(call.y1, call.y2)),
                        to.RunEnd(std::max(call.x1, call.x2)), to.RunEnd(std::max(call.y1, call.y2)),
                        raster::PixelOf(call.color));
      break;
    case DrawCall::Kind::Circle: {
      // Centred where a pen of the outline's width centres a line's end there, so the dots sit evenly on the spokes'
      // ends and the rim around their common start.
      const int width = to.Width(call.drawWidth);
      const double x = to.PenCentre(call.x1, width);
      const double y = to.PenCentre(call.y1, width);
      const double radius = to.Length(call.x2);
      if (call.filled) circles_.Filled(canvas_, x, y, radius, raster::PixelOf(call.fillColor));
      circles_.Outline(canvas_, x, y, radius, width, raster::PixelOf(call.color));
      break;
    }
    case DrawCall::Kind::FillRegion:
      fill_.Paint(canvas_, to.Pixel(call.x1), to.Pixel(call.y1), raster::PixelOf(call.color));
      break;
    case DrawCall::Kind::Print: {
      const RenderedText& rendered = Refreshed(*call.text).second.rendered;
      const int left = to.RunStart(call.x1);
      const int top = to.RunStart(call.y1);
      raster::StampGlyphs(canvas_, left, top, rendered.runs, raster::PixelOf(call.color));
      break;
    }
  }
}

void RetainedPicture::Clear() {
  sinceClear_.clear();
  canvas_.Clear();
  currentX_ = currentY_ = 0;
}

void RetainedPicture::Line(float x1, float y1, float x2, float y2) { Line(x1, y1, x2, y2, foreColor_); }

void RetainedPicture::Line(float x1, float y1, float x2, float y2, Color color) {
  Record(
      {.kind = DrawCall::Kind::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .color = color, .drawWidth = drawWidth_});
  currentX_ = x2, currentY_ = y2;
}

void RetainedPicture::Box(float x1, float y1, float x2, float y2, Color color) {
  Record({.kind = DrawCall::Kind::Box, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .color = color});
  currentX_ = x2, currentY_ = y2;
}

void RetainedPicture::Circle(float cx, float cy, float radius) {
  Record({.kind = DrawCall::Kind::Circle,
          .x1 = cx,
          .y1 = cy,
          .x2 = radius,
          .color = foreColor_,
          .fillColor = fillColor_,
          .filled = fillStyle_ == FillStyle::Solid,
          .drawWidth = drawWidth_});
  currentX_ = cx, currentY_ = cy;
}

void RetainedPicture::FillRegion(std::int32_t x, std::int32_t y, Color color) {
  Record(
      {.kind = DrawCall::Kind::FillRegion, .x1 = static_cast<float>(x), .y1 = static_cast<float>(y), .color = color});
}

RetainedPicture::GlyphTable::value_type& RetainedPicture::Rendered(const Text& text) {
  // A label is measured twice and then printed, so the entry asked for last is most often the one asked for again.
  if (lastText_ == nullptr || lastText_->first != text) {
    auto found = glyphTable_.find(text);
    if (found == glyphTable_.end()) found = glyphTable_.emplace(text, Glyphs{}).first;
    lastText_ = &*found;
  }
  return Refreshed(*lastText_);
}

RetainedPicture::GlyphTable::value_type& RetainedPicture::Refreshed(GlyphTable::value_type& entry) {
  // Each text is rendered once per ratio and font, then stamped from its pixel runs.
  Glyphs& glyphs = entry.second;
  if (glyphs.ratio != ratio_ || glyphs.generation != glyphGeneration_) {
    glyphs.rendered = glyphs_.Render(entry.first, ratio_);
    glyphs.ratio = ratio_;
    glyphs.generation = glyphGeneration_;
  }
  return entry;
}

float RetainedPicture::TextWidth(const Text& text) { return Rendered(text).second.rendered.width; }
float RetainedPicture::TextHeight(const Text& text) { return Rendered(text).second.rendered.height; }

void RetainedPicture::Print(const Text& text) {
  Record(
      {.kind = DrawCall::Kind::Print, .x1 = currentX_, .y1 = currentY_, .color = foreColor_, .text = &Rendered(text)});
}

}  // namespace tarvello
