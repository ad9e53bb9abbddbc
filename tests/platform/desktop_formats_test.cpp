// Money as the desktop shows it, and upper-casing: A to Z for a to z everywhere, the desktop's rules beyond them.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/qt/desktop_formats.h"

#include <gtest/gtest.h>

#include "game/guess.h"
#include "game/new_game.h"
#include "game/shown_state.h"
#include "game_fakes.h"

namespace tarvello {
namespace {

// Checks the Qt-backed locale first on its own and then through the game. Tables of amounts and
// texts go straight to a QtDesktopLocale built for a named QLocale, so the results don't depend on
// the machine running the tests. The guessing tests then put that same locale into GameServices
// beside the fake window, cues, random source and files. There the answer is upper-cased, masked
// onto the board and guessed at through SubmitGuess, which shows whether answer and guess end up
// in one form.
struct CurrencyCase {
  QLocale locale;
  // Money counts in ten-thousandths of a currency unit, so 12'000'000 is 1,200.00.
  std::int64_t tenThousandths;
  const char32_t* withDecimals;
  const char32_t* withoutDecimals;
};

TEST(DesktopCurrency, FollowsTheLocaleAndFallsBackToUsEnglishWithoutACurrency) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  // The 12'345'678 row is 1,234.5678 and pins the rounding: up to 1,234.57 with decimals and up to
  // 1,235 without, not cut off. The German rows expect a no-break space before the euro sign, so
  // an ordinary space there fails.
  const CurrencyCase cases[] = {
      {us, 12'000'000, U"$1,200.00", U"$1,200"},
      {us, 0, U"$0.00", U"$0"},
      {us, 2'500'000, U"$250.00", U"$250"},
      {us, 12'345'678, U"$1,234.57", U"$1,235"},
      {QLocale::c(), 12'000'000, U"$1,200.00", U"$1,200"},
      {german, 12'000'000, U"1.200,00\u00A0\u20AC", U"1.200\u00A0\u20AC"},
  };
  for (const CurrencyCase& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString() + " " + std::to_string(c.tenThousandths));
    QtDesktopLocale locale(c.locale);
    EXPECT_EQ(locale.Currency(Money{c.tenThousandths}), c.withDecimals);
    EXPECT_EQ(locale.CurrencyWithoutDecimals(Money{c.tenThousandths}), c.withoutDecimals);
  }
}

TEST(DesktopCurrency, NegativeScoresUseTheLocalesOwnForm) {
  QtDesktopLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
  const Text shown = locale.Currency(Money::Whole(-50));
  EXPECT_NE(shown.find(U"50.00"), Text::npos);
  // Locale data may write a negative amount with a leading minus or in brackets, so either is
  // accepted and only the digits are fixed.
  EXPECT_TRUE(shown.front() == U'-' || shown.front() == U'(') << ToUtf8(shown);
}

QLocale Us() { return QLocale(QLocale::English, QLocale::UnitedStates); }
QLocale Turkish() { return QLocale(QLocale::Turkish, QLocale::Turkey); }

struct LetterCase {
  const char* name;
  QLocale locale;
  Text text;
  Text capitals;
};

TEST(DesktopUpperCase, ComposesThenFollowsTheDesktopsRulesLetterForLetter) {
  // Expected capitals are composed: e followed by a combining acute accent, two code points, must
  // come back as the single code point É.
  const LetterCase cases[] = {
      {"ASCII", Us(), U"abc xyz 1-?", U"ABC XYZ 1-?"},
      {"an accented letter", Us(), U"caf\u00e9", U"CAF\u00c9"},
      {"a decomposed accent is one letter", Us(), U"cafe\u0301", U"CAF\u00c9"},
      {"a decomposed capital stays one letter", Us(), U"CAFE\u0301", U"CAF\u00c9"},
      {"sharp s is the one capital sharp s", Us(), U"stra\u00dfe", U"STRA\u1e9eE"},
      {"the capital sharp s stays", Us(), U"STRA\u1e9eE", U"STRA\u1e9eE"},
      {"i elsewhere", Us(), U"izmir", U"IZMIR"},
      {"a dotted capital elsewhere", Us(), U"\u0130zmir", U"\u0130ZMIR"},
      {"a Turkish desktop's i is the plain I, as every a to z is A to Z", Turkish(), U"izmir", U"IZMIR"},
      {"a Turkish desktop's dotless i is the plain I", Turkish(), U"\u0131", U"I"},
      {"a Turkish desktop's dotted capital stays", Turkish(), U"\u0130zmir", U"\u0130ZMIR"},
      {"a Turkish desktop's letters beyond A to Z", Turkish(), U"\u00e7a\u011f \u015f\u00f6\u011f\u00fct",
       U"\u00c7A\u011e \u015e\u00d6\u011e\u00dcT"},
      {"the C locale", QLocale::c(), U"i\u00e9", U"I\u00c9"},
  };
  for (const LetterCase& c : cases) {
    QtDesktopLocale locale(c.locale);
    // Both sides are compared as UTF-8, so a failure prints readable text.
    EXPECT_EQ(ToUtf8(locale.ToUpper(c.text)), ToUtf8(c.capitals)) << c.name;
  }
}

// The answer as the file spells it and the guess as a keyboard types it meet in the same form: the board, then the
// board once the typed letter is found, on the desktop's locale.
struct ComparisonCase {
  const char* name;
  QLocale locale;
  Text answer;
  Text board;
  Text typed;
  Text boardAfter;
};

TEST(LettersInOtherForms, AnswerAndGuessAreComparedInTheSameForm) {
  const ComparisonCase cases[] = {
      {"decomposed accent in the file, composed on the keyboard", Us(), U"CAFE\u0301 NOIR", U"---- ----", U"\u00e9",
       U"---\u00c9 ----"},
      {"composed in the file, decomposed on the keyboard", Us(), U"CAF\u00c9", U"----", U"e\u0301", U"---\u00c9"},
      {"Turkish: a typed i finds the plain I", Turkish(), U"PIZZA PIE", U"----- ---", U"i", U"-I--- -I-"},
      {"Turkish: a typed dotless i finds the plain I", Turkish(), U"PIZZA PIE", U"----- ---", U"\u0131", U"-I--- -I-"},
      {"Turkish: a typed dotted capital finds the dotted capital", Turkish(), U"\u0130ZM\u0130R", U"-----", U"\u0130",
       U"\u0130--\u0130-"},
      {"Turkish: a typed i passes the dotted capital by", Turkish(), U"\u0130zmir", U"-----", U"i", U"---I-"},
      {"i elsewhere finds I", Us(), U"\u0130zmir", U"-----", U"i", U"---I-"},
      {"sharp s finds the capital sharp s", Us(), U"STRA\u1e9eE", U"------", U"\u00df", U"----\u1e9e-"},
      {"sharp s in the file", Us(), U"stra\u00dfe", U"------", U"\u00df", U"----\u1e9e-"},
  };
  for (const ComparisonCase& c : cases) {
    SCOPED_TRACE(c.name);
    fakes::FakeDesktop desk;
    QtDesktopLocale locale(c.locale);
    // Only the locale is the real one; the other services come from the fake desktop.
    GameServices services{desk.window, desk.cues, desk.random, locale, desk.files};
    GameState state;
    state.puzzleIndex = 1;
    // The answer is upper-cased before it is masked, so the board has one dash per composed
    // letter. The decomposed CAFÉ gives four dashes; left decomposed it would be five characters
    // long.
    state.puzzles[1] = UpperCase(c.answer, locale);
    state.puzzle = state.puzzles[1];
    SetBoard(state, desk.window, MaskPuzzle(state.puzzle));
    state.turnsLeft = 5;
    state.score = Money::Whole(1000);  // enough for a vowel: I is one, İ is not
    EXPECT_EQ(ToUtf8(state.board), ToUtf8(c.board));

    // For the Turkish İzmir the stored answer is İZMIR. A typed i becomes plain I, which passes
    // the first letter by and opens only the fourth, giving ---I-.
    SubmitGuess(state, services, c.typed);
    EXPECT_EQ(ToUtf8(state.board), ToUtf8(c.boardAfter));
    // A letter that is found costs no turn; the status is printed on failure because it holds the
    // game's reply.
    EXPECT_EQ(state.turnsLeft, 5) << ToUtf8(state.status);

    // The whole answer goes in as the file spells it, not capitalised, so it wins only if the
    // guess is converted the same way as the stored puzzle.
    SubmitGuess(state, services, c.answer);
    EXPECT_EQ(ToUtf8(state.status), "Congratulations, you have guessed the word. Click Next Puzzle to continue");
  }
}

// A player on a Turkish desktop types the answer in small letters, as the shipped answers in A to Z read.
TEST(LettersInOtherForms, OnATurkishDesktopAnAnswerTypedInSmallLettersWins) {
  fakes::FakeDesktop desk;
  QtDesktopLocale locale(Turkish());
  GameServices services{desk.window, desk.cues, desk.random, locale, desk.files};
  GameState state;
  state.puzzleIndex = 1;
  state.puzzles[1] = UpperCase(U"PIZZA PIE", locale);
  state.puzzle = state.puzzles[1];
  SetBoard(state, desk.window, MaskPuzzle(state.puzzle));
  state.turnsLeft = 5;

  SubmitGuess(state, services, U"pizza pie");
  EXPECT_EQ(ToUtf8(state.status), "Congratulations, you have guessed the word. Click Next Puzzle to continue");
  // The win also uncovers the whole board, in the stored capitals rather than as typed.
  EXPECT_EQ(ToUtf8(state.board), "PIZZA PIE");
}

}  // namespace
}  // namespace tarvello
