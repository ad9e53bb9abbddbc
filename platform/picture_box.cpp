// The wheel's picture: retained drawing in one image at the screen's pixels, shapes from our rasteriser, aliased text.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/picture_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

namespace tarvello {

namespace {

constexpr QRgb kWhitePixel = 0xFFFFFFFFu;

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

QString ToQString(const Text& text) { return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())); }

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

// The image for a logical size: every device pixel the widget covers, a partly covered last one included.
QSize DeviceSize(QSize logical, qreal ratio) {
  return QSize(static_cast<int>(std::ceil(logical.width() * ratio - 1e-9)),
               static_cast<int>(std::ceil(logical.height() * ratio - 1e-9)));
}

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

const QImage& PictureBox::image() {
  FollowScreen();
  return Surface();
}

QImage& PictureBox::Surface() {
  const QSize pixels = DeviceSize(size(), ratio_);
  if (image_.size() != pixels || image_.devicePixelRatio() != ratio_) {
    // Glyphs are rendered at the device's size, so a new ratio needs them anew.
    if (image_.devicePixelRatio() != ratio_) rendered_.clear();
    image_ = QImage(pixels, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio_);
    image_.fill(kWhitePixel);
    const raster::PixelBuffer buffer = SurfacePixels();
    for (const DrawCall& call : sinceClear_) Draw(call, buffer);
  }
  return image_;
}

raster::PixelBuffer PictureBox::SurfacePixels() {
  // For the rasteriser, once Surface() has brought the image into shape; bits() leaves no copy sharing the pixels.
  return raster::PixelBuffer{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(), image_.height(),
                             static_cast<int>(image_.bytesPerLine() / 4)};
}

void PictureBox::Changed() {
  // One repaint per burst of drawing, served by the event loop once the drawing call has returned.
  if (!repaintScheduled_) {
    repaintScheduled_ = true;
    update();
  }
}

void PictureBox::Record(DrawCall call) {
  Surface();
  Draw(call, SurfacePixels());
  sinceClear_.push_back(std::move(call));
  Changed();
}

void PictureBox::Draw(const DrawCall& call, const raster::PixelBuffer& pixels) {
  const DeviceMapping to{image_.devicePixelRatio()};
  switch (call.kind) {
    case DrawCall::Kind::Line:
      raster::Line(pixels, to.Point(call.x1), to.Point(call.y1), to.Point(call.x2), to.Point(call.y2),
                   to.Width(call.drawWidth), raster::PixelOf(call.color));
      break;
    case DrawCall::Kind::Box:
      raster::FilledBox(pixels, to.RunStart(std::min(call.x1, call.x2)), to.RunStart(std::min(call.y1, call.y2)),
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
      if (call.filled) raster::FilledCircle(pixels, x, y, radius, raster::PixelOf(call.fillColor));
      raster::CircleOutline(pixels, x, y, radius, width, raster::PixelOf(call.color));
      break;
    }
    case DrawCall::Kind::FillRegion:
      raster::FloodFillWhite(pixels, to.Pixel(call.x1), to.Pixel(call.y1), raster::PixelOf(call.color));
      break;
    case DrawCall::Kind::Print: {
      const RenderedText& rendered = Rendered(call.text);
      const int left = to.RunStart(call.x1);
      const int top = to.RunStart(call.y1);
      const std::uint32_t pixel = raster::PixelOf(call.color);
      for (const GlyphRun& run : rendered.runs) {
        const int y = top + run.y;
        if (y < 0 || y >= pixels.height) continue;
        const int x1 = std::max(left + run.x, 0);
        const int x2 = std::min(left + run.x + run.length, pixels.width);
        std::uint32_t* const row = pixels.pixels + static_cast<std::ptrdiff_t>(y) * pixels.stride;
        if (x1 < x2) std::fill(row + x1, row + x2, pixel);
      }
      break;
    }
  }
}

void PictureBox::Clear() {
  sinceClear_.clear();
  FollowScreen();
  Surface().fill(kWhitePixel);
  currentX_ = currentY_ = 0;
  Changed();
  emit Cleared();
}

void PictureBox::Line(float x1, float y1, float x2, float y2) { Line(x1, y1, x2, y2, foreColor_); }

void PictureBox::Line(float x1, float y1, float x2, float y2, Color color) {
  Record(
      {.kind = DrawCall::Kind::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .color = color, .drawWidth = drawWidth_});
  currentX_ = x2, currentY_ = y2;
}

void PictureBox::Box(float x1, float y1, float x2, float y2, Color color) {
  Record({.kind = DrawCall::Kind::Box, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .color = color});
  currentX_ = x2, currentY_ = y2;
}

void PictureBox::Circle(float cx, float cy, float radius) {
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

void PictureBox::FillRegion(std::int32_t x, std::int32_t y, Color color) {
  Record(
      {.kind = DrawCall::Kind::FillRegion, .x1 = static_cast<float>(x), .y1 = static_cast<float>(y), .color = color});
}

const PictureBox::RenderedText& PictureBox::Rendered(const Text& text) {
  auto found = rendered_.find(text);
  if (found != rendered_.end()) return found->second;

  // Each label is rendered once and then stamped from its pixel runs, which is far cheaper than a painter per print.
  // The sizes are the picture's own pixels; the glyphs are rendered at the screen's, as crisp as it can show them.
  const qreal ratio = Surface().devicePixelRatio();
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
  return rendered_.emplace(text, std::move(rendered)).first->second;
}

float PictureBox::TextWidth(const Text& text) { return Rendered(text).width; }
float PictureBox::TextHeight(const Text& text) { return Rendered(text).height; }

void PictureBox::Print(const Text& text) {
  Record({.kind = DrawCall::Kind::Print, .x1 = currentX_, .y1 = currentY_, .color = foreColor_, .text = text});
  emit Printed(text);
}

void PictureBox::paintEvent(QPaintEvent*) {
  repaintScheduled_ = false;
  FollowScreen();
  QPainter painter(this);
  // The image is in device pixels with the widget's ratio: drawn at the origin, each of its pixels lands on one of the
  // screen's, and the painter's clip keeps the work to the area being repainted.
  painter.drawImage(QPoint(0, 0), Surface());
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  Surface();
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
  if (event->type() == QEvent::FontChange) rendered_.clear();
  QWidget::changeEvent(event);
}

}  // namespace tarvello
