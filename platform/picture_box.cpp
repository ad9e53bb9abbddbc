// The wheel's picture: retained drawing in one image, lines and circles from our rasteriser, aliased text.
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
#include <cstring>

#include "platform/raster.h"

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
  image_ = QImage(size(), QImage::Format_RGB32);
  image_.fill(kWhitePixel);
}

double PictureBox::ScaleWidth() const { return width(); }
double PictureBox::ScaleHeight() const { return height(); }

QImage& PictureBox::Surface() {
  if (image_.size() != size()) {
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(kWhitePixel);
    const int rows = std::min(image_.height(), resized.height());
    const auto bytes = static_cast<std::size_t>(std::min(image_.bytesPerLine(), resized.bytesPerLine()));
    for (int y = 0; y < rows; ++y) std::memcpy(resized.scanLine(y), image_.constScanLine(y), bytes);
    image_ = std::move(resized);
  }
  return image_;
}

DeviceContext PictureBox::SurfaceDc() {
  QImage& image = Surface();
  return DeviceContext{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                       static_cast<int>(image.bytesPerLine() / 4)};
}

void PictureBox::Changed() {
  // One repaint per burst of drawing, served by the event loop once the drawing call has returned.
  if (!repaintScheduled_) {
    repaintScheduled_ = true;
    update();
  }
}

void PictureBox::Clear() {
  Surface().fill(kWhitePixel);
  currentX_ = currentY_ = 0;
  Changed();
  emit Cleared();
}

void PictureBox::Line(float x1, float y1, float x2, float y2) { Line(x1, y1, x2, y2, foreColor_); }

void PictureBox::Line(float x1, float y1, float x2, float y2, Color color) {
  raster::Line(SurfaceDc(), raster::PixelCoordinate(x1), raster::PixelCoordinate(y1), raster::PixelCoordinate(x2),
               raster::PixelCoordinate(y2), drawWidth_, PixelOf(color));
  currentX_ = x2, currentY_ = y2;
  Changed();
}

void PictureBox::Box(float x1, float y1, float x2, float y2, Color color) {
  raster::FilledBox(SurfaceDc(), raster::PixelCoordinate(x1), raster::PixelCoordinate(y1),
                    raster::PixelCoordinate(x2), raster::PixelCoordinate(y2), PixelOf(color));
  currentX_ = x2, currentY_ = y2;
  Changed();
}

void PictureBox::Circle(float cx, float cy, float radius) {
  const DeviceContext dc = SurfaceDc();
  const int x = raster::PixelCoordinate(cx);
  const int y = raster::PixelCoordinate(cy);
  const int r = raster::PixelCoordinate(radius);
  if (fillStyle_ == FillStyle::Solid) raster::FilledCircle(dc, x, y, r, PixelOf(fillColor_));
  raster::CircleOutline(dc, x, y, r, drawWidth_, PixelOf(foreColor_));
  currentX_ = cx, currentY_ = cy;
  Changed();
}

const PictureBox::RenderedText& PictureBox::Rendered(const Text& text) {
  auto found = rendered_.find(text);
  if (found != rendered_.end()) return found->second;

  // Each label is rendered once and then stamped from its pixel runs, which is far cheaper than a painter per print.
  const QString string = ToQString(text);
  const QFontMetricsF metrics(font());
  RenderedText rendered;
  rendered.width = static_cast<float>(metrics.horizontalAdvance(string));
  rendered.height = static_cast<float>(metrics.height());

  // Room on every side for glyphs that reach beyond their advance or above the ascent.
  const int margin = static_cast<int>(std::ceil(metrics.height()));
  const QSize maskSize(static_cast<int>(std::ceil(rendered.width)) + 2 * margin,
                       static_cast<int>(std::ceil(rendered.height)) + 2 * margin);
  QImage mask(maskSize, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(QPointF(margin, margin + metrics.ascent()), string);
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
  const RenderedText& rendered = Rendered(text);
  const DeviceContext dc = SurfaceDc();
  const int left = raster::PixelCoordinate(currentX_);
  const int top = raster::PixelCoordinate(currentY_);
  const std::uint32_t pixel = PixelOf(foreColor_);
  for (const GlyphRun& run : rendered.runs) {
    const int y = top + run.y;
    if (y < 0 || y >= dc.height) continue;
    const int x1 = std::max(left + run.x, 0);
    const int x2 = std::min(left + run.x + run.length, dc.width);
    if (x1 < x2) std::fill(dc.pixels + static_cast<std::ptrdiff_t>(y) * dc.stride + x1,
                           dc.pixels + static_cast<std::ptrdiff_t>(y) * dc.stride + x2, pixel);
  }
  Changed();
  emit Printed(text);
}

void PictureBox::FillRegion(std::int32_t x, std::int32_t y, Color color) {
  raster::FloodFillWhite(SurfaceDc(), x, y, PixelOf(color));
  Changed();
}

DeviceContext PictureBox::Dc() {
  // Whoever takes the device context draws through it.
  Changed();
  return SurfaceDc();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  repaintScheduled_ = false;
  QPainter painter(this);
  painter.drawImage(event->rect(), Surface(), event->rect());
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

void PictureBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) rendered_.clear();
  QWidget::changeEvent(event);
}

}  // namespace tarvello
