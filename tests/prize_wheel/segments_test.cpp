// The segment table a new game starts from, whatever was left of the last one.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "prize_wheel/segments.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvello {
namespace {

// Plain numbers and literals keep the table readable; the test turns them into Text and Money when
// it compares.
struct SegmentRow {
  int index;
  // Angles rise by 15 degrees from 22.5 and wrap past 360, so segment 24 stands at 367.5 - 360 =
  // 7.5.
  float angle;
  const char32_t* label;
  Color color;
  SegmentKind kind;
  int prize;  // whole units; what each consonant found after the landing earns
};

// Spelled out by channel instead of taken from PaletteColor, so the expected colours don't depend
// on the palette lookup.
constexpr Color kYellow = PackColor(255, 255, 0);
constexpr Color kMagenta = PackColor(255, 0, 255);
constexpr Color kRed = PackColor(255, 0, 0);
constexpr Color kCyan = PackColor(0, 255, 255);
constexpr Color kGreen = PackColor(0, 255, 0);
constexpr Color kBlue = PackColor(0, 0, 255);
constexpr Color kGrey = PackColor(128, 128, 128);
constexpr SegmentKind kPrize = SegmentKind::Prize;
constexpr SegmentKind kBankrupt = SegmentKind::Bankrupt;
constexpr SegmentKind kLoseATurn = SegmentKind::LoseATurn;

// What each segment shows and what landing on it does.
const SegmentRow kStartingTable[] = {
    {1, 22.5f, U"200", kYellow, kPrize, 200},    {2, 37.5f, U"400", kMagenta, kPrize, 400},
    {3, 52.5f, U"600", kRed, kPrize, 600},       {4, 67.5f, U"800", kCyan, kPrize, 800},
    {5, 82.5f, U"1000", kGreen, kPrize, 1000},   {6, 97.5f, U"1200", kBlue, kPrize, 1200},
    {7, 112.5f, U"B", kGrey, kBankrupt, 0},      {8, 127.5f, U"L", kWhite, kLoseATurn, 0},
    {9, 142.5f, U"200", kYellow, kPrize, 200},   {10, 157.5f, U"400", kMagenta, kPrize, 400},
    {11, 172.5f, U"600", kRed, kPrize, 600},     {12, 187.5f, U"800", kCyan, kPrize, 800},
    {13, 202.5f, U"1000", kGreen, kPrize, 1000}, {14, 217.5f, U"1200", kBlue, kPrize, 1200},
    {15, 232.5f, U"B", kGrey, kBankrupt, 0},     {16, 247.5f, U"L", kWhite, kLoseATurn, 0},
    {17, 262.5f, U"200", kYellow, kPrize, 200},  {18, 277.5f, U"400", kMagenta, kPrize, 400},
    {19, 292.5f, U"600", kRed, kPrize, 600},     {20, 307.5f, U"800", kCyan, kPrize, 800},
    {21, 322.5f, U"1000", kGreen, kPrize, 1000}, {22, 337.5f, U"1200", kBlue, kPrize, 1200},
    {23, 352.5f, U"B", kGrey, kBankrupt, 0},     {24, 7.5f, U"L", kWhite, kLoseATurn, 0},
};

TEST(WheelSegments, BuildRestoresTheStartingTableOverAnyEarlierState) {
  Wheel wheel;
  // Whatever a previous game and its spins left behind must not survive the build.
  for (int i = 1; i <= kSegmentCount; ++i) {
    // The angle, colour, label and prize here occur in no row of the table, so any of them left in
    // place fails the comparison. The prize of 77 also checks that the rows without a prize are
    // set back to 0.
    wheel.segments[i] = WheelSegment{123.25f, 42, U"stale", SegmentKind::Prize, Money::Whole(77)};
  }
  wheel.segmentDegrees = 99;

  // The first pass builds over the stale values, the second over a finished table. A build that
  // added to the existing angles instead of setting them would fail the second.
  for (int build = 1; build <= 2; ++build) {
    BuildSegments(wheel);
    EXPECT_EQ(wheel.segmentDegrees, 15.0f);
    for (const SegmentRow& row : kStartingTable) {
      SCOPED_TRACE("build " + std::to_string(build) + ", segment " + std::to_string(row.index));
      const WheelSegment& segment = wheel.segments[row.index];
      EXPECT_EQ(segment.angle, row.angle);
      EXPECT_EQ(segment.label, Text(row.label));
      EXPECT_EQ(segment.color, row.color);
      EXPECT_EQ(segment.kind, row.kind);
      EXPECT_EQ(segment.prize, Money::Whole(row.prize));
    }
  }
}

// Segments count from 1, so the wrap must give 1 to 24. A bare remainder, (22 + 2) % 24, would
// give 0 for segment 22, which is why that case stands beside 23 and 24.
TEST(WheelSegments, TwoPlacesOnWrapsPastTheLastSegment) {
  const std::pair<int, int> cases[] = {{1, 3}, {6, 8}, {22, 24}, {23, 1}, {24, 2}};
  for (const auto& [segment, twoOn] : cases) EXPECT_EQ(TwoPlacesOn(segment), twoOn) << "segment " << segment;
}

// Red counts 1, green 256 and blue 65536 per step. Entry 12 is full red alone, 255; entry 9 is
// full blue, 255 * 65536 = 16711680; entry 13 is their sum, 16711935. With red and blue swapped,
// entries 12 and 9 would trade values, while 8, 13 and 15 would look the same.
TEST(WheelSegments, PalettePacksRedInTheLowByte) {
  EXPECT_EQ(PaletteColor(15), 16777215);
  EXPECT_EQ(PaletteColor(13), 16711935);
  EXPECT_EQ(PaletteColor(12), 255);
  EXPECT_EQ(PaletteColor(9), 16711680);
  EXPECT_EQ(PaletteColor(8), 8421504);
}

}  // namespace
}  // namespace tarvello
