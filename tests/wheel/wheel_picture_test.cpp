// Wheel frames on the real picture widget: wedge colours, walls that hold the fills, text, centring and repaints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <cmath>
#include <set>

#include "core/rounding.h"
#include "platform/picture_box.h"
#include "prize_wheel/draw_wheel.h"
#include "prize_wheel/segments.h"

namespace tarvello {
namespace {

// Draws wheel frames onto a real PictureBox and checks the result pixel by pixel in the image it
// keeps. The wheel tests go through WheelOnPicture, which holds a box and a game state that agree
// on size, draws the table at a chosen rotation and samples points in polar coordinates. The
// remaining tests drive PictureBox directly or use a wheel frame as sample content, covering text,
// font, resizing and repaints. Qt needs a QApplication to exist before any of these widgets is
// built.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr QRgb kOrange = 0xFFFF8000u;
constexpr QRgb kWhitePixel = 0xFFFFFFFFu;

struct WheelOnPicture {
  explicit WheelOnPicture(int width = 361, int height = 413) {
    box.resize(width, height);
    BuildSegments(state);
    // The size must be copied after the resize: DrawWheel centres on these two numbers, and a
    // state without them draws in the top left corner however large the box is.
    state.wheelWidth = ToIntHalfEven<std::int32_t>(box.ScaleWidth());
    state.wheelHeight = ToIntHalfEven<std::int32_t>(box.ScaleHeight());
  }

  // Turns the fresh table by the offset, as spins would, and draws it without moving it on.
  void DrawTurnedBy(float offset) {
    // Rebuilding first makes each offset absolute, so turns from earlier calls do not add up.
    BuildSegments(state);
    for (int i = 1; i <= kSegmentCount; ++i) {
      float angle = state.segments[i].angle + offset;
      // One subtraction is enough for offsets up to 360: 350 + 20.5 gives 370.5, which becomes
      // 10.5. A sum of exactly 360 stays 360.
      if (angle > 360) angle -= 360;
      state.segments[i].angle = angle;
    }
    state.spinSpeed = 0;
    DrawWheel(state, box);
  }

  // An odd size puts the middle on a half, which goes to the even neighbour: 361 / 2.0 = 180.5
  // gives 180, and 413 / 2.0 = 206.5 gives 206.
  int CentreX() const { return ToIntHalfEven<int>(state.wheelWidth / 2.0); }
  int CentreY() const { return ToIntHalfEven<int>(state.wheelHeight / 2.0); }
  QRgb At(int x, int y) { return box.image().pixel(x, y); }
  // The pixel at radius r, direction a degrees, about the drawn centre.
  QRgb AtPolar(double r, double degrees) {
    // Angles run counter-clockwise from the right, while image rows count downwards, hence the
    // minus before the sine.
    return At(static_cast<int>(std::lround(CentreX() + r * std::cos(degrees * kDegree))),
              static_cast<int>(std::lround(CentreY() - r * std::sin(degrees * kDegree))));
  }

  PictureBox box;
  GameState state;
};

// Compared as text so that a failed check prints the pixel as AARRGGBB instead of a decimal
// number.
std::string Hex(QRgb pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", pixel);
  return text;
}

TEST(WheelPicture, EveryWedgeHoldsItsOwnColourAndNothingLeaksAtAnyRotation) {
  WheelOnPicture wheel;
  // A tenth of a degree moves every spoke end and fill point across the pixel grid in all its positions.
  for (int tenths = 0; tenths < 3600; ++tenths) {
    // Derived from the whole-number counter, so rounding errors do not build up over the 3600
    // turns.
    const float offset = tenths / 10.0f;
    wheel.DrawTurnedBy(offset);
    for (int j = 1; j <= kSegmentCount; ++j) {
      // A wedge spans 15 degrees from its angle, so adding 7.5 samples its middle, farthest from
      // both spokes.
      const double middle = wheel.state.segments[j].angle + 7.5;
      const QRgb expected = PixelOf(wheel.state.segments[j].color);
      for (double r : {25.0, 60.0, 100.0}) {
        ASSERT_EQ(Hex(wheel.AtPolar(r, middle)), Hex(expected))
            << "turned " << offset << ", segment " << j << " at radius " << r;
      }
    }
    // The area beyond the rim and its dots is one white ring: a leak would colour all of it.
    for (int half = 0; half < 720; ++half) {
      // Half a degree at radius 157 is about 1.4 pixels, so neighbouring samples lie close
      // together on the ring.
      const double direction = half / 2.0;
      if (std::abs(direction - 90) < 2) continue;  // the pointer stands there
      ASSERT_EQ(Hex(wheel.AtPolar(157, direction)), Hex(kWhitePixel)) << "turned " << offset << ", outside at " << direction;
    }
  }
}

TEST(WheelPicture, FrameHoldsOnlyTheWheelsOwnColours) {
  WheelOnPicture wheel;
  // Any smoothing of edges or text would mix two colours and produce a pixel outside this set.
  std::set<QRgb> allowed = {PixelOf(kBlack), kOrange};
  for (int entry = 8; entry <= 15; ++entry) allowed.insert(PixelOf(PaletteColor(entry)));
  for (float offset : {0.0f, 3.3f, 11.7f}) {
    wheel.DrawTurnedBy(offset);
    const QImage& image = wheel.box.image();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_TRUE(allowed.count(image.pixel(x, y))) << "blended pixel " << Hex(image.pixel(x, y)) << " at " << x << ","
                                                     << y << ", turned " << offset;
  }
}

TEST(WheelPicture, LabelsShowInTheColourOfTheSegmentTwoPlacesOn) {
  WheelOnPicture wheel;
  wheel.DrawTurnedBy(0);
  for (int j = 1; j <= kSegmentCount; ++j) {
    const double middle = (wheel.state.segments[j].angle + 7.5) * kDegree;
    // Takes the unrounded centre, unlike AtPolar; the search window of 25 by 17 pixels absorbs the
    // difference.
    const int x = static_cast<int>(std::lround(wheel.state.wheelWidth / 2.0 + 130 * std::cos(middle)));
    const int y = static_cast<int>(std::lround(wheel.state.wheelHeight / 2.0 - 130 * std::sin(middle)));
    const QRgb labelColor = PixelOf(wheel.state.segments[TwoPlacesOn(j)].color);
    int inLabelColor = 0;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -12; dx <= 12; ++dx) inLabelColor += wheel.At(x + dx, y + dy) == labelColor;
    EXPECT_GE(inLabelColor, 10) << "label of segment " << j << " (" << ToUtf8(wheel.state.segments[j].label) << ")";
  }
}

TEST(WheelPicture, OddSizesCentreTheRimAndPointerOnTheRoundedHalf) {
  struct Case {
    int width, height, cx, cy;
  };
  // Both halves are ties going opposite ways: 178.5 falls to 178 and 179.5 rises to 180.
  // Truncating would fail the second case and rounding halves up would fail the first.
  for (const Case& c : {Case{357, 409, 178, 204}, Case{359, 411, 180, 206}}) {
    WheelOnPicture wheel(c.width, c.height);
    wheel.DrawTurnedBy(0);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(Hex(wheel.At(c.cx - 150, c.cy)), Hex(PixelOf(kBlack)));
    EXPECT_EQ(Hex(wheel.At(c.cx - 151, c.cy)), Hex(kWhitePixel));
    EXPECT_EQ(Hex(wheel.At(c.cx + 150, c.cy)), Hex(PixelOf(kBlack)));
    EXPECT_EQ(Hex(wheel.At(c.cx + 151, c.cy)), Hex(kWhitePixel));
    EXPECT_EQ(Hex(wheel.At(c.cx, c.cy + 150)), Hex(PixelOf(kBlack)));
    EXPECT_EQ(Hex(wheel.At(c.cx, c.cy + 151)), Hex(kWhitePixel));
    for (int x = c.cx - 4; x <= c.cx + 4; ++x) {
      // The pointer is five pixels wide in this row, with two white pixels checked on each side.
      const bool pointer = std::abs(x - c.cx) <= 2;
      EXPECT_EQ(Hex(wheel.At(x, c.cy - 158)), Hex(pointer ? kOrange : kWhitePixel)) << "pointer row at x " << x;
    }
    EXPECT_EQ(Hex(wheel.At(c.cx, c.cy)), Hex(PixelOf(PackColor(255, 0, 255)))) << "hub";
  }
}

TEST(WheelPicture, EmptyStateDrawsInTheTopLeftCornerWithoutFilling) {
  PictureBox box;
  box.resize(361, 413);
  GameState state;
  DrawWheel(state, box);
  EXPECT_EQ(Hex(box.image().pixel(100, 0)), Hex(PixelOf(kBlack)));
  EXPECT_EQ(Hex(box.image().pixel(200, 200)), Hex(kWhitePixel));
  // Drawing a default state must leave the angles at 0 too, not just the picture unfilled.
  for (int i = 1; i <= kSegmentCount; ++i) EXPECT_EQ(state.segments[i].angle, 0.0f);
}

TEST(PictureBox, PrintPaintsGlyphsOnlyAndKeepsWhatLiesAround) {
  PictureBox box;
  box.resize(120, 60);
  const QRgb red = PixelOf(PackColor(255, 0, 0));
  const QRgb blue = PixelOf(PackColor(0, 0, 255));
  box.Box(0, 0, 120, 60, PackColor(255, 0, 0));
  box.SetForeColor(PackColor(0, 0, 255));
  // The fractions tell rounding from truncation: the text must start at column 10 and row 21,
  // where truncating would give row 20.
  box.SetCurrentPosition(10.4f, 20.6f);
  box.Print(U"1000");
  const float width = box.TextWidth(U"1000");
  const float height = box.TextHeight(U"1000");
  int glyphPixels = 0;
  const QImage& image = box.image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      ASSERT_TRUE(pixel == red || pixel == blue) << Hex(pixel) << " at " << x << "," << y;
      if (pixel != blue) continue;
      ++glyphPixels;
      EXPECT_TRUE(x >= 10 && x <= 10 + width && y >= 21 && y <= 21 + height) << "glyph outside its box at " << x << ","
                                                                               << y;
    }
  // Without a minimum, a Print that painted nothing would pass the loop above.
  EXPECT_GT(glyphPixels, 40);
}

TEST(PictureBox, UsesANarrowBoldFaceForItsText) {
  PictureBox box;
  // QFontInfo reports the font the system actually matched, while box.font() holds only the
  // request, so a substituted face is caught.
  const QFontInfo info(box.font());
  EXPECT_TRUE(info.family() == "Arial Narrow" || info.family() == "Liberation Sans Narrow") << info.family().toStdString();
  EXPECT_TRUE(info.bold());
}

TEST(PictureBox, KeepsItsDrawingWhenResized) {
  WheelOnPicture wheel;
  wheel.DrawTurnedBy(0);
  // image() is held by reference elsewhere, so a deep copy is taken to keep the old pixels for
  // comparison.
  const QImage before = wheel.box.image().copy();
  wheel.box.resize(400, 450);
  const QImage& after = wheel.box.image();
  ASSERT_EQ(after.size(), QSize(400, 450));
  EXPECT_EQ(after.copy(0, 0, 361, 413), before);
  EXPECT_EQ(after.pixel(399, 449), kWhitePixel);
  // This point lies in the new strip to the right of the old 361 columns, the previous one in the
  // corner beyond both old edges.
  EXPECT_EQ(after.pixel(380, 10), kWhitePixel);
}

// Counts the paints the widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on, so the widget still paints as usual.
    return false;
  }
};

TEST(PictureBox, ShowsAWholeFrameInOneRepaintAfterTheDrawingReturns) {
  WheelOnPicture wheel;
  wheel.box.show();
  // Lets the paints caused by showing the window happen before the counter is attached, so that
  // only those from the drawing are counted.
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
