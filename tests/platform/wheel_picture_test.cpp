// Wheel frames on the real picture widget at each screen pixel ratio: wedge colours, walls that hold the fills, text,
// centring, repaints, and a move to a screen of another ratio.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QPixmap>
#include <QWindow>
#include <cmath>
#include <set>

#include "core/rounding.h"
#include "platform/qt/picture_box.h"
#include "prize_wheel/draw_wheel.h"
#include "prize_wheel/segments.h"
#include "scaled_screens.h"

namespace tarvello {
namespace {

using raster::PixelOf;

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr QRgb kOrange = 0xFFFF8000u;
constexpr QRgb kWhitePixel = 0xFFFFFFFFu;
const QRgb kHubPixel = PixelOf(PackColor(255, 0, 255));

// The device pixel under the centre of a point given in the picture's own pixels.
int DevicePixel(double logical, double ratio) { return static_cast<int>(std::floor((logical + 0.5) * ratio)); }

// A width in whole device pixels, as lines and outlines must be drawn at that ratio.
int DeviceWidth(int logical, double ratio) { return std::max(1, static_cast<int>(std::lround(logical * ratio))); }

struct WheelOnPicture {
  explicit WheelOnPicture(double screenRatio = 1, int width = 361, int height = 413) : ratio(screenRatio) {
    box.setScreen(ScreenWithRatio(ratio));
    box.resize(width, height);
    BuildSegments(state);
    state.wheelWidth = ToIntHalfEven<std::int32_t>(box.ScaleWidth());
    state.wheelHeight = ToIntHalfEven<std::int32_t>(box.ScaleHeight());
  }

  // Turns the fresh table by the offset, as spins would, and draws it without moving it on.
  void DrawTurnedBy(float offset) {
    BuildSegments(state);
    for (int i = 1; i <= kSegmentCount; ++i) {
      float angle = state.segments[i].angle + offset;
      if (angle > 360) angle -= 360;
      state.segments[i].angle = angle;
    }
    state.spinSpeed = 0;
    DrawWheel(state, box);
  }

  int CentreX() const { return ToIntHalfEven<int>(state.wheelWidth / 2.0); }
  int CentreY() const { return ToIntHalfEven<int>(state.wheelHeight / 2.0); }
  // The device pixel under a point of the picture's own coordinates, on the screen the picture is on.
  QRgb At(double x, double y) { return box.image().pixel(DevicePixel(x, ratio), DevicePixel(y, ratio)); }
  // The pixel at radius r, direction a degrees, about the drawn centre.
  QRgb AtPolar(double r, double degrees) {
    return At(CentreX() + r * std::cos(degrees * kDegree), CentreY() - r * std::sin(degrees * kDegree));
  }

  double ratio;
  PictureBox box;
  Wheel state;
};

std::string Hex(QRgb pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", pixel);
  return text;
}

std::string RatioName(const ::testing::TestParamInfo<double>& info) {
  return "At" + std::to_string(std::lround(info.param * 100)) + "Percent";
}

// Parameterised by the pixel ratio of the screen the picture is on.
class WheelPicture : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override { ASSERT_NE(ScreenWithRatio(GetParam()), nullptr) << "no screen of ratio " << GetParam(); }
};

TEST_P(WheelPicture, KeepsItsOwnPixelsForTheRulesAndDrawsAtTheScreens) {
  WheelOnPicture wheel(GetParam());
  EXPECT_EQ(wheel.box.ScaleWidth(), 361);
  EXPECT_EQ(wheel.box.ScaleHeight(), 413);
  const QSize expected(static_cast<int>(std::ceil(361 * GetParam())), static_cast<int>(std::ceil(413 * GetParam())));
  EXPECT_EQ(wheel.box.image().size(), expected);
  EXPECT_EQ(wheel.box.image().devicePixelRatio(), GetParam());
}

TEST_P(WheelPicture, EveryWedgeHoldsItsOwnColourAndNothingLeaksAtAnyRotation) {
  WheelOnPicture wheel(GetParam());
  // A tenth of a degree moves every spoke end and fill point across the pixel grid in all its positions.
  for (int tenths = 0; tenths < 3600; ++tenths) {
    const float offset = tenths / 10.0f;
    wheel.DrawTurnedBy(offset);
    for (int j = 1; j <= kSegmentCount; ++j) {
      const double middle = wheel.state.segments[j].angle + 7.5;
      const QRgb expected = PixelOf(wheel.state.segments[j].color);
      for (double r : {25.0, 60.0, 100.0}) {
        ASSERT_EQ(Hex(wheel.AtPolar(r, middle)), Hex(expected))
            << "turned " << offset << ", segment " << j << " at radius " << r;
      }
    }
    // The area beyond the rim and its dots is one white ring: a leak would colour all of it.
    for (int half = 0; half < 720; ++half) {
      const double direction = half / 2.0;
      if (std::abs(direction - 90) < 2) continue;  // the pointer stands there
      ASSERT_EQ(Hex(wheel.AtPolar(157, direction)), Hex(kWhitePixel))
          << "turned " << offset << ", outside at " << direction;
    }
    ASSERT_EQ(Hex(wheel.At(wheel.CentreX(), wheel.CentreY())), Hex(kHubPixel)) << "hub, turned " << offset;
    ASSERT_EQ(Hex(wheel.At(wheel.CentreX(), wheel.CentreY() - 150)), Hex(kOrange)) << "pointer, turned " << offset;
  }
}

TEST_P(WheelPicture, FrameHoldsOnlyTheWheelsOwnColours) {
  WheelOnPicture wheel(GetParam());
  std::set<QRgb> allowed = {PixelOf(kBlack), kOrange};
  for (int entry = 8; entry <= 15; ++entry) allowed.insert(PixelOf(PaletteColor(entry)));
  for (float offset : {0.0f, 3.3f, 11.7f}) {
    wheel.DrawTurnedBy(offset);
    const QImage& image = wheel.box.image();
    ASSERT_EQ(image.devicePixelRatio(), GetParam()) << "not drawn at the screen's pixels";
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_TRUE(allowed.count(image.pixel(x, y)))
            << "blended pixel " << Hex(image.pixel(x, y)) << " at " << x << "," << y << ", turned " << offset;
  }
}

TEST_P(WheelPicture, LabelsShowInTheColourOfTheSegmentTwoPlacesOn) {
  WheelOnPicture wheel(GetParam());
  wheel.DrawTurnedBy(0);
  for (int j = 1; j <= kSegmentCount; ++j) {
    const double middle = (wheel.state.segments[j].angle + 7.5) * kDegree;
    const int x = static_cast<int>(std::lround(wheel.state.wheelWidth / 2.0 + 130 * std::cos(middle)));
    const int y = static_cast<int>(std::lround(wheel.state.wheelHeight / 2.0 - 130 * std::sin(middle)));
    const QRgb labelColor = PixelOf(wheel.state.segments[TwoPlacesOn(j)].color);
    int inLabelColor = 0;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -12; dx <= 12; ++dx) inLabelColor += wheel.At(x + dx, y + dy) == labelColor;
    EXPECT_GE(inLabelColor, 10) << "label of segment " << j << " (" << ToUtf8(wheel.state.segments[j].label) << ")";
  }
}

// A run of one colour along a row or a column of the device image: where it starts (its lowest coordinate) and how
// long it is.
struct ColorRun {
  int start = -1;
  int length = 0;
  double Middle() const { return start + (length - 1) / 2.0; }
};

// The first run of the colour met going from `from` in steps of (dx, dy).
ColorRun RunFrom(const QImage& image, QPoint from, int dx, int dy, QRgb color) {
  ColorRun run;
  for (QPoint p = from; image.rect().contains(p); p += QPoint(dx, dy)) {
    const bool match = image.pixel(p) == color;
    if (!match && run.length > 0) break;
    if (!match) continue;
    const int along = dx != 0 ? p.x() : p.y();
    run.start = run.length == 0 ? along : std::min(run.start, along);
    ++run.length;
  }
  return run;
}

TEST_P(WheelPicture, OddSizesCentreTheRimAndPointerOnTheRoundedHalfInWholeDevicePixels) {
  const double ratio = GetParam();
  // At ratio 1 every centre and radius is whole and lands exactly; otherwise within one device pixel of its place.
  const double slack = ratio == 1 ? 0 : 1;
  const int rimWidth = DeviceWidth(1, ratio);
  const int pointerWidth = DeviceWidth(5, ratio);
  struct Case {
    int width, height, cx, cy;
  };
  for (const Case& c : {Case{357, 409, 178, 204}, Case{359, 411, 180, 206}}) {
    WheelOnPicture wheel(ratio, c.width, c.height);
    wheel.DrawTurnedBy(0);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const QImage& image = wheel.box.image();
    const QPoint centre(DevicePixel(c.cx, ratio), DevicePixel(c.cy, ratio));
    const QPoint pastRim(DevicePixel(140, ratio), DevicePixel(140, ratio));
    const struct {
      const char* side;
      int dx, dy;
      double rim;  // where the rim's middle belongs, in device pixels along the run
    } sides[] = {
        {"left", -1, 0, (c.cx - 150 + 0.5) * ratio - 0.5},
        {"right", 1, 0, (c.cx + 150 + 0.5) * ratio - 0.5},
        {"bottom", 0, 1, (c.cy + 150 + 0.5) * ratio - 0.5},
    };
    for (const auto& side : sides) {
      const QPoint start = centre + QPoint(side.dx * pastRim.x(), side.dy * pastRim.y());
      const ColorRun rim = RunFrom(image, start, side.dx, side.dy, PixelOf(kBlack));
      EXPECT_EQ(rim.length, rimWidth) << side.side << " rim";
      EXPECT_LE(std::abs(rim.Middle() - side.rim), slack) << side.side << " rim from " << rim.start;
      const int beyond = side.dx < 0 ? rim.start - 1 : rim.start + rim.length;
      const QPoint outside = side.dx != 0 ? QPoint(beyond, centre.y()) : QPoint(centre.x(), beyond);
      EXPECT_EQ(Hex(image.pixel(outside)), Hex(kWhitePixel)) << "just outside the " << side.side << " rim";
    }
    const QPoint pointerRow(0, DevicePixel(c.cy - 150, ratio));
    const ColorRun pointer = RunFrom(image, pointerRow, 1, 0, kOrange);
    EXPECT_EQ(pointer.length, pointerWidth) << "pointer";
    EXPECT_LE(std::abs(pointer.Middle() - ((c.cx + 0.5) * ratio - 0.5)), slack) << "pointer from " << pointer.start;
    EXPECT_EQ(Hex(image.pixel(centre)), Hex(kHubPixel)) << "hub";
  }
}

TEST_P(WheelPicture, EmptyStateDrawsInTheTopLeftCornerWithoutFilling) {
  PictureBox box;
  box.setScreen(ScreenWithRatio(GetParam()));
  box.resize(361, 413);
  Wheel state;
  DrawWheel(state, box);
  const double ratio = GetParam();
  ASSERT_EQ(box.image().devicePixelRatio(), ratio) << "not drawn at the screen's pixels";
  EXPECT_EQ(Hex(box.image().pixel(DevicePixel(100, ratio), DevicePixel(0, ratio))), Hex(PixelOf(kBlack)));
  EXPECT_EQ(Hex(box.image().pixel(DevicePixel(200, ratio), DevicePixel(200, ratio))), Hex(kWhitePixel));
  for (int i = 1; i <= kSegmentCount; ++i) EXPECT_EQ(state.segments[i].angle, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(ScreenRatios, WheelPicture, ::testing::ValuesIn(kDeviceRatios), RatioName);

// The picture's own operations, parameterised by the screen's pixel ratio.
class PictureBoxDrawing : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override { ASSERT_NE(ScreenWithRatio(GetParam()), nullptr) << "no screen of ratio " << GetParam(); }
};

// Blue text printed on red at (10.4, 20.6): the number of glyph pixels, each checked to lie within the text's box.
int PrintGlyphsOnRed(double ratio) {
  PictureBox box;
  box.setScreen(ScreenWithRatio(ratio));
  box.resize(120, 60);
  const QRgb red = PixelOf(PackColor(255, 0, 0));
  const QRgb blue = PixelOf(PackColor(0, 0, 255));
  box.Box(0, 0, 120, 60, PackColor(255, 0, 0));
  box.SetForeColor(PackColor(0, 0, 255));
  box.SetCurrentPosition(10.4f, 20.6f);
  box.Print(U"1000");
  const double width = box.TextWidth(U"1000");
  const double height = box.TextHeight(U"1000");
  int glyphPixels = 0;
  const QImage& image = box.image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      EXPECT_TRUE(pixel == red || pixel == blue) << Hex(pixel) << " at " << x << "," << y;
      if (pixel != blue) continue;
      ++glyphPixels;
      EXPECT_TRUE(x >= std::floor(10.4 * ratio) && x <= (10.4 + width) * ratio + 1 && y >= std::floor(20.6 * ratio) &&
                  y <= (20.6 + height) * ratio + 1)
          << "glyph outside its box at " << x << "," << y;
    }
  return glyphPixels;
}

TEST_P(PictureBoxDrawing, PrintPaintsGlyphsOnlyAtTheScreensSizeAndKeepsWhatLiesAround) {
  const int atOne = PrintGlyphsOnRed(1);
  EXPECT_GT(atOne, 40);
  // Rendered at the device's size, the glyphs cover about ratio squared as many pixels as at ratio 1.
  const double area = GetParam() * GetParam();
  const int atRatio = PrintGlyphsOnRed(GetParam());
  EXPECT_GE(atRatio, 0.75 * area * atOne);
  EXPECT_LE(atRatio, 1.3 * area * atOne);
}

TEST_P(PictureBoxDrawing, KeepsItsDrawingWhenResized) {
  WheelOnPicture wheel(GetParam());
  wheel.DrawTurnedBy(0);
  const QImage before = wheel.box.image().copy();
  wheel.box.resize(400, 450);
  const QImage& after = wheel.box.image();
  ASSERT_EQ(after.size(),
            QSize(static_cast<int>(std::ceil(400 * GetParam())), static_cast<int>(std::ceil(450 * GetParam()))));
  EXPECT_EQ(after.copy(before.rect()), before);
  EXPECT_EQ(after.pixel(after.width() - 1, after.height() - 1), kWhitePixel);
  EXPECT_EQ(wheel.At(380, 10), kWhitePixel);
}

TEST_P(PictureBoxDrawing, ScreenShowsTheImagePixelForPixel) {
  WheelOnPicture wheel(GetParam());
  wheel.box.move(ScreenWithRatio(GetParam())->geometry().topLeft() + QPoint(20, 20));
  wheel.box.show();
  ASSERT_EQ(wheel.box.devicePixelRatioF(), GetParam());
  wheel.DrawTurnedBy(3.3f);
  const QImage shown = wheel.box.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage& image = wheel.box.image();
  // The widget's last device row and column may be only partly its own; the rest must match pixel for pixel.
  const QRect common = shown.rect().intersected(image.rect()).adjusted(0, 0, -1, -1);
  ASSERT_GE(common.width(), static_cast<int>(360 * GetParam()));
  for (int y = common.top(); y <= common.bottom(); ++y)
    for (int x = common.left(); x <= common.right(); ++x)
      ASSERT_EQ(Hex(shown.pixel(x, y)), Hex(image.pixel(x, y))) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(ScreenRatios, PictureBoxDrawing, ::testing::ValuesIn(kDeviceRatios), RatioName);

TEST(PictureBox, UsesANarrowBoldFaceForItsText) {
  PictureBox box;
  const QFontInfo info(box.font());
  EXPECT_TRUE(info.family() == "Arial Narrow" || info.family() == "Liberation Sans Narrow")
      << info.family().toStdString();
  EXPECT_TRUE(info.bold());
}

// Draws two frames and the landing band, as a spin ends.
void DrawTwoFramesAndABand(WheelOnPicture& wheel) {
  wheel.DrawTurnedBy(11.7f);
  wheel.DrawTurnedBy(3.3f);
  const float height = wheel.box.TextHeight(U"$800");
  wheel.box.Box(0, 413 - height, 361, 413, PackColor(0, 0, 255));
  wheel.box.SetForeColor(PackColor(255, 255, 0));
  wheel.box.SetCurrentPosition((361 - wheel.box.TextWidth(U"$800")) / 2, 413 - height);
  wheel.box.Print(U"$800");
}

TEST(PictureBox, RedrawsEverythingSinceTheLastClearWhenMovedToAScreenOfAnotherRatio) {
  const std::pair<double, double> moves[] = {{1, 2}, {2, 1.25}, {1.5, 1.75}, {1.75, 1}};
  for (const auto& [from, to] : moves) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    WheelOnPicture moved(from);
    moved.box.move(ScreenWithRatio(from)->geometry().topLeft() + QPoint(20, 20));
    moved.box.show();
    QApplication::processEvents();
    DrawTwoFramesAndABand(moved);
    QApplication::processEvents();
    moved.box.windowHandle()->setScreen(ScreenWithRatio(to));
    QApplication::processEvents();
    ASSERT_EQ(moved.box.devicePixelRatioF(), to);

    WheelOnPicture drawnThere(to);
    DrawTwoFramesAndABand(drawnThere);
    EXPECT_EQ(moved.box.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 300, 300),
              drawnThere.box.image().copy(0, 0, 300, 300));
    EXPECT_TRUE(moved.box.image() == drawnThere.box.image());
  }
}

// Counts the paints the widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(PictureBox, ShowsAWholeFrameInOneRepaintAfterTheDrawingReturns) {
  WheelOnPicture wheel;
  wheel.box.show();
  QApplication::processEvents();
  PaintCounter counter;
  wheel.box.installEventFilter(&counter);
  wheel.DrawTurnedBy(0);
  EXPECT_EQ(counter.paints, 0) << "painted while the frame was still being drawn";
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
}

}  // namespace
}  // namespace tarvello
