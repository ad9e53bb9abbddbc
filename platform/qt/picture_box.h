// The wheel's picture on screen: a widget that shows the retained picture and renders its text in the widget's font.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QImage>
#include <QWidget>

#include "core/picture.h"
#include "platform/picture/retained_picture.h"

namespace tarvello {

class PictureBox : public QWidget, public Picture, private GlyphSource {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  double ScaleWidth() const override;
  double ScaleHeight() const override;

  void SetForeColor(Color color) override { picture_.SetForeColor(color); }
  void SetFillStyle(FillStyle style) override { picture_.SetFillStyle(style); }
  void SetFillColor(Color color) override { picture_.SetFillColor(color); }
  void SetDrawWidth(int pixels) override { picture_.SetDrawWidth(pixels); }
  void SetCurrentPosition(float x, float y) override { picture_.SetCurrentPosition(x, y); }

  void Clear() override;
  void Line(float x1, float y1, float x2, float y2) override;
  void Line(float x1, float y1, float x2, float y2, Color color) override;
  void Box(float x1, float y1, float x2, float y2, Color color) override;
  void Circle(float cx, float cy, float radius) override;

  float TextWidth(const Text& text) override;
  float TextHeight(const Text& text) override;
  void Print(const Text& text) override;

  void FillRegion(std::int32_t x, std::int32_t y, Color color) override;

  // The retained drawing in the screen's pixels, as the screen shows it: the inner size times the pixel ratio. A view
  // of the picture's own pixels, not a copy: copy() it to keep what it shows past the next drawing call or resize.
  const QImage& image();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool event(QEvent* event) override;

 private:
  RenderedText Render(const Text& text, double ratio) override;

  // Takes up the pixel ratio of the widget's screen. Asking Qt for it costs more than drawing a dot, so it is asked
  // once per frame, when the screen changes and before each paint, not at every drawing call.
  void FollowScreen();
  // The picture, brought to the widget's size and pixel ratio first: a resize may still be waiting while the widget
  // is hidden, and a move to another screen changes the ratio.
  RetainedPicture& Fitted();
  // The picture's pixels as an image, without a copy.
  const QImage& Shown();
  void Changed();
  void PlaceFocusFrame();

  RetainedPicture picture_{*this};
  QImage shown_;
  qreal ratio_ = 1;
  bool repaintScheduled_ = false;
  QWidget* focusFrame_ = nullptr;
};

}  // namespace tarvello
