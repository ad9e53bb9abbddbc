// How one wheel frame turns the segments and where it places the rim, the labels and their colours.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "prize_wheel/draw_wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core_fakes.h"
#include "prize_wheel/segments.h"

namespace tarvello {
namespace {

// Also remembers where each circle and each printed label went.
class GeometryPicture : public fakes::RecordingPicture {
 public:
  using RecordingPicture::RecordingPicture;

  struct CircleCall {
    float cx, cy, radius;
  };
  // The position is the picture's current one at the moment of printing, which the label test
  // reads as the top left corner of the text.
  struct PrintCall {
    Text text;
    float x, y;
  };
  // Kept in drawing order, so the rim can be picked out as the first circle and the hub as the
  // last.
  std::vector<CircleCall> circles;
  std::vector<PrintCall> prints;

  void Circle(float cx, float cy, float radius) override {
    circles.push_back({cx, cy, radius});
    RecordingPicture::Circle(cx, cy, radius);
  }
  void Print(const Text& text) override {
    // Stored before the base class prints, so it is where the label starts even if printing moves
    // the current position.
    prints.push_back({text, currentX, currentY});
    RecordingPicture::Print(text);
  }
};

// The size goes into the wheel because DrawWheel centres on the wheel's own size. A test that
// passes another size must give its picture the same one.
Wheel FreshWheel(int width = 361, int height = 413) {
  Wheel wheel;
  BuildSegments(wheel);
  wheel.wheelWidth = width;
  wheel.wheelHeight = height;
  return wheel;
}

TEST(DrawWheel, AdvancesEveryAngleByTheSpeedAndWrapsOnlyPast360) {
  struct Case {
    float start, speed, after;
  };
  const Case cases[] = {
      {22.5f, 0.0f, 22.5f},       // no speed, no turn
      {355.5f, 11.25f, 6.75f},    // past 360: one whole turn comes off, the fraction stays
      {348.75f, 11.25f, 360.0f},  // exactly 360 is left standing
      {360.0f, 0.5f, 0.5f},       // and moves on with the next step
      {10.0f, -0.5f, 9.5f},       // a spin's last, negative speed turns the wheel back
  };
  // The angles and speeds are multiples of a quarter, which a float holds exactly, so the results
  // can be compared without a tolerance.
  for (const Case& c : cases) {
    Wheel wheel = FreshWheel();
    for (int i = 1; i <= kSegmentCount; ++i) wheel.segments[i].angle = c.start;
    wheel.spinSpeed = c.speed;
    GeometryPicture picture;
    DrawWheel(wheel, picture);
    for (int i = 1; i <= kSegmentCount; ++i)
      EXPECT_EQ(wheel.segments[i].angle, c.after) << "from " << c.start << " by " << c.speed << ", segment " << i;
  }
}

TEST(DrawWheel, TwoCallsTurnTheWheelTwoSteps) {
  Wheel wheel = FreshWheel();
  wheel.spinSpeed = 7;
  GeometryPicture picture;
  DrawWheel(wheel, picture);
  DrawWheel(wheel, picture);
  // Each segment gains 14 degrees in all. Segment 1 goes from 22.5 to 36.5, while segment 23 goes
  // from 352.5 to 359.5 and then to 366.5, which wraps to 6.5.
  const std::pair<int, float> expected[] = {{1, 36.5f}, {5, 96.5f}, {22, 351.5f}, {23, 6.5f}, {24, 21.5f}};
  for (const auto& [segment, angle] : expected) EXPECT_EQ(wheel.segments[segment].angle, angle) << segment;
}

TEST(DrawWheel, CentresTheRimOnTheHalfSizeRoundedToEven) {
  struct Case {
    int width, height;
    float cx, cy;
  };
  // Halves go to the even neighbour: 357 / 2 = 178.5 gives 178, but 359 / 2 = 179.5 gives 180.
  // Rounding up would fail the first case and truncating the second.
  const Case cases[] = {{357, 409, 178, 204}, {359, 411, 180, 206}, {361, 413, 180, 206}, {360, 412, 180, 206}};
  for (const Case& c : cases) {
    Wheel wheel = FreshWheel(c.width, c.height);
    GeometryPicture picture(c.width, c.height);
    DrawWheel(wheel, picture);
    // Stops here if nothing was drawn, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(picture.circles.empty());
    EXPECT_EQ(picture.circles.front().cx, c.cx) << c.width;
    EXPECT_EQ(picture.circles.front().cy, c.cy) << c.height;
    EXPECT_EQ(picture.circles.front().radius, 150.0f);
    EXPECT_EQ(picture.circles.back().cx, c.cx) << "hub, " << c.width;
    EXPECT_EQ(picture.circles.back().cy, c.cy) << "hub, " << c.height;
  }
}

// Labels use the unrounded middle, 178.5 by 204.5 here, although the rim of the same picture is
// centred on 178 by 204.
TEST(DrawWheel, CentresLabelsOnTheExactMiddleOfAnOddSizedPicture) {
  Wheel wheel = FreshWheel(357, 409);
  GeometryPicture picture(357, 409);
  DrawWheel(wheel, picture);
  ASSERT_EQ(picture.prints.size(), static_cast<std::size_t>(kSegmentCount));
  for (int j = 1; j <= kSegmentCount; ++j) {
    const auto& print = picture.prints[static_cast<std::size_t>(j - 1)];
    // A wedge spans 15 degrees, so its middle lies 7.5 past its angle. An angle of 22.5 gives 30
    // degrees, which puts the label's centre near (291.08, 139.5).
    const double middle = (wheel.segments[j].angle + 7.5) * 3.14159265358979 / 180.0;
    const double centreX = print.x + picture.TextWidth(print.text) / 2.0;
    const double centreY = print.y + picture.TextHeight(print.text) / 2.0;
    EXPECT_NEAR(centreX, 178.5 + 130 * std::cos(middle), 1e-3) << "label of segment " << j;
    // The sine is subtracted because y grows downwards while the angles run anticlockwise.
    EXPECT_NEAR(centreY, 204.5 - 130 * std::sin(middle), 1e-3) << "label of segment " << j;
  }
}

TEST(DrawWheel, PrintsEachLabelInTheColourOfTheSegmentTwoPlacesOn) {
  Wheel wheel = FreshWheel();
  GeometryPicture picture;
  DrawWheel(wheel, picture);
  // One run of eight labels, which repeats around the wheel. The colours wrap too: "B" is printed
  // in the yellow of the "200" segment that follows "L".
  const std::pair<const char32_t*, Color> expected[] = {
      {U"200", PackColor(255, 0, 0)}, {U"400", PackColor(0, 255, 255)},    {U"600", PackColor(0, 255, 0)},
      {U"800", PackColor(0, 0, 255)}, {U"1000", PackColor(128, 128, 128)}, {U"1200", kWhite},
      {U"B", PackColor(255, 255, 0)}, {U"L", PackColor(255, 0, 255)},
  };
  ASSERT_EQ(picture.printed.size(), static_cast<std::size_t>(kSegmentCount));
  for (std::size_t k = 0; k < picture.printed.size(); ++k) {
    const auto& [label, color] = expected[k % 8];
    EXPECT_EQ(picture.printed[k].first, Text(label)) << "print " << k;
    EXPECT_EQ(picture.printed[k].second, color) << ToUtf8(label);
  }
}

TEST(DrawWheel, LeavesTheDrawingStateTheLandingBandStartsFrom) {
  Wheel wheel = FreshWheel(357, 409);
  GeometryPicture picture(357, 409);
  // Starts from another width, so the 1 expected below shows that DrawWheel sets it.
  picture.SetDrawWidth(3);
  DrawWheel(wheel, picture);
  EXPECT_EQ(picture.foreColor, kBlack);
  EXPECT_EQ(picture.fillColor, PackColor(255, 0, 255));
  EXPECT_EQ(picture.fillStyle, FillStyle::Solid);
  EXPECT_EQ(picture.drawWidth, 1);
  EXPECT_EQ(picture.currentX, 178.0f);
  // The pointer's line ends 160 above the centre, 10 beyond the rim's radius of 150, and leaves
  // the current position there.
  EXPECT_EQ(picture.currentY, 204.0f - 160.0f);
  // The pointer is drawn last in its own orange, yet the fore colour checked above is still black.
  EXPECT_EQ(picture.calls.back(), "Line " + std::to_string(PackColor(255, 128, 0)));
}

}  // namespace
}  // namespace tarvello
