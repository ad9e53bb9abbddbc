// A whole puzzle played through the real window and the real rules, with recorded cues and a fixed draw.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "game/game.h"
#include "game/letters.h"
#include "game_fakes.h"
#include "platform/qt/picture_box.h"
#include "ui/form1.h"
#include "ui/game_wiring.h"
#include "ui/handler_gate/handler_gate.h"

namespace tarvello {
namespace {

class EndToEnd : public testing::Test {
 protected:
  EndToEnd() {
    GameState& state = game.State();
    fakes::FillLibrary(state, U"SOMETHING ELSE", U"Thing");
    state.puzzles[1] = U"HELLO WORLD";
    state.categories[1] = U"Phrase";
    WireGame(form, game, gate);
    form.show();
  }

  void Click(const char* name) {
    auto* button = form.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void Type(const char* text) {
    auto* box = form.findChild<QLineEdit*>("txtGuess");
    box->setFocus(Qt::MouseFocusReason);  // keys reach the box only while it holds the focus
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Drives the timer's ticks by hand until the wheel lands; returns how many it took.
  int TicksToLanding() {
    int ticks = 0;
    while (form.IsEnabled(Control::tmrTimer) && ticks < 1000) {
      emit form.timerTicked();
      ++ticks;
    }
    return ticks;
  }
  std::vector<std::string> Cues() const {
    std::vector<std::string> names;
    for (const auto& [name, mode] : cues.played) names.push_back(name);
    return names;
  }

  fakes::Journal journal;
  fakes::RecordingCues cues{journal};
  fakes::FixedRandom random{journal};
  fakes::FakeLocale locale;
  SystemFiles files;
  Form1 form;
  Game game{GameServices{form, cues, random, locale, files}};
  HandlerGate gate;
};

TEST_F(EndToEnd, NewGameSpinLetterVowelSolutionAndNextPuzzleKeepingTheScore) {
  random.draws = {0.0f, 0.0f};  // puzzle 1; the slowest spin, one exact turn back to the starting position
  Click("cmdNew");
  EXPECT_EQ(form.Caption(Label::lblpuzz), U"----- -----");
  EXPECT_EQ(form.Caption(Label::lblCat), U"Phrase");
  EXPECT_EQ(form.Caption(Label::lblT), U"5");
  EXPECT_EQ(form.Caption(Label::Label5), U"1");
  EXPECT_EQ(form.Caption(Label::lblscore), U"$0.00");
  EXPECT_TRUE(form.IsEnabled(Control::cmdSpin));
  const QImage wheel = static_cast<PictureBox&>(form.picWindow()).image().copy();
  EXPECT_NE(wheel.pixel(wheel.width() / 2, wheel.height() / 4), qRgb(255, 255, 255)) << "the wheel is drawn";

  Click("cmdSpin");
  EXPECT_TRUE(form.IsEnabled(Control::tmrTimer));
  EXPECT_TRUE(form.IsEnabled(Control::cmdGo));
  EXPECT_EQ(TicksToLanding(), 81);
  const std::optional<Money> value = game.State().spinValue;
  ASSERT_TRUE(value.has_value()) << "the starting position has a money segment under the pointer";
  const Money each = *value;

  cues.played.clear();
  Type("l");
  EXPECT_EQ(form.Caption(Label::lblpuzz), U"--LL- ---L-");
  EXPECT_EQ(Cues(), (std::vector<std::string>{"ding.wav", "ding.wav", "ding.wav"}));
  EXPECT_EQ(game.State().score, each + each + each);
  EXPECT_FALSE(form.IsEnabled(Control::cmdGo));
  EXPECT_TRUE(form.IsEnabled(Control::cmdSpin));

  Click("cmdV_3");
  EXPECT_EQ(form.Caption(Label::lblpuzz), U"--LLO -O-L-");
  EXPECT_EQ(game.State().score, each + each + each - kVowelPrice);

  cues.played.clear();
  Type("hello world");
  EXPECT_EQ(form.Caption(Label::lblpuzz), U"HELLO WORLD");
  EXPECT_EQ(Cues().back(), "crowd.wav");
  EXPECT_TRUE(form.IsEnabled(Control::cmdNext));
  const Text scoreShown = form.Caption(Label::lblscore);

  random.draws = {0.5f};
  Click("cmdNext");
  EXPECT_EQ(form.Caption(Label::lblpuzz), U"--------- ----");
  EXPECT_EQ(form.Caption(Label::lblscore), scoreShown);
  EXPECT_EQ(game.State().score, each + each + each - kVowelPrice);
  EXPECT_FALSE(form.IsEnabled(Control::cmdNext));
}

// OK clicked with the mouse takes the focus and then disables itself; the player's next keys belong in the box,
// not on the "A" button, where Space would buy a vowel.
TEST_F(EndToEnd, AfterOkIsClickedTheNextKeysGoToTheGuessBox) {
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  random.draws = {0.0f, 0.0f};
  Click("cmdNew");
  Click("cmdSpin");
  TicksToLanding();
  ASSERT_TRUE(game.State().spinValue.has_value());
  Type("l");
  random.draws = {0.0f};
  Click("cmdSpin");
  TicksToLanding();
  auto* box = form.findChild<QLineEdit*>("txtGuess");
  box->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(box, "h");
  const Money scoreBefore = game.State().score;
  Click("cmdGo");
  ASSERT_EQ(form.Caption(Label::lblpuzz), U"H-LL- ---L-");
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtGuess");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_D);
  EXPECT_EQ(form.GuessText(), U" d");
  EXPECT_EQ(form.Caption(Label::lblpuzz), U"H-LL- ---L-") << "no vowel was bought";
  ASSERT_TRUE(game.State().spinValue.has_value());
  EXPECT_EQ(game.State().score, scoreBefore + *game.State().spinValue);
}

TEST_F(EndToEnd, ClickDuringAHandlerWaitsForItInsteadOfRunningInside) {
  // A click that arrives while a handler is still running (as one can during a cue's wait) runs after it.
  random.draws = {0.0f};
  std::vector<std::string> order;
  gate.Run([&] {
    order.push_back("first begins");
    Click("cmdNew");
    order.push_back("first ends");
  });
  EXPECT_EQ(order, (std::vector<std::string>{"first begins", "first ends"}));
  EXPECT_EQ(form.Caption(Label::lblpuzz), U"----- -----") << "the deferred New Game ran once the first had ended";
}

TEST_F(EndToEnd, ClickThatWaitedIsDroppedWhenTheHandlerBeforeItDisabledTheButton) {
  random.draws = {0.0f};
  Click("cmdNew");
  QTest::keyClicks(form.findChild<QLineEdit*>("txtGuess"), "zz");
  ASSERT_TRUE(form.IsEnabled(Control::cmdGo));
  // OK is pressed again while the first OK is still being judged; the first one disables the button.
  gate.Run([&] {
    Click("cmdGo");
    game.SubmitGuess(form.GuessText());
  });
  EXPECT_FALSE(form.IsEnabled(Control::cmdGo));
  EXPECT_EQ(form.Caption(Label::lblT), U"4") << "only the first OK was judged; the waiting one found OK disabled";
}

}  // namespace
}  // namespace tarvello
