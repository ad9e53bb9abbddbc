// The wheel's picture on screen: a widget that keeps its drawing in one image at the screen's pixels and shows it.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QImage>
#include <QWidget>
#include <unordered_map>
#include <vector>

#include "core/picture.h"
#include "platform/raster.h"

namespace tarvello {

class PictureBox : public QWidget, public Picture {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  double ScaleWidth() const override;
  double ScaleHeight() const override;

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

  // The retained drawing in the screen's pixels, as the screen shows it: the inner size times the pixel ratio.
  const QImage& image();

 signals:
  // What the picture shows in words, for whoever describes it to a screen reader.
  void Printed(const Text& text);
  void Cleared();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // A text's rendered glyphs as runs of set pixels, relative to the text's top-left corner.
  struct GlyphRun {
    int x, y, length;
  };
  struct RenderedText {
    float width = 0;
    float height = 0;
    std::vector<GlyphRun> runs;
  };

  // A drawing call with the drawing state it was made in, kept until the next clear so that the picture can be
  // drawn again from its calls when its size or its screen's pixel ratio changes.
  struct DrawCall {
    enum class Kind { Line, Box, Circle, FillRegion, Print } kind;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // ends, corners, or a circle's centre and radius in x1, y1 and x2
    Color color = kBlack;                  // of the line, box, outline, fill or text
    Color fillColor = kBlack;              // a circle's interior, when it is filled
    bool filled = false;
    int drawWidth = 1;
    Text text{};
  };

  // Takes up the pixel ratio of the widget's screen. Asking Qt for it costs more than drawing a dot, so it is asked
  // once per frame, when the screen changes and before each paint, not at every drawing call.
  void FollowScreen();
  // The image, brought to the widget's size and pixel ratio first: a resize may still be waiting while the widget is
  // hidden, and a move to another screen changes the ratio.
  QImage& Surface();
  raster::PixelBuffer SurfacePixels();
  void Record(DrawCall call);
  void Draw(const DrawCall& call, const raster::PixelBuffer& pixels);
  const RenderedText& Rendered(const Text& text);
  void Changed();
  void PlaceFocusFrame();

  QImage image_;
  qreal ratio_ = 1;
  std::vector<DrawCall> sinceClear_;
  Color foreColor_ = kBlack;
  FillStyle fillStyle_ = FillStyle::Transparent;
  Color fillColor_ = kBlack;
  int drawWidth_ = 1;
  float currentX_ = 0;
  float currentY_ = 0;
  std::unordered_map<Text, RenderedText> rendered_;
  bool repaintScheduled_ = false;
  QWidget* focusFrame_ = nullptr;
};

}  // namespace tarvello
