// The texts a screen reader is given: the board's count of hidden letters and the summary of a handler's changes.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/accessibility.h"

#include <gtest/gtest.h>

namespace tarvello {
namespace {

struct BoardCase {
  const char32_t* board;
  const char32_t* description;
};

TEST(ScreenReaderTexts, BoardDescriptionCountsTheLettersStillHidden) {
  const BoardCase cases[] = {
      {U"", U""},  // no game yet
      {U"---- ---", U"7 letters hidden"},
      {U"E-SY COME, EASY GO", U"1 letter hidden"},
      {U"EASY COME, EASY GO", U"No letters hidden"},
      {U"1-2-3 ---!", U"5 letters hidden"},  // digits and punctuation are shown from the start
      {U"   ", U"No letters hidden"},
  };
  for (const BoardCase& c : cases) {
    EXPECT_EQ(HiddenLettersDescription(c.board), Text(c.description)) << "board \"" << ToUtf8(c.board) << '"';
  }
}

TEST(ScreenReaderTexts, SummaryNamesEachValueAndEndsEverySentenceOnce) {
  EXPECT_EQ(SpokenSummary({}), "");
  EXPECT_EQ(SpokenSummary({{"Prize wheel", "$600"}}), "Prize wheel: $600.");
  EXPECT_EQ(SpokenSummary({{"Status", "Welcome to Tarvello. Spin the wheel to begin!"},
                           {"Score", "$0.00"},
                           {"Puzzle", "7 letters hidden"}}),
            "Status: Welcome to Tarvello. Spin the wheel to begin! Score: $0.00. Puzzle: 7 letters hidden.");
  EXPECT_EQ(SpokenSummary({{"Status", "Click New Game to play again."}, {"Turns left", "-1"}}),
            "Status: Click New Game to play again. Turns left: -1.");
}

}  // namespace
}  // namespace tarvello
