// The wheel's picture as a widget: shows the retained picture's pixels, renders its labels unsmoothed, marks focus.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/qt/picture_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace tarvello {

namespace {

// The focus mark is a ring just outside the picture, drawn by a sibling, so no pixel of the drawing changes.
constexpr int kFocusFrameWidth = 2;

class FocusFrame : public QWidget {
 public:
  explicit FocusFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const QRect inner = rect().adjusted(kFocusFrameWidth, kFocusFrameWidth, -kFocusFrameWidth, -kFocusFrameWidth);
    setMask(QRegion(rect()).subtracted(QRegion(inner)));
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().color(QPalette::Highlight)); }
};

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow")});
  font.setPointSizeF(14.25);
  font.setBold(true);
  // Whole pixels only: the flood fill treats any pixel that is not pure white as a wall.
  font.setStyleStrategy(QFont::NoAntialias);
  setFont(font);
  setAttribute(Qt::WA_OpaquePaintEvent);
  FollowScreen();
}

double PictureBox::ScaleWidth() const { return width(); }
double PictureBox::ScaleHeight() const { return height(); }

void PictureBox::FollowScreen() { ratio_ = devicePixelRatioF(); }

RetainedPicture& PictureBox::Fitted() {
  picture_.Fit(width(), height(), ratio_);
  return picture_;
}

const QImage& PictureBox::image() {
  FollowScreen();
  return Shown();
}

const QImage& PictureBox::Shown() {
  const auto* bits = reinterpret_cast<const uchar*>(Fitted().Pixels());
  const int width = picture_.DeviceWidth();
  const int height = picture_.DeviceHeight();
  // A view of the picture's own pixels, made again only when they move: the screen reads them where they are drawn.
  if (shown_.constBits() != bits || shown_.width() != width || shown_.height() != height ||
      shown_.devicePixelRatio() != picture_.Ratio()) {
    shown_ = QImage(bits, width, height, static_cast<qsizetype>(width) * 4, QImage::Format_RGB32);
    shown_.setDevicePixelRatio(picture_.Ratio());
  }
  return shown_;
}

void PictureBox::Changed() {
  // One repaint per burst of drawing, served by the event loop once the drawing call has returned.
  if (!repaintScheduled_) {
    repaintScheduled_ = true;
    update();
  }
}

void PictureBox::Clear() {
  FollowScreen();
  picture_.Clear();
  Fitted();
  Changed();
}

void PictureBox::Line(float x1, float y1, float x2, float y2) {
  Fitted().Line(x1, y1, x2, y2);
  Changed();
}

void PictureBox::Line(float x1, float y1, float x2, float y2, Color color) {
  Fitted().Line(x1, y1, x2, y2, color);
  Changed();
}

void PictureBox::Box(float x1, float y1, float x2, float y2, Color color) {
  Fitted().Box(x1, y1, x2, y2, color);
  Changed();
}

void PictureBox::Circle(float cx, float cy, float radius) {
  Fitted().Circle(cx, cy, radius);
  Changed();
}

void PictureBox::FillRegion(std::int32_t x, std::int32_t y, Color color) {
  Fitted().FillRegion(x, y, color);
  Changed();
}

float PictureBox::TextWidth(const Text& text) { return Fitted().TextWidth(text); }
float PictureBox::TextHeight(const Text& text) { return Fitted().TextHeight(text); }

void PictureBox::Print(const Text& text) {
  Fitted().Print(text);
  Changed();
}

RenderedText PictureBox::Render(const Text& text, double ratio) {
  // The sizes are the picture's own pixels; the glyphs are rendered at the screen's, as crisp as it can show them.
  const QString string = ToQString(text);
  const QFontMetricsF metrics(font());
  RenderedText rendered;
  rendered.width = static_cast<float>(metrics.horizontalAdvance(string));
  rendered.height = static_cast<float>(metrics.height());

  // Room on every side for glyphs that reach beyond their advance or above the ascent, in device pixels.
  const int margin = static_cast<int>(std::ceil(metrics.height() * ratio));
  const QSize maskSize(static_cast<int>(std::ceil(rendered.width * ratio)) + 2 * margin,
                       static_cast<int>(std::ceil(rendered.height * ratio)) + 2 * margin);
  QImage mask(maskSize, QImage::Format_ARGB32_Premultiplied);
  mask.setDevicePixelRatio(ratio);
  mask.fill(Qt::transparent);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(QPointF(margin / ratio, margin / ratio + metrics.ascent()), string);
  }
  for (int y = 0; y < mask.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < mask.width();) {
      if (qAlpha(line[x]) == 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < mask.width() && qAlpha(line[x]) != 0) ++x;
      rendered.runs.push_back({start - margin, y - margin, x - start});
    }
  }
  return rendered;
}

void PictureBox::paintEvent(QPaintEvent*) {
  repaintScheduled_ = false;
  FollowScreen();
  QPainter painter(this);
  // The image is in device pixels with the widget's ratio: drawn at the origin, each of its pixels lands on one of the
  // screen's, and the painter's clip keeps the work to the area being repainted.
  painter.drawImage(QPoint(0, 0), Shown());
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  Fitted();
  PlaceFocusFrame();
  QWidget::resizeEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent* event) {
  if (focusFrame_ == nullptr && parentWidget() != nullptr) focusFrame_ = new FocusFrame(parentWidget());
  if (focusFrame_ != nullptr) {
    PlaceFocusFrame();
    focusFrame_->show();
  }
  QWidget::focusInEvent(event);
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
  if (focusFrame_ != nullptr) focusFrame_->hide();
  QWidget::focusOutEvent(event);
}

void PictureBox::moveEvent(QMoveEvent* event) {
  PlaceFocusFrame();
  QWidget::moveEvent(event);
}

void PictureBox::PlaceFocusFrame() {
  if (focusFrame_ == nullptr) return;
  focusFrame_->setGeometry(
      geometry().adjusted(-kFocusFrameWidth, -kFocusFrameWidth, kFocusFrameWidth, kFocusFrameWidth));
  focusFrame_->stackUnder(this);
}

bool PictureBox::event(QEvent* event) {
  // Sent when the window moves to another screen, or its screen's scale changes.
  if (event->type() == QEvent::ScreenChangeInternal) {
    FollowScreen();
    update();
  }
  return QWidget::event(event);
}

void PictureBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) picture_.ForgetGlyphs();
  QWidget::changeEvent(event);
}

}  // namespace tarvello
