// Which segment the pointer picks, what the band shows and what each label does to the game.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "wheel_stand.h"

namespace tarvello::tests {
namespace {

// A wheel described by its wedge width, one angle shared by the segments and a few exceptions
// keyed by segment number. An expected value of 0 means that no segment lies under the pointer.
struct WindowCase {
  const char* name;
  float segmentDegrees;
  // The angle of the segments not listed in angles. The rows with a width of 15 use 200, far from
  // the pointer, so just the listed segments can qualify.
  float otherAngles;
  std::map<int, float> angles;
  int expected;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class LandingWindow : public ::testing::TestWithParam<WindowCase> {};

// The spoke is rounded to a whole degree, halves to the even one, before it is compared. With a
// width of 15 the ends 75 and 90 both count: 74.5 becomes 74 and misses, while 90.5 becomes 90 and
// still lands. With a width of 0 the ends that count are 83 and 97, and 82.5 becomes 82 and
// misses.
TEST_P(LandingWindow, PicksTheFirstSegmentWhoseRoundedSpokePutsThePointerInItsWedge) {
  const WindowCase& c = GetParam();
  GameState state;
  state.wheel.segmentDegrees = c.segmentDegrees;
  for (int i = 1; i <= kSegmentCount; ++i) state.wheel.segments[i].angle = c.otherAngles;
  // Comes after the shared angle has been written, since it would otherwise be overwritten. An
  // empty map leaves the segments all at one angle, and the scan then has to stop at segment 1.
  for (const auto& [i, angle] : c.angles) state.wheel.segments[i].angle = angle;

  EXPECT_EQ(LandingSegment(state.wheel), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, LandingWindow,
    ::testing::Values(
        WindowCase{"LowEndCounts", 15, 200, {{3, 75}}, 3}, WindowCase{"HighEndCounts", 15, 200, {{3, 90}}, 3},
        WindowCase{"JustBelowMisses", 15, 200, {{3, 74}}, 0}, WindowCase{"JustAboveMisses", 15, 200, {{3, 91}}, 0},
        WindowCase{"HalfBelowLowEndRoundsDownToEven", 15, 200, {{3, 74.5f}}, 0},
        WindowCase{"HalfAboveLowEndRoundsUpToEven", 15, 200, {{3, 75.5f}}, 3},
        WindowCase{"HalfBelowHighEndRoundsUpToEven", 15, 200, {{3, 89.5f}}, 3},
        WindowCase{"HalfAboveHighEndRoundsDownToEven", 15, 200, {{3, 90.5f}}, 3},
        WindowCase{"PointerOnASpokeTakesTheLowerIndex", 15, 200, {{7, 75}, {8, 90}}, 7},
        WindowCase{"ScanStartsAtSegmentOne", 15, 200, {{24, 75}, {1, 90}}, 1},
        WindowCase{"NoWedgeWidthLowEnd", 0, 83, {}, 1}, WindowCase{"NoWedgeWidthHighEnd", 0, 97, {}, 1},
        WindowCase{"NoWedgeWidthHalfwayBelow", 0, 82.5f, {}, 0}, WindowCase{"NoWedgeWidthAbove", 0, 98, {}, 0}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The built wheel turned so that one segment's spoke stands at 82.5 degrees, the pointer in its wedge's middle.
void TurnUnderPointer(GameState& state, int segment) {
  // Worked out before the loop, which also overwrites the angle of the segment it is taken from.
  // The same turn for each spoke keeps their distances.
  const float offset = 82.5f - state.wheel.segments[segment].angle;
  for (int i = 1; i <= kSegmentCount; ++i) {
    // The added 360 keeps the sum positive for angles from 0 to 360, because fmod keeps the sign
    // of its first operand. A segment at 300 gives an offset of -217.5, and a spoke at 15 then
    // goes to 157.5 rather than to a negative angle.
    state.wheel.segments[i].angle =
        static_cast<float>(std::fmod(state.wheel.segments[i].angle + offset + 360.0, 360.0));
  }
}

// The packed value is what matters: the box colour is compared as a number inside the text of the
// recorded drawing call.
constexpr Color kBlue = PackColor(0, 0, 255);
constexpr Color kGrey = PackColor(128, 128, 128);
constexpr Color kYellow = PackColor(255, 255, 0);
constexpr Color kMagenta = PackColor(255, 0, 255);

// One landing with its effects on game, buttons and band. The rows name their fields in this
// order, as designated initializers require, so the order cannot be changed here alone.
struct OutcomeCase {
  const char* name;
  int segment;
  std::int16_t turnsBefore;
  Money scoreBefore;
  // The complete journal of the landing tick. Timer and message come last, after the label's own
  // effects, so the window is told the score as it then stands: 0 for BANKRUPT.
  fakes::Journal journal;
  std::int16_t turnsAfter;
  Money scoreAfter;
  // The test starts with 400, so a row expecting 400 says that the label left the last prize
  // alone; a money label replaces it.
  std::optional<Money> spinValueAfter;
  Text bandText;
  Color boxColor;
  Color textColor;
  // The left edge of the centred text. The picture is 361 wide and the expected positions fit 8
  // per character: $1,200 has six, so (361 - 48) / 2 = 156.5, and the eleven of LOSE A TURN give
  // 136.5.
  float textX;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class LandingOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(LandingOutcome, PaintsTheBandThenActsOnTheLabel) {
  const OutcomeCase& c = GetParam();
  WheelStand stand;
  // The wheel has to be built first, because the turn is worked out from the built angles.
  stand.BuildWheel();
  TurnUnderPointer(stand.state, c.segment);
  stand.state.turnsLeft = c.turnsBefore;
  stand.state.score = c.scoreBefore;
  stand.state.spinValue = Money::Whole(400);
  // The last step of a spin: speed 1 with its countdown run out.
  stand.state.wheel.spinSpeed = 1;
  stand.state.wheel.spinCountdown = 0;
  stand.state.controls[Control::tmrTimer] = true;
  stand.state.controls[Control::cmdGo] = true;
  // A text from an earlier guess, preset without a journal entry. BANKRUPT replaces it; the money
  // and lost turn rows have no lblStat entry, which shows that they leave it alone.
  stand.desk.window.Preset(Label::lblStat, U"There are 2 T's in the puzzle");

  SpinTick(stand.state, stand.desk.services);

  EXPECT_EQ(stand.desk.journal, c.journal);
  EXPECT_EQ(stand.state.turnsLeft, c.turnsAfter);
  EXPECT_EQ(stand.state.score, c.scoreAfter);
  EXPECT_EQ(stand.state.spinValue, c.spinValueAfter);

  // One text line high across the whole width at the bottom, the text centred on the picture.
  const auto& picture = stand.desk.window.picture;
  // Stops the test on a mismatch, since the next lines read the first element and would reach into
  // an empty list.
  ASSERT_EQ(picture.calls.size(), 2u);
  // std::to_string writes the colour as a plain integer. The box runs from 391 to 413, one line of
  // 22, over the full width.
  EXPECT_EQ(picture.calls[0], "Box 0.000000 391.000000 361.000000 413.000000 " + std::to_string(c.boxColor));
  ASSERT_EQ(picture.printed.size(), 1u);
  EXPECT_EQ(picture.printed[0], std::make_pair(c.bandText, c.textColor));
  // An exact comparison of floats works because the expected positions are whole or half numbers,
  // which a float holds exactly.
  EXPECT_EQ(picture.currentX, c.textX);
  EXPECT_EQ(picture.currentY, 391.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LandingOutcome,
    ::testing::Values(
        // Money changes no button: Spin stays off and OK on, as the spin left them.
        OutcomeCase{.name = "Money",
                    .segment = 6,
                    .turnsBefore = 3,
                    .scoreBefore = Money::Whole(500),
                    .journal = {"disable tmrTimer", "told wheel landed (score 500): $1,200"},
                    .turnsAfter = 3,
                    .scoreAfter = Money::Whole(500),
                    .spinValueAfter = Money::Whole(1200),
                    .bandText = U"$1,200",
                    .boxColor = kBlue,
                    .textColor = kWhite,
                    .textX = 156.5f},
        // No loss test: the last turn gone still leaves the puzzle open and Spin on.
        OutcomeCase{
            .name = "BankruptOnTheLastTurn",
            .segment = 7,
            .turnsBefore = 1,
            .scoreBefore = Money::Whole(500),
            .journal = {"lblStat = BANKRUPT", "lblscore = $0.00", "lblT = 0", "cue buzzer.wav async", "enable cmdSpin",
                        "disable cmdGo", "disable tmrTimer", "told wheel landed (score 0): BANKRUPT"},
            .turnsAfter = 0,
            .scoreAfter = Money{},
            .spinValueAfter = Money::Whole(400),
            .bandText = U"BANKRUPT",
            .boxColor = kGrey,
            .textColor = kYellow,
            .textX = 148.5f},
        OutcomeCase{
            .name = "BankruptWithNothingToLose",
            .segment = 23,
            .turnsBefore = 4,
            .scoreBefore = Money{},
            .journal = {"lblStat = BANKRUPT", "lblscore = $0.00", "lblT = 3", "cue buzzer.wav async", "enable cmdSpin",
                        "disable cmdGo", "disable tmrTimer", "told wheel landed (score 0): BANKRUPT"},
            .turnsAfter = 3,
            .scoreAfter = Money{},
            .spinValueAfter = Money::Whole(400),
            .bandText = U"BANKRUPT",
            .boxColor = kGrey,
            .textColor = kYellow,
            .textX = 148.5f},
        // The status line keeps its text; the turns go below zero with a minus sign.
        OutcomeCase{.name = "LoseATurnWithNoneLeft",
                    .segment = 8,
                    .turnsBefore = 0,
                    .scoreBefore = Money::Whole(500),
                    .journal = {"lblT = -1", "cue buzzer.wav async", "enable cmdSpin", "disable cmdGo",
                                "disable tmrTimer", "told wheel landed (score 500): LOSE A TURN"},
                    .turnsAfter = -1,
                    .scoreAfter = Money::Whole(500),
                    .spinValueAfter = Money::Whole(400),
                    .bandText = U"LOSE A TURN",
                    .boxColor = kWhite,
                    .textColor = kMagenta,
                    .textX = 136.5f},
        OutcomeCase{.name = "LoseATurnAtTheBottomOfTheCount",
                    .segment = 24,
                    .turnsBefore = std::numeric_limits<std::int16_t>::min(),
                    .scoreBefore = Money::Whole(500),
                    .journal = {"lblT = -32768", "cue buzzer.wav async", "enable cmdSpin", "disable cmdGo",
                                "disable tmrTimer", "told wheel landed (score 500): LOSE A TURN"},
                    .turnsAfter = std::numeric_limits<std::int16_t>::min(),
                    .scoreAfter = Money::Whole(500),
                    .spinValueAfter = Money::Whole(400),
                    .bandText = U"LOSE A TURN",
                    .boxColor = kWhite,
                    .textColor = kMagenta,
                    .textX = 136.5f}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// An angle given to all segments of a wheel that was never built, so their labels are still empty.
struct EmptyTableCase {
  const char* name;
  float commonAngle;
};

void PrintTo(const EmptyTableCase& c, std::ostream* os) { *os << c.name; }

class SpinBeforeFirstGame : public ::testing::TestWithParam<EmptyTableCase> {};

// Whether or not segment 1 qualifies, its empty label gives nothing to show or set; the window hears the wheel stopped
// with no result.
TEST_P(SpinBeforeFirstGame, LandsWithoutBandOrOutcomeAndStopsTheTimer) {
  WheelStand stand;
  for (int i = 1; i <= kSegmentCount; ++i) stand.state.wheel.segments[i].angle = GetParam().commonAngle;
  // Puts the wheel one tick before its stop, so a single SpinTick makes it land.
  stand.state.wheel.spinSpeed = 1;
  stand.state.wheel.spinCountdown = 0;
  stand.state.controls[Control::tmrTimer] = true;
  stand.state.controls[Control::cmdGo] = true;

  SpinTick(stand.state, stand.desk.services);

  // The message ends right after the colon and blank: the result is empty, but the window must
  // still hear that the wheel has stopped.
  EXPECT_EQ(stand.desk.journal, (fakes::Journal{"disable tmrTimer", "told wheel landed (score 0): "}));
  EXPECT_TRUE(stand.desk.window.picture.calls.empty());
  // An empty label must not be stored as a prize of zero; the spin value stays unset, and the
  // turns below stay at 0.
  EXPECT_FALSE(stand.state.spinValue.has_value());
  EXPECT_FALSE(stand.state.controls[Control::tmrTimer]);
  EXPECT_EQ(stand.state.turnsLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(CommonAngles, SpinBeforeFirstGame,
                         ::testing::Values(EmptyTableCase{"SegmentOneUnderThePointer", 90},
                                           EmptyTableCase{"NoSegmentUnderThePointer", 360}),
                         [](const ::testing::TestParamInfo<EmptyTableCase>& info) {
                           return std::string(info.param.name);
                         });

// The whole road from the button: the empty table turns a full circle to 360 degrees, where nothing qualifies.
TEST(SpinBeforeFirstGame, AFullSpinOverTheEmptyTableEndsWithOnlyTheTimerStopped) {
  WheelStand stand;
  stand.state.controls[Control::cmdSpin] = true;
  // Fixes the one random draw handed to the spin, which makes its length, and with it the tick
  // count below, repeatable.
  stand.desk.random.draws = {0.0f};
  Spin(stand.state, stand.desk.services);
  // Drops what the button press itself wrote, so that the comparison below covers the ticks alone.
  stand.desk.journal.clear();

  EXPECT_EQ(stand.TickUntilLanded(), 81);
  EXPECT_EQ(stand.desk.journal, (fakes::Journal{"disable tmrTimer", "told wheel landed (score 0): "}));
  // The stop is at 360 and not wrapped to 0. That angle lies outside the pointer's range, so no
  // segment qualifies.
  EXPECT_EQ(stand.state.wheel.segments[1].angle, 360.0f);
  // Spin was switched off for the turn and is not given back, since no label such as BANKRUPT was
  // there to enable it.
  EXPECT_FALSE(stand.desk.window.IsEnabled(Control::cmdSpin));
  // The turning wheel may draw into the picture, so the list need not be empty; what must not
  // occur is a call starting with Box, which would be the band.
  for (const auto& call : stand.desk.window.picture.calls) EXPECT_NE(call.rfind("Box", 0), 0u) << call;
}

}  // namespace
}  // namespace tarvello::tests
