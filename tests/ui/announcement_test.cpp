// What a screen reader is told as a game is played through the real window and rules: each announcement, the guess
// box's overview and the status bar.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game_fakes.h"
#include "platform/qt/desktop_formats.h"
#include "platform/qt/qt_text.h"
#include "ui/form1.h"
#include "ui/game_wiring.h"
#include "ui/handler_gate/handler_gate.h"
#include "ui/spoken_events.h"

namespace tarvello {
namespace {

// How the window says an amount; the captions take theirs from the game's stand-in locale.
std::string Said(Money amount) {
  // Built with its defaults, unlike the locale in the SpokenAmount test at the end, which is fixed
  // to US English so that it can be compared with literal strings.
  QtDesktopLocale locale;
  return SpokenAmount(amount, locale).toStdString();
}

constexpr char kWelcome[] = "Welcome to Tarvello. Spin the wheel to begin!";
// HELLO WORLD with nothing revealed: five blanks, a comma where the word ends, five more, so 5 + 5
// = 10 letters hidden.
constexpr char kHiddenBoard[] =
    "Puzzle: blank blank blank blank blank, blank blank blank blank blank. 10 letters hidden.";

// Announcements pile up in `heard` through the signal connected in the constructor, and Take()
// empties it, so an expectation covers just what was said since the previous Take(). A test that
// leaves setup announcements in `heard` would see them in its next comparison.
class Announcements : public testing::Test {
 protected:
  Announcements() {
    GameState& state = game.State();
    fakes::FillLibrary(state, U"SOMETHING ELSE", U"Thing");
    // Entry 1 replaces what FillLibrary put there and is the puzzle a first New Game shows; the
    // later ones stay SOMETHING ELSE, which the solving test moves on to.
    state.puzzles[1] = U"HELLO WORLD";
    state.categories[1] = U"Phrase";
    WireGame(form, game, gate);
    // Connected before the window is shown, so anything said while showing is collected too. The
    // new-game test relies on there being nothing: it expects a single announcement without a
    // Take() first.
    QObject::connect(&form.accessibility(), &WindowAccessibility::Announced, &form,
                     [this](const QString& text) { heard.push_back(text.toStdString()); });
    form.show();
    // Keyboard focus takes effect only in the active window, and the focus steps in these tests
    // depend on it.
    QApplication::setActiveWindow(&form);
  }

  template <typename T = QWidget>
  T* Child(const char* name) {
    auto* w = form.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
  QLineEdit* Box() { return Child<QLineEdit>("txtGuess"); }
  void Type(const char* text, bool enter = true) {
    // QLineEdit selects its whole text on Tab focus but not on mouse focus, so the keys that
    // follow add to the text instead of replacing it.
    Box()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(Box(), text);
    if (enter) QTest::keyClick(Box(), Qt::Key_Return);
  }
  // A spin that lands on its next tick on the first segment of the kind.
  void LandOn(SegmentKind kind) {
    Click("cmdSpin");
    Wheel& wheel = game.State().wheel;
    // Segments count from 1, and the search has no upper bound: the wheel must hold a segment of
    // the kind asked for.
    int segment = 1;
    while (wheel.segments[segment].kind != kind) ++segment;
    // Turns the whole wheel by one offset, so the spacing stays and the chosen segment ends at
    // 82.5. One at 300 gives -217.5, and 300 - 217.5 + 360 = 442.5, which wraps to 82.5. The added
    // 360 matters because fmod keeps the sign of a negative argument.
    const float offset = 82.5f - wheel.segments[segment].angle;
    for (int i = 1; i <= kSegmentCount; ++i) {
      wheel.segments[i].angle = static_cast<float>(std::fmod(wheel.segments[i].angle + offset + 360.0, 360.0));
    }
    // Set after the click that starts the spin, and followed by a tick emitted by hand, so the
    // landing needs no real time.
    wheel.spinSpeed = 1;
    wheel.spinCountdown = 0;
    emit form.timerTicked();
  }
  QString Described(const char* name) {
    // Asks Qt's accessibility interface, the route a screen reader takes, rather than reading a
    // property of the widget.
    return QAccessible::queryAccessibleInterface(Child(name))->text(QAccessible::Description);
  }
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  // Members are built in this order: the journal before the fakes that take it, and the game after
  // the five services it is given.
  fakes::Journal journal;
  fakes::RecordingCues cues{journal};
  fakes::FixedRandom random{journal};
  fakes::FakeLocale locale;
  SystemFiles files;
  Form1 form;
  Game game{GameServices{form, cues, random, locale, files}};
  HandlerGate gate;
  // Every announcement the window made, in order.
  std::vector<std::string> heard;
};

TEST_F(Announcements, NewGameIsSaidOnceInFullWithAWholeScoreWithoutItsCents) {
  Click("cmdNew");
  EXPECT_EQ(Take(), std::vector<std::string>{std::string(kWelcome) + " Category: Phrase. Turns left: 5. Score: " +
                                             Said(Money{}) + ". " + kHiddenBoard});
}

TEST_F(Announcements, RefusedKeysSayWhyAndNameWhatTheBoxHolds) {
  Type("");
  Type("q");
  EXPECT_EQ(Take(), (std::vector<std::string>{"Start a new game first.", "Start a new game first. The box holds q."}));
  Click("cmdNew");
  Take();
  // Return alone now names no held text, so the new game has emptied the box of the earlier q.
  Type("");
  Type("q");
  EXPECT_EQ(Take(), (std::vector<std::string>{"Spin first.", "Spin first. The box holds q."}));
}

TEST_F(Announcements, TheLandingIsSaidOnceAndStaysInTheOverviewAndTheStatusBarUntilTheNextSpin) {
  Click("cmdNew");
  Take();
  LandOn(SegmentKind::Prize);
  // Read after the landing, which gives spinValue its value; before that there may be none to
  // dereference.
  const std::string prize = ToUtf8(locale.CurrencyWithoutDecimals(*game.State().spinValue));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Spinning.", "Landed on " + prize + "."}));
  EXPECT_EQ(Described("lblStat").toStdString(), std::string(kWelcome) + " Landed on " + prize + ".");

  // The box arrives undescribed, so that coming back to it repeats nothing; the first key there describes it.
  EXPECT_EQ(Described("txtGuess"), QString());
  // Home and End move the cursor without changing the text, so they bring the description up
  // without making a guess.
  QTest::keyClick(Box(), Qt::Key_Home);
  const std::string overview = std::string(kWelcome) + " Landed on " + prize +
                               ". Category: Phrase. Turns left: 5. Score: " + Said(Money{}) + ". " + kHiddenBoard;
  EXPECT_EQ(Described("txtGuess").toStdString(), overview);
  Child("cmdNew")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Described("txtGuess"), QString());
  Box()->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Described("txtGuess"), QString()) << "a focus return reads no overview";
  QTest::keyClick(Box(), Qt::Key_End);
  EXPECT_EQ(Described("txtGuess").toStdString(), overview);

  // The reply about the three L's takes the place of the welcome and the landing in the status
  // bar, as the next spin's description shows.
  Type("l");
  Take();
  Click("cmdSpin");
  EXPECT_EQ(Described("lblStat").toStdString(), "There are 3 L's in the puzzle. The wheel is turning.");
  EXPECT_EQ(Take(), std::vector<std::string>{"Spinning."});
}

TEST_F(Announcements, BankruptIsSaidOnceAsTheLandingWithTheTurnAndTheScoreItTook) {
  Click("cmdNew");
  // Landing on a prize and guessing L first gives the bankruptcy a score to take; the turns then
  // go from 5 to 4.
  LandOn(SegmentKind::Prize);
  Type("l");
  Take();
  LandOn(SegmentKind::Bankrupt);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Spinning.",
                                              "Landed on BANKRUPT. Turns left: 4. Score: " + Said(Money{}) + "."}));
  EXPECT_EQ(Described("lblStat"), "Landed on BANKRUPT.") << "the status line's BANKRUPT is the landing";
}

TEST_F(Announcements, ARefusedVowelOnTheLastTurnSaysTheRefusalThenTheLoss) {
  Click("cmdNew");
  // With a score of zero the vowel is refused, and the refusal still costs the one turn left, so
  // both messages arrive in a single announcement.
  game.State().turnsLeft = 1;
  Take();
  Click("cmdV_0");
  EXPECT_EQ(Take(), std::vector<std::string>{
                        "Cannot buy any vowels. Turns left: 0. Sorry, you have lost the puzzle is displayed below. "
                        "Click New Game to play again. Puzzle: H E L L O, W O R L D. No letters hidden."});
}

TEST_F(Announcements, ATypedGuessIsNamedWhereTheReplyLeavesItOutButAVowelButtonsGuessIsNot) {
  Click("cmdNew");
  // Enough for two vowels at 250 each: 1000 to 750 for the E, then 500 for the repeated E, which
  // is charged and also costs a turn.
  game.State().score = Money::Whole(1000);
  Take();
  // A guess of several letters is accepted before any spin, where a single letter is answered with
  // "Spin first."
  Type("not it");
  EXPECT_EQ(Take(),
            std::vector<std::string>{"Sorry, that is incorrect please try again. You guessed NOT IT. Turns left: 4."});
  LandOn(SegmentKind::Prize);
  Take();
  Type("");  // OK is open after the landing: the empty box is a guess at the whole answer
  Click("cmdV_1");
  Click("cmdV_1");
  EXPECT_EQ(Take(),
            (std::vector<std::string>{
                "Sorry, that is incorrect please try again. Your guess was empty. Turns left: 3.",
                "There is 1 E in the puzzle. Score: " + Said(Money::Whole(750)) +
                    ". Puzzle: blank E blank blank blank, blank blank blank blank blank. 9 letters hidden.",
                "That letter is already in the puzzle. Turns left: 2. Score: " + Said(Money::Whole(500)) + "."}));
}

TEST_F(Announcements, SolvingSaysTheCongratulationsOnceAndTheNextPuzzleNothingOfTheLast) {
  Click("cmdNew");
  Take();
  Type("hello world");
  EXPECT_EQ(Take(), std::vector<std::string>{"Congratulations, you have guessed the word. Click Next Puzzle to "
                                             "continue. Puzzle: H E L L O, W O R L D. No letters hidden."});
  // Set before the click, which draws the next puzzle: SOMETHING ELSE, with 9 + 4 = 13 letters
  // hidden.
  random.draws = {0.5f};
  Click("cmdNext");
  EXPECT_EQ(Take(), std::vector<std::string>{std::string(kWelcome) +
                                             " Category: Thing. Turns left: 5. Score: " + Said(Money{}) +
                                             ". Puzzle: blank blank blank blank blank blank blank blank blank, blank "
                                             "blank blank blank. 13 letters hidden."});
}

TEST(SpokenAmount, LeavesOutZeroCentsOnly) {
  QtDesktopLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
  const std::pair<Money, QString> cases[] = {
      {Money{}, "$0"},
      {Money::Whole(3950), "$3,950"},
      {Money{39505000}, "$3,950.50"},
      {Money{12345678}, "$1,234.57"},
  };
  // Amounts count ten-thousandths: 39505000 is 3950.50 and keeps its cents, while 12345678 is
  // 1234.5678 and rounds to 1,234.57.
  for (const auto& [amount, said] : cases) EXPECT_EQ(SpokenAmount(amount, locale), said) << amount.tenThousandths;
}

}  // namespace
}  // namespace tarvello
