// The board as a screen reader is given it: read out word by word, and the count of letters still hidden.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/accessibility.h"

#include <gtest/gtest.h>

namespace tarvello {
namespace {

struct BoardCase {
  const char32_t* board;
  const char32_t* spoken;
  const char32_t* hidden;
};

TEST(ScreenReaderTexts, BoardIsReadWordByWordWithHiddenLettersAsBlankAndPunctuationByName) {
  const BoardCase cases[] = {
      {U"", U"", U""},  // no game yet
      {U"ST-NE-EN-E", U"S T blank N E blank E N blank E", U"3 letters hidden"},
      {U"T---T- S---", U"T blank blank blank T blank, S blank blank blank", U"7 letters hidden"},
      {U"---- ---", U"blank blank blank blank, blank blank blank", U"7 letters hidden"},
      {U"E-SY COME, EASY GO", U"E blank S Y, C O M E comma, E A S Y, G O", U"1 letter hidden"},
      {U"EASY COME, EASY GO", U"E A S Y, C O M E comma, E A S Y, G O", U"No letters hidden"},
      {U"20,000 ---", U"2 0 comma 0 0 0, blank blank blank", U"3 letters hidden"},  // one word, not two
      {U"---'- ----", U"blank blank blank apostrophe blank, blank blank blank blank", U"8 letters hidden"},
      {U"-- & -.-?", U"blank blank, ampersand, blank full stop blank question mark", U"4 letters hidden"},
      {U"1-2-3 ---!", U"1 blank 2 blank 3, blank blank blank exclamation mark", U"5 letters hidden"},
      {U"-  --", U"blank, blank blank", U"3 letters hidden"},  // a run of blanks parts two words once
      {U" -- ", U"blank blank", U"2 letters hidden"},
      {U"   ", U"", U"No letters hidden"},
      {U"\u00c9T\u00c9 -", U"\u00c9 T \u00c9, blank", U"1 letter hidden"},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE("board \"" + ToUtf8(c.board) + '"');
    EXPECT_EQ(ToUtf8(SpokenBoard(c.board)), ToUtf8(c.spoken));
    EXPECT_EQ(ToUtf8(HiddenLettersDescription(c.board)), ToUtf8(c.hidden));
  }
  // A NUL is a character like any other, named, and the text goes on after it.
  EXPECT_EQ(ToUtf8(SpokenBoard(Text(U"--\0- A", 6))), "blank blank null blank, A");
}

}  // namespace
}  // namespace tarvello
