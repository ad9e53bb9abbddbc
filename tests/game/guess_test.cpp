// Guess evaluation driven through the recording window, cues and locale: texts, board, money, turns and cue order.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/guess.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "game_fakes.h"

namespace tarvello {
namespace {

using fakes::FakeDesktop;
using Cues = std::vector<std::string>;

// Journal entries for the cues, written exactly as the recording desktop notes them, so one
// constant serves both the filtered cue lists and the full step lists. The last word is part of
// the comparison: a cue played with async instead of sync would not match.
const std::string kDing = "cue ding.wav sync";
const std::string kBuzzer = "cue buzzer.wav sync";
const std::string kCrowd = "cue crowd.wav sync";

// The answer and its fully hidden board match position for position: six letters, a blank and five
// letters, 12 characters each. A hyphen marks a hidden letter, while the blank stands as itself
// and never has to be guessed.
constexpr char32_t kAnswer[] = U"CANNON TOWER";
constexpr char32_t kHidden[] = U"------ -----";
// The text shown once the board matches the answer, without a full stop at the end. A right whole
// answer first shows a reply of its own that does end in one, and this text then replaces it, so
// the two must not be merged.
constexpr char32_t kSolvedBoard[] = U"Congratulations, you have guessed the word. Click Next Puzzle to continue";
// Shown when a refused vowel or an already shown letter takes the turns to exactly 0. The same two
// replies going from 0 to -1 keep their own text and lose nothing, as the rows named
// BelowZeroShowsNoLoss pin down.
constexpr char32_t kLossAtZero[] = U"Sorry, you have lost the puzzle is displayed below. Click New Game to play again.";
// The loss text after a letter found, a letter absent or a whole answer, when the turns then stand
// at 0 or lower. It differs from the other loss text in wording and punctuation, so the status
// line alone tells which of the two endings was reached.
constexpr char32_t kLossBelow[] = U"Sorry, you have lost. The puzzle is displayed below. Click New Game to play again";
constexpr int kIndex = 137;

// A puzzle in play: the answer at library entry 137, its board, score, turns and last spin value shown as
// the window would show them.
struct Table {
  // Must stay declared before services: members are built in declaration order, and services is
  // filled with references to the parts of this desktop. For the same reason a copied Table would
  // still talk to the desktop of the original.
  FakeDesktop desk;
  GameState state;
  GameServices services;

  // Sets up a game without running any game code, so a test starts from precisely the numbers it
  // names. An empty spinValue means that no prize has been landed on. A null locale selects the
  // desktop's own; one passed in is kept by reference and must outlive the table.
  Table(const Text& answer, const Text& board, Money score, std::int16_t turns,
        std::optional<Money> spinValue = Money::Whole(600), DesktopLocale* locale = nullptr)
      : services{desk.window, desk.cues, desk.random, locale != nullptr ? *locale : desk.locale, desk.files} {
    state.puzzleIndex = kIndex;
    // The answer goes into both the library entry and the current puzzle, so the state agrees with
    // itself whichever of the two is read.
    state.puzzles[kIndex] = answer;
    state.puzzle = answer;
    state.score = score;
    state.turnsLeft = turns;
    state.spinValue = spinValue;
    state.board = board;
    // Preset sets a caption without leaving a journal entry, so the journal begins with the first
    // step of the guess itself. The captions start at the values from before the guess; a change
    // made in the state but not shown would therefore leave the old text standing and fail the
    // caption checks.
    desk.window.Preset(Label::lblpuzz, board);
    // Written through services rather than desk.locale, so that a locale passed in also formats
    // this first amount. The row with a score at the top of the money range depends on it.
    desk.window.Preset(Label::lblscore, services.locale.Currency(score));
    desk.window.Preset(Label::lblT, DecimalText(turns));
  }
  Text Board() const { return desk.window.Caption(Label::lblpuzz); }
  Text StatusLine() const { return desk.window.Caption(Label::lblStat); }
};

// One guess with everything around it before and after. The rows use designated initializers,
// which must follow the order of declaration, so moving a field here means moving it in the rows
// as well.
struct GuessCase {
  // Becomes part of the test's name, so it must be unique within the table and made of letters,
  // digits and underscores.
  const char* name;
  Text answer;
  // May be shorter than the answer. With the answer AB, tab, CD and the board ----, position 5
  // exists in the answer but not on the board, and an empty guess matches the nothing found there.
  // That gives the reply for a letter already shown instead of the one for a wrong answer.
  Text boardBefore;
  Money scoreBefore;
  std::int16_t turnsBefore;
  // Reaches CheckGuess as written, without upper-casing, so letters have to be capitals here. A
  // number of any length is taken as a number first; otherwise one character is a letter guess,
  // and a longer or empty text is normally a whole answer.
  Text guess;
  // The text left standing at the end, not each one shown on the way. A right answer given at 0
  // turns passes through the congratulations and ends on the loss text.
  Text status;
  Text boardAfter;
  // A consonant earns the spin value per position: three N's at 600 make 1800. A vowel costs 250
  // once, however often it occurs, and earns nothing: two O's take 250 to 0. The price is also due
  // when the vowel is absent, as in 300 to 50, or already shown, as in 1000 to 750.
  Money scoreAfter;
  // A found letter or a right answer costs no turn, nor does a letter entered before any game. The
  // other replies cost one, and the count may pass zero: a number entered at 0 turns leaves -1.
  std::int16_t turnsAfter;
  // The table switches no button on beforehand, so true means that this very guess enabled Next.
  // That is why a row played on an already solved board can still expect false.
  bool nextEnabled;
  // The cues in playing order: one ding per uncovered position or a single buzzer, followed by the
  // crowd if the board is then complete. A wrong guess on a solved board therefore expects both
  // the buzzer and the crowd.
  Cues cues;
};

// Whole currency units. Money counts ten-thousandths, so M(250) holds 2500000, and the row with
// Money{2499999} lies one count below the price of a vowel.
Money M(std::int64_t units) { return Money::Whole(units); }

// Every row is played with a spin value of 600.
const GuessCase kGuessCases[] = {
    {.name = "ConsonantFoundThreeTimesEarnsTheSpinValueForEach",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U"N",
     .status = U"There are 3 N's in the puzzle",
     .boardAfter = U"--NN-N -----",
     .scoreAfter = M(1800),
     .turnsAfter = 5,
     .nextEnabled = false,
     .cues = {kDing, kDing, kDing}},
    {.name = "ConsonantFoundOnceUsesTheSingularText",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(100),
     .turnsBefore = 5,
     .guess = U"C",
     .status = U"There is 1 C in the puzzle",
     .boardAfter = U"C----- -----",
     .scoreAfter = M(700),
     .turnsAfter = 5,
     .nextEnabled = false,
     .cues = {kDing}},
    {.name = "ConsonantAbsentBuzzesAndCostsATurn",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(100),
     .turnsBefore = 5,
     .guess = U"Z",
     .status = U"There are no Z's in the puzzle",
     .boardAfter = kHidden,
     .scoreAfter = M(100),
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "VowelBoughtAtExactly250LeavesNothing",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(250),
     .turnsBefore = 5,
     .guess = U"O",
     .status = U"There are 2 O's in the puzzle",
     .boardAfter = U"----O- -O---",
     .scoreAfter = M(0),
     .turnsAfter = 5,
     .nextEnabled = false,
     .cues = {kDing, kDing}},
    {.name = "VowelRefusedJustBelow250",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = Money{2499999},
     .turnsBefore = 5,
     .guess = U"E",
     .status = U"Cannot buy any vowels",
     .boardAfter = kHidden,
     .scoreAfter = Money{2499999},
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "VowelAbsentIsPaidForAndCostsATurn",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(300),
     .turnsBefore = 5,
     .guess = U"U",
     .status = U"There are no U's in the puzzle",
     .boardAfter = kHidden,
     .scoreAfter = M(50),
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "VowelAlreadyShownIsPaidForAndCostsATurn",
     .answer = kAnswer,
     .boardBefore = U"-A---- -----",
     .scoreBefore = M(1000),
     .turnsBefore = 5,
     .guess = U"A",
     .status = U"That letter is already in the puzzle",
     .boardAfter = U"-A---- -----",
     .scoreAfter = M(750),
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "YIsNoVowelAndEarnsTheSpinValue",
     .answer = U"YAY",
     .boardBefore = U"-A-",
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U"Y",
     .status = kSolvedBoard,
     .boardAfter = U"YAY",
     .scoreAfter = M(1200),
     .turnsAfter = 5,
     .nextEnabled = true,
     .cues = {kDing, kDing, kCrowd}},
    {.name = "NumberBeforeAnyGameTakesTurnsBelowZero",
     .answer = U"",
     .boardBefore = U"",
     .scoreBefore = M(0),
     .turnsBefore = 0,
     .guess = U"7",
     .status = U"That is not a valid letter",
     .boardAfter = U"",
     .scoreAfter = M(0),
     .turnsAfter = -1,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "NumberAtOneTurnLeftReachesZeroWithoutALoss",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 1,
     .guess = U"42",
     .status = U"That is not a valid letter",
     .boardAfter = kHidden,
     .scoreAfter = M(0),
     .turnsAfter = 0,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "LetterBeforeAnyGameCostsNoTurn",
     .answer = U"",
     .boardBefore = U"",
     .scoreBefore = M(0),
     .turnsBefore = 0,
     .guess = U"N",
     .status = U"You must start a new game before entering a letter",
     .boardAfter = U"",
     .scoreAfter = M(0),
     .turnsAfter = 0,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "VowelBeforeAnyGameIsNotBought",
     .answer = U"",
     .boardBefore = U"",
     .scoreBefore = M(500),
     .turnsBefore = 0,
     .guess = U"A",
     .status = U"You must start a new game before entering a letter",
     .boardAfter = U"",
     .scoreAfter = M(500),
     .turnsAfter = 0,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "HyphenMeetsAHiddenLetterFirst",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U"-",
     .status = U"That letter is already in the puzzle",
     .boardAfter = kHidden,
     .scoreAfter = M(0),
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "PunctuationOfTheAnswerIsAlreadyShown",
     .answer = U"IT'S",
     .boardBefore = U"--'-",
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U"'",
     .status = U"That letter is already in the puzzle",
     .boardAfter = U"--'-",
     .scoreAfter = M(0),
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "RightWholeAnswerWithLettersHidden",
     .answer = kAnswer,
     .boardBefore = U"--NN-N -----",
     .scoreBefore = M(1800),
     .turnsBefore = 3,
     .guess = U"CANNON TOWER",
     .status = kSolvedBoard,
     .boardAfter = kAnswer,
     .scoreAfter = M(1800),
     .turnsAfter = 3,
     .nextEnabled = true,
     .cues = {kCrowd}},
    {.name = "WrongWholeAnswer",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U"CANNON TOWERS",
     .status = U"Sorry, that is incorrect please try again",
     .boardAfter = kHidden,
     .scoreAfter = M(0),
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "WholeAnswerWithALeadingBlankIsWrong",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U" CANNON TOWER",
     .status = U"Sorry, that is incorrect please try again",
     .boardAfter = kHidden,
     .scoreAfter = M(0),
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "EmptyGuessIsAWrongWholeAnswer",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U"",
     .status = U"Sorry, that is incorrect please try again",
     .boardAfter = kHidden,
     .scoreAfter = M(0),
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "LastHiddenLetterCompletesTheBoard",
     .answer = kAnswer,
     .boardBefore = U"CANNON TO-ER",
     .scoreBefore = M(2000),
     .turnsBefore = 2,
     .guess = U"W",
     .status = kSolvedBoard,
     .boardAfter = kAnswer,
     .scoreAfter = M(2600),
     .turnsAfter = 2,
     .nextEnabled = true,
     .cues = {kDing, kCrowd}},
    {.name = "OneCharacterAnswerIsWonByALetterGuess",
     .answer = U"X",
     .boardBefore = U"-",
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U"X",
     .status = kSolvedBoard,
     .boardAfter = U"X",
     .scoreAfter = M(600),
     .turnsAfter = 5,
     .nextEnabled = true,
     .cues = {kDing, kCrowd}},
    {.name = "AlreadyShownAtOneTurnLosesAtExactlyZero",
     .answer = kAnswer,
     .boardBefore = U"-A---- -----",
     .scoreBefore = M(250),
     .turnsBefore = 1,
     .guess = U"A",
     .status = kLossAtZero,
     .boardAfter = kAnswer,
     .scoreAfter = M(0),
     .turnsAfter = 0,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "VowelRefusedAtOneTurnLosesAtExactlyZero",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 1,
     .guess = U"E",
     .status = kLossAtZero,
     .boardAfter = kAnswer,
     .scoreAfter = M(0),
     .turnsAfter = 0,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "AlreadyShownBelowZeroShowsNoLoss",
     .answer = kAnswer,
     .boardBefore = U"--NN-N -----",
     .scoreBefore = M(0),
     .turnsBefore = 0,
     .guess = U"N",
     .status = U"That letter is already in the puzzle",
     .boardAfter = U"--NN-N -----",
     .scoreAfter = M(0),
     .turnsAfter = -1,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "VowelRefusedBelowZeroShowsNoLoss",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 0,
     .guess = U"I",
     .status = U"Cannot buy any vowels",
     .boardAfter = kHidden,
     .scoreAfter = M(0),
     .turnsAfter = -1,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "FoundLetterAtZeroTurnsStillLoses",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 0,
     .guess = U"N",
     .status = kLossBelow,
     .boardAfter = kAnswer,
     .scoreAfter = M(1800),
     .turnsAfter = 0,
     .nextEnabled = false,
     .cues = {kDing, kDing, kDing}},
    {.name = "AbsentLetterAtOneTurnLosesAtZero",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 1,
     .guess = U"Z",
     .status = kLossBelow,
     .boardAfter = kAnswer,
     .scoreAfter = M(0),
     .turnsAfter = 0,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "RightWholeAnswerAtZeroTurnsWinsThenShowsTheLoss",
     .answer = kAnswer,
     .boardBefore = kHidden,
     .scoreBefore = M(0),
     .turnsBefore = 0,
     .guess = U"CANNON TOWER",
     .status = kLossBelow,
     .boardAfter = kAnswer,
     .scoreAfter = M(0),
     .turnsAfter = 0,
     .nextEnabled = true,
     .cues = {kCrowd}},
    {.name = "AfterAWinALetterOfTheAnswerIsAlreadyShown",
     .answer = kAnswer,
     .boardBefore = kAnswer,
     .scoreBefore = M(900),
     .turnsBefore = 3,
     .guess = U"N",
     .status = U"That letter is already in the puzzle",
     .boardAfter = kAnswer,
     .scoreAfter = M(900),
     .turnsAfter = 2,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "AfterAWinAnyOtherLetterRepeatsTheCongratulations",
     .answer = kAnswer,
     .boardBefore = kAnswer,
     .scoreBefore = M(900),
     .turnsBefore = 3,
     .guess = U"Z",
     .status = kSolvedBoard,
     .boardAfter = kAnswer,
     .scoreAfter = M(900),
     .turnsAfter = 2,
     .nextEnabled = true,
     .cues = {kBuzzer, kCrowd}},
    {.name = "AfterALossALetterOfTheAnswerGoesFurtherBelowZero",
     .answer = kAnswer,
     .boardBefore = kAnswer,
     .scoreBefore = M(0),
     .turnsBefore = 0,
     .guess = U"T",
     .status = U"That letter is already in the puzzle",
     .boardAfter = kAnswer,
     .scoreAfter = M(0),
     .turnsAfter = -1,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    {.name = "AfterALossAWrongAnswerCompletesAndLosesAgain",
     .answer = kAnswer,
     .boardBefore = kAnswer,
     .scoreBefore = M(0),
     .turnsBefore = 0,
     .guess = U"CANON",
     .status = kLossBelow,
     .boardAfter = kAnswer,
     .scoreAfter = M(0),
     .turnsAfter = -1,
     .nextEnabled = true,
     .cues = {kBuzzer, kCrowd}},
    {.name = "SmallLetterAnswerIsNeverWon",
     .answer = U"CAFe",
     .boardBefore = U"---",
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U"CAFE",
     .status = U"Sorry, that is incorrect please try again",
     .boardAfter = U"---",
     .scoreAfter = M(0),
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
    // A tab is left off the board, so the board is one shorter than the answer: the scan still counts answer
    // positions on both texts.
    {.name = "LetterAfterAnOmittedCharacterLandsOnTheAnswersPosition",
     .answer = U"AB\tCD",
     .boardBefore = U"----",
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U"D",
     .status = U"There is 1 D in the puzzle",
     .boardAfter = U"----D",
     .scoreAfter = M(600),
     .turnsAfter = 5,
     .nextEnabled = false,
     .cues = {kDing}},
    {.name = "EmptyGuessMeetsTheEndOfAShortBoard",
     .answer = U"AB\tCD",
     .boardBefore = U"----",
     .scoreBefore = M(0),
     .turnsBefore = 5,
     .guess = U"",
     .status = U"That letter is already in the puzzle",
     .boardAfter = U"----",
     .scoreAfter = M(0),
     .turnsAfter = 4,
     .nextEnabled = false,
     .cues = {kBuzzer}},
};

// Failures name the row rather than dumping its bytes.
template <typename Case>
void PrintCase(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Google Test finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type it prints. It is a plain function for one type because an unconstrained template of
// this name would compete with the library's own.
void PrintTo(const GuessCase& c, std::ostream* os) { PrintCase(c, os); }

class GuessScenario : public testing::TestWithParam<GuessCase> {};

// Plays one guess on a new table and compares the outcome in the state, in the captions and in the
// cues. The order of steps across captions and cues is not seen here; the GuessPath tests cover
// that.
TEST_P(GuessScenario, EndsAsThePlayerSeesIt) {
  const GuessCase& c = GetParam();
  Table t(c.answer, c.boardBefore, c.scoreBefore, c.turnsBefore);

  CheckGuess(t.state, t.services, c.guess);

  // Both sides are turned into UTF-8 so that a failure prints readable text rather than a row of
  // code points.
  EXPECT_EQ(ToUtf8(t.StatusLine()), ToUtf8(c.status));
  EXPECT_EQ(ToUtf8(t.Board()), ToUtf8(c.boardAfter));
  EXPECT_EQ(t.state.score, c.scoreAfter);
  EXPECT_EQ(t.state.turnsLeft, c.turnsAfter);
  EXPECT_EQ(t.desk.window.IsEnabled(Control::cmdNext), c.nextEnabled);
  // Keeps the cue entries of the journal in their order, so an extra, missing or swapped cue fails
  // even if the texts are right.
  EXPECT_EQ(t.desk.Only("cue "), c.cues);
  // Whatever changed is on show.
  EXPECT_EQ(ToUtf8(t.desk.window.Caption(Label::lblscore)), ToUtf8(t.desk.locale.Currency(c.scoreAfter)));
  // The turns are shown as a plain decimal with a minus sign below zero, so -1 must read "-1".
  EXPECT_EQ(ToUtf8(t.desk.window.Caption(Label::lblT)), std::to_string(c.turnsAfter));
}

INSTANTIATE_TEST_SUITE_P(CheckGuess, GuessScenario, testing::ValuesIn(kGuessCases),
                         [](const testing::TestParamInfo<GuessCase>& info) { return std::string(info.param.name); });

// N stands at positions 3, 4 and 6 of the answer. Each one goes through its own round of ding,
// board and score, so the board passes through two partly uncovered states and the score through
// 600 and 1200 before 1800. Uncovering all three at once would give the same final result but fail
// here.
TEST(CheckGuess, EachDingComesBeforeTheLetterItUncovers) {
  Table t(kAnswer, kHidden, M(0), 5);
  CheckGuess(t.state, t.services, U"N");

  std::vector<std::string> seen;
  for (const std::string& e : t.desk.journal) {
    // Searching backwards from position 0 can match just at the start, which makes rfind a prefix
    // test. The status line and the messages to the window are dropped, since their place is
    // pinned down by the path cases.
    if (e.rfind("cue ", 0) == 0 || e.rfind("lblpuzz", 0) == 0 || e.rfind("lblscore", 0) == 0) seen.push_back(e);
  }
  const std::vector<std::string> expected = {
      kDing, "lblpuzz = --N--- -----", "lblscore = $600.00",   kDing, "lblpuzz = --NN-- -----", "lblscore = $1,200.00",
      kDing, "lblpuzz = --NN-N -----", "lblscore = $1,800.00",
  };
  EXPECT_EQ(seen, expected);
}

// A guess with its complete journal. The answer and the spin value are not fields, because the
// path tests use CANNON TOWER and the table's default of 600 throughout; a board given here has to
// fit that answer.
struct PathCase {
  const char* name;
  Text board;
  Money score;
  std::int16_t turns;
  Text guess;
  // The order differs between replies and must not be made uniform: a number writes status, cue,
  // turns; a refused vowel status, turns, cue; a shown letter turns, status, cue; an absent letter
  // cue, status, turns. A letter before any game has no turns entry at all.
  std::vector<std::string> journal;
};

// Builds the entry for what the window is told about a verdict, for example: told guess "W" judged
// found (score 700): There is 1 W in the puzzle. The score is a bare number, unlike the caption's
// $700.00, and it is the score after the guess has been paid for or rewarded.
std::string Judged(const char* guess, const char* verdict, const char* score, const std::string& reply) {
  return std::string("told guess \"") + guess + "\" judged " + verdict + " (score " + score + "): " + reply;
}

// The whole journal of each path, so that the order of status, turns, cue, loss test and what the window is told is
// pinned down: the verdict once its own effects are shown, then a win, then a loss.
const PathCase kPathCases[] = {
    {"Number",
     kHidden,
     M(0),
     5,
     U"12",
     {"lblStat = That is not a valid letter", kBuzzer, "lblT = 4",
      Judged("12", "not a letter", "0", "That is not a valid letter")}},
    {"NoGame",
     U"",
     M(0),
     5,
     U"N",
     {"lblStat = You must start a new game before entering a letter", kBuzzer,
      Judged("N", "no game", "0", "You must start a new game before entering a letter")}},
    {"VowelRefused",
     kHidden,
     M(0),
     1,
     U"A",
     {"lblStat = Cannot buy any vowels", "lblT = 0", kBuzzer,
      Judged("A", "vowel unaffordable", "0", "Cannot buy any vowels"), "lblStat = " + ToUtf8(kLossAtZero),
      "lblpuzz = CANNON TOWER", "told lost: " + ToUtf8(kLossAtZero)}},
    {"AlreadyShown",
     U"-A---- -----",
     M(0),
     5,
     U"-",
     {"lblT = 4", "lblStat = That letter is already in the puzzle", kBuzzer,
      Judged("-", "already shown", "0", "That letter is already in the puzzle")}},
    {"NoneFound",
     kHidden,
     M(0),
     5,
     U"Q",
     {kBuzzer, "lblStat = There are no Q's in the puzzle", "lblT = 4",
      Judged("Q", "none found", "0", "There are no Q's in the puzzle")}},
    {"WrongAnswer",
     kHidden,
     M(0),
     5,
     U"CANNONS",
     {"lblStat = Sorry, that is incorrect please try again", kBuzzer, "lblT = 4",
      Judged("CANNONS", "wrong answer", "0", "Sorry, that is incorrect please try again")}},
    {"RightAnswer",
     kHidden,
     M(0),
     5,
     U"CANNON TOWER",
     {"lblStat = Congratulations, you have guessed the word. Click Next Puzzle to continue.", "lblpuzz = CANNON TOWER",
      "enable cmdNext",
      Judged("CANNON TOWER", "right answer", "0",
             "Congratulations, you have guessed the word. Click Next Puzzle to continue."),
      "lblStat = " + ToUtf8(kSolvedBoard), kCrowd, "enable cmdNext", "told won: " + ToUtf8(kSolvedBoard)}},
    {"VowelBoughtAndFound",
     kHidden,
     M(250),
     5,
     U"E",
     {"lblscore = $0.00", kDing, "lblpuzz = ------ ---E-", "lblStat = There is 1 E in the puzzle",
      Judged("E", "found", "0", "There is 1 E in the puzzle")}},
    {"LastLetterAtNoTurnsLeftWinsAndLoses",
     U"CANNON TO-ER",
     M(100),
     0,
     U"W",
     {kDing, "lblpuzz = CANNON TOWER", "lblscore = $700.00", "lblStat = There is 1 W in the puzzle",
      Judged("W", "found", "700", "There is 1 W in the puzzle"), "lblStat = " + ToUtf8(kSolvedBoard), kCrowd,
      "enable cmdNext", "told won: " + ToUtf8(kSolvedBoard), "lblStat = " + ToUtf8(kLossBelow),
      "lblpuzz = CANNON TOWER", "told lost: " + ToUtf8(kLossBelow)}},
};

void PrintTo(const PathCase& c, std::ostream* os) { PrintCase(c, os); }

class GuessPath : public testing::TestWithParam<PathCase> {};

// Runs CheckGuess directly, so the steps SubmitGuess puts around it, emptying the box and
// switching buttons, do not appear in these journals.
TEST_P(GuessPath, TakesItsStepsInOrder) {
  const PathCase& c = GetParam();
  Table t(kAnswer, c.board, c.score, c.turns);
  CheckGuess(t.state, t.services, c.guess);
  // Compares the whole journal rather than a selection, so a step that is added, dropped, repeated
  // or moved fails. The right answer, for instance, must write its board and enable Next before
  // the verdict is told, and enable Next again when the win is handled.
  EXPECT_EQ(t.desk.journal, c.journal);
}

INSTANTIATE_TEST_SUITE_P(CheckGuess, GuessPath, testing::ValuesIn(kPathCases),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// A found consonant with varying spin values; the guess, the answer and the turns stay the same in
// the test body.
struct SpinValueCase {
  const char* name;
  // Empty means that the wheel has not yet landed on a prize, which is different from a prize of
  // zero: nothing is added and the score caption is not written either.
  std::optional<Money> spinValue;
  Money scoreBefore;
  Money scoreAfter;
  // Whether the guess wrote the score caption at all. Comparing the caption's text could not tell
  // an unwritten score from one rewritten with the same amount.
  bool scoreShown;
};

// The first row adds 1200 to 100. The last starts one count below the largest 64-bit value, where
// adding 600, or 6000000 ten-thousandths, would overflow; the score has to stop at the maximum
// instead of wrapping round to a negative amount.
const SpinValueCase kSpinValueCases[] = {
    {"LastPrize", M(1200), M(100), M(1300), true},
    {"NothingBeforeAnyPrizeLanding", std::nullopt, M(100), M(100), false},
    {"ScoreStopsAtTheTopOfTheMoneyRange", M(600), Money{std::numeric_limits<std::int64_t>::max() - 1},
     Money{std::numeric_limits<std::int64_t>::max()}, true},
};

void PrintTo(const SpinValueCase& c, std::ostream* os) { PrintCase(c, os); }

class SpinValueEarning : public testing::TestWithParam<SpinValueCase> {};

// The US-English stand-in cannot round amounts at the top of the money range; these rows only ask whether a
// score was shown, so the amount is written as its raw count.
class RawAmountLocale : public fakes::FakeLocale {
 public:
  // Shows the raw count of ten-thousandths, so 100 units read 1000000. There is no rounding and no
  // arithmetic, which lets it take the largest amount as well.
  Text Currency(Money amount) override { return DecimalText(amount.tenThousandths); }
};

// The ding, the letter and the count stand whatever the spin value is worth.
TEST_P(SpinValueEarning, ConsonantFoundOnce) {
  const SpinValueCase& c = GetParam();
  // Declared before the table, which keeps a reference to it, so that it is destroyed after the
  // table.
  RawAmountLocale locale;
  Table t(kAnswer, kHidden, c.scoreBefore, 5, c.spinValue, &locale);
  CheckGuess(t.state, t.services, U"C");

  EXPECT_EQ(t.state.score, c.scoreAfter);
  // Looks for a journal entry instead of a caption, because the table has already preset a score
  // caption and that leaves no entry.
  EXPECT_EQ(!t.desk.Only("lblscore").empty(), c.scoreShown);
  EXPECT_EQ(t.desk.Only("cue "), Cues{kDing});
  EXPECT_EQ(ToUtf8(t.Board()), "C----- -----");
  EXPECT_EQ(ToUtf8(t.StatusLine()), "There is 1 C in the puzzle");
}

INSTANTIATE_TEST_SUITE_P(CheckGuess, SpinValueEarning, testing::ValuesIn(kSpinValueCases),
                         [](const testing::TestParamInfo<SpinValueCase>& info) {
                           return std::string(info.param.name);
                         });

// A number costs a turn whatever the count is, so this guess tries to go one below -32768. The
// count must stay there; wrapping round would turn the lowest count into 32767 turns left.
TEST(CheckGuess, TurnsStopAtTheLowestSixteenBitCount) {
  Table t(kAnswer, kHidden, M(0), std::numeric_limits<std::int16_t>::min());
  CheckGuess(t.state, t.services, U"5");
  EXPECT_EQ(t.state.turnsLeft, std::numeric_limits<std::int16_t>::min());
  EXPECT_EQ(ToUtf8(t.desk.window.Caption(Label::lblT)), "-32768");
}

// A text and whether it reads as a number. At least one digit is needed, with an optional sign in
// front and at most one point, which may lead or trail: .5 and 5. pass while a lone sign or point
// does not. Blanks, group separators, exponents, currency signs and digits of other scripts are
// refused.
struct NumberCase {
  Text text;
  bool number;
};

// Mirrors the cases settled beside ReadsAsNumber.
// clang-format off
const NumberCase kNumberCases[] = {
    {U"7", true},      {U"0042", true},   {U"600", true},   {U"-5", true},    {U"+5", true},    {U"1.5", true},
    {U".5", true},     {U"5.", true},     {U"-.5", true},   {U"", false},     {U"-", false},    {U"+", false},
    {U".", false},     {U"-.", false},    {U"1.2.3", false}, {U"--5", false}, {U"5-", false},   {U"1,000", false},
    {U"1 000", false}, {U"1E5", false},   {U"A", false},    {U"5A", false},   {U" 5", false},   {U"5 ", false},
    {U"$5", false},    {U"(5)", false},   {U"&H10", false}, {U"\u0663", false}, {U"\uFF15", false},
};
// clang-format on

TEST(ReadsAsNumber, DigitsWithOneSignAndOnePointOnly) {
  for (const NumberCase& c : kNumberCases) {
    // The quotes in the message make the empty text and the cases with a leading or trailing blank
    // recognisable, and the text itself names the case that failed within the loop.
    EXPECT_EQ(ReadsAsNumber(c.text), c.number) << '"' << ToUtf8(c.text) << '"';
  }
}

// The four texts are typed one after another into the same desktop and state, since the point is
// what stays behind: NO enables OK, and going back to N or to an empty box leaves it enabled. With
// a new desktop per text the last two steps would prove nothing.
TEST(GuessTextChanged, EnablesOkFromTwoCharactersAndNeverDisablesIt) {
  FakeDesktop desk;
  GameState state;
  const std::pair<Text, bool> typing[] = {{U"N", false}, {U"NO", true}, {U"N", true}, {U"", true}};
  for (const auto& [text, enabled] : typing) {
    GuessTextChanged(state, desk.services, text);
    EXPECT_EQ(desk.window.IsEnabled(Control::cmdGo), enabled) << ToUtf8(text);
  }
  // One entry for four changes: the texts shorter than two characters neither disable the button
  // nor enable it again.
  EXPECT_EQ(desk.journal, std::vector<std::string>{"enable cmdGo"});
}

// A Turkish desktop's rules for the letters beyond A to Z: its dotless i is the plain capital I.
class TurkishLocale : public fakes::FakeLocale {
 public:
  Text ToUpper(const Text& text) override {
    Text out;
    for (char32_t c : text) out.push_back(c == U'\u0131' ? U'I' : c);
    return FakeLocale::ToUpper(out);
  }
};

struct UpperCaseCase {
  Text typed;
  Text handedOn;
};

// The sharp s has to become its single capital form and not SS, which would turn a letter guess
// into a two-character whole answer. Digits and the hyphen pass through unchanged.
const UpperCaseCase kUpperCaseCases[] = {
    {U"n", U"N"},           {U"cannon tower", U"CANNON TOWER"},
    {U"\u0131", U"I"},      {U"\u00e9", U"\u00c9"},
    {U"\u00df", U"\u1E9E"}, {U"1a-b", U"1A-B"},
};

TEST(SubmitGuess, UpperCasesByTheDesktopsRules) {
  for (const UpperCaseCase& c : kUpperCaseCases) {
    FakeDesktop desk;
    TurkishLocale turkish;
    // Put together by hand to replace just the locale; the window, cues, random source and files
    // are still those of the desktop.
    GameServices services{desk.window, desk.cues, desk.random, turkish, desk.files};
    GameState state;
    SubmitGuess(state, services, c.typed);
    // No puzzle is set up, so none of these texts can uncover anything. The state keeps the guess
    // in the form it was handed on, and that can be checked whatever the verdict was.
    EXPECT_EQ(ToUtf8(state.guess), ToUtf8(c.handedOn)) << ToUtf8(c.typed);
  }
}

// Follows one typed character through upper-casing, the search and the reply. The capital sharp s
// is the fifth letter of the answer, so the board must read four hyphens, that letter and a last
// hyphen.
TEST(SubmitGuess, SharpSIsOneLetterAndFindsTheCapitalSharpS) {
  Table t(U"STRA\u1E9EE", U"------", M(0), 5);
  SubmitGuess(t.state, t.services, U"\u00df");
  EXPECT_EQ(ToUtf8(t.StatusLine()), "There is 1 \u1E9E in the puzzle");
  EXPECT_EQ(ToUtf8(t.Board()), "----\u1E9E-");
}

TEST(SubmitGuess, EmptiesTheBoxThenDisablesOkAndEnablesSpinEvenAfterARefusal) {
  Table t(kAnswer, kHidden, M(0), 5);
  // Switched on in the state directly, which leaves no journal entry, so that disabling OK at the
  // end is a real change.
  t.state.controls[Control::cmdGo] = true;
  SubmitGuess(t.state, t.services, U"12");

  // The box is emptied before the guess is judged. The four entries in the middle are those of the
  // plain number path, and the buttons change after the verdict has been told, although the guess
  // was refused.
  const std::vector<std::string> expected = {"txtGuess = ",
                                             "lblStat = That is not a valid letter",
                                             kBuzzer,
                                             "lblT = 4",
                                             Judged("12", "not a letter", "0", "That is not a valid letter"),
                                             "disable cmdGo",
                                             "enable cmdSpin"};
  EXPECT_EQ(t.desk.journal, expected);
}

// CheckGuess compares capitals, so the small w is found because SubmitGuess raises it first. W is
// the third letter of the second word and earns one spin value of 600.
TEST(SubmitGuess, LowerCaseLetterIsFound) {
  Table t(kAnswer, kHidden, M(0), 5);
  SubmitGuess(t.state, t.services, U"w");
  EXPECT_EQ(ToUtf8(t.Board()), "------ --W--");
  EXPECT_EQ(t.state.score, M(600));
}

// The index picks the vowel in the order A, E, I, O, U. The score of 250 pays for exactly one, and
// the answer holds each vowel once, so every round must end with one letter uncovered and a score
// of 0.
TEST(BuyVowel, EachButtonBuysItsCapitalVowelAndSwitchesNothing) {
  const char32_t vowels[] = U"AEIOU";
  // Stops at 5 because the literal has a sixth element, its terminating null, which is no vowel.
  for (std::int16_t index = 0; index < 5; ++index) {
    // A new table for each button: after one purchase the score is 0 and a second vowel would be
    // refused.
    Table t(U"AEIOU", U"-----", M(250), 5);
    BuyVowel(t.state, t.services, index);
    Text board = U"-----";
    // Uncovers just the position of this vowel in the expected board, so index 2 gives --I--.
    board[static_cast<std::size_t>(index)] = vowels[index];
    EXPECT_EQ(ToUtf8(t.Board()), ToUtf8(board));
    EXPECT_EQ(t.state.score, M(0));
    EXPECT_EQ(ToUtf8(t.state.guess), ToUtf8(Text(1, vowels[index])));
    // Unlike SubmitGuess, which disables OK and enables Spin after a guess, a vowel button leaves
    // the buttons alone. Four letters are still hidden, so no win can enable Next here.
    EXPECT_TRUE(t.desk.Only("enable").empty());
    EXPECT_TRUE(t.desk.Only("disable").empty());
    // The reply names the vowel, and the window knows it came from its button rather than the guess box.
    const std::string vowel = ToUtf8(Text(1, vowels[index]));
    EXPECT_EQ(t.desk.Only("told"),
              std::vector<std::string>{"told guess \"" + vowel +
                                       "\" from a vowel button judged found (score 0): There is 1 " + vowel +
                                       " in the puzzle"});
  }
}

}  // namespace
}  // namespace tarvello
