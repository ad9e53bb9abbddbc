// The window as a player and a screen reader meet it: places, captions, keys, plain text and accessible names.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/form1.h"

namespace tarvello {
namespace {

struct ControlCase {
  const char* name;
  QRect geometry;
  const char* caption;
  bool enabled;
  const char* accessibleName;
};

const ControlCase kControls[] = {
    {"lblpuzz", {80, 112, 361, 137}, "", true, "Puzzle"},
    {"txtGuess", {80, 320, 153, 19}, "", true, "Guess"},
    {"Label2", {80, 16, 121, 17}, "Category", true, nullptr},
    {"lblCat", {80, 40, 129, 33}, "", true, "Category"},
    {"Label1", {216, 16, 105, 17}, "Your Score", true, nullptr},
    {"lblscore", {216, 40, 113, 33}, "", true, "Score"},
    {"Label3", {328, 16, 81, 33}, "Turns Left", true, nullptr},
    {"lblT", {328, 40, 81, 33}, "", true, "Turns left"},
    {"cmdNew", {352, 352, 81, 33}, "New Game", true, "New Game"},
    {"lblStat", {80, 72, 337, 33}, "", true, "Status"},
    {"cmdGo", {264, 312, 81, 33}, "OK", false, "OK"},
    {"Label5", {24, 72, 41, 233}, "Label5", true, "Puzzle number"},
    {"cmdNext", {264, 352, 81, 33}, "Next Puzzle", false, "Next Puzzle"},
    {"cmdSpin", {352, 312, 81, 33}, "&Spin", false, "Spin"},
    {"picWindow", {456, 8, 361, 413}, nullptr, true, "Prize wheel"},
    {"Label6", {80, 344, 153, 33}, "Buy a Vowel", true, nullptr},
    {"cmdV_0", {80, 360, 25, 25}, "A", true, "A"},
    {"cmdV_1", {112, 360, 25, 25}, "E", true, "E"},
    {"cmdV_2", {144, 360, 25, 25}, "I", true, "I"},
    {"cmdV_3", {176, 360, 25, 25}, "O", true, "O"},
    {"cmdV_4", {208, 360, 25, 25}, "U", true, "U"},
};

QString TextOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  return QString();
}

TEST(Form1, StartsWithEveryControlAtItsPlaceCaptionAndState) {
  Form1 form;
  EXPECT_EQ(form.windowTitle(), "Tarvello");
  EXPECT_EQ(form.minimumSize(), QSize(822, 428));
  EXPECT_EQ(form.maximumSize(), QSize(822, 428)) << "the layout never follows a resize";
  EXPECT_FALSE(form.windowIcon().isNull());
  EXPECT_FALSE(form.IsEnabled(Control::tmrTimer));
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    auto* w = form.findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), c.geometry);
    if (c.caption != nullptr) {
      EXPECT_EQ(TextOf(w), c.caption);
    }
    EXPECT_EQ(w->isEnabled(), c.enabled);
    if (c.accessibleName != nullptr) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->text(QAccessible::Name), c.accessibleName);
    }
  }
  auto* instructions = form.findChild<QLabel*>("Label4");
  ASSERT_NE(instructions, nullptr);
  EXPECT_EQ(instructions->geometry(), QRect(80, 256, 361, 65));
  EXPECT_EQ(instructions->text(),
            QString("You can either spin the wheel to enter letters, solve the puzzle, or buy a vowel. Enjoy! "
                    "Please check for updates@ ") +
                kUpdateAddress);
}

TEST(Form1, BoardIsCentredFramedOnTheHighlightColour) {
  Form1 form;
  auto* board = form.findChild<QLabel*>("lblpuzz");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->alignment(), Qt::AlignCenter);
  EXPECT_NE(board->frameShape(), QFrame::NoFrame);
  EXPECT_TRUE(board->autoFillBackground());
  EXPECT_EQ(board->palette().color(QPalette::Window), form.palette().color(QPalette::Light));
  EXPECT_TRUE(board->wordWrap());
  EXPECT_TRUE(board->font().bold());
  EXPECT_DOUBLE_EQ(board->font().pointSizeF(), 18.0);
}

TEST(Form1, TabOrderRunsFromTheGuessBoxThroughTheButtonsToTheVowels) {
  Form1 form;
  const char* const order[] = {"txtGuess", "cmdNew", "cmdGo", "cmdNext", "cmdSpin",
                               "cmdV_0",   "cmdV_1", "cmdV_2", "cmdV_3", "cmdV_4"};
  QWidget* w = form.findChild<QWidget*>(order[0]);
  ASSERT_NE(w, nullptr);
  for (std::size_t i = 1; i < std::size(order); ++i) {
    do {
      w = w->nextInFocusChain();
    } while (w->focusPolicy() == Qt::NoFocus);
    EXPECT_EQ(w->objectName(), order[i]);
  }
}

TEST(Form1, LabelsShowMarkupAndAmpersandsAsTyped) {
  Form1 form;
  const Text raw = U"<b>Food & Drink</b>";
  for (Label label : {Label::lblpuzz, Label::lblCat, Label::lblscore, Label::lblT, Label::lblStat, Label::Label5}) {
    form.SetCaption(label, raw);
    EXPECT_EQ(form.Caption(label), raw);
  }
  auto* category = form.findChild<QLabel*>("lblCat");
  EXPECT_EQ(category->textFormat(), Qt::PlainText);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(category);
  EXPECT_EQ(a->text(QAccessible::Name), "Category");
  EXPECT_EQ(a->text(QAccessible::Value), "<b>Food & Drink</b>") << "the caption stays readable to a screen reader";
}

TEST(Form1, EnterPressesOkOnlyWhileItIsEnabledAndOnce) {
  Form1 form;
  form.show();
  QSignalSpy ok(&form, &Form1::okClicked);
  auto* guess = form.findChild<QLineEdit*>("txtGuess");
  QTest::keyClick(guess, Qt::Key_Return);
  EXPECT_EQ(ok.count(), 0);
  form.SetEnabled(Control::cmdGo, true);
  QTest::keyClick(guess, Qt::Key_Return);
  QTest::keyClick(guess, Qt::Key_Enter);
  EXPECT_EQ(ok.count(), 2);
}

TEST(Form1, AltSPressesSpinOnlyWhileItIsEnabled) {
  Form1 form;
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QSignalSpy spin(&form, &Form1::spinClicked);
  auto* button = form.findChild<QPushButton*>("cmdSpin");
  // A mnemonic press shows the button down at once and reaches clicked() from a short animation timer.
  QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
  EXPECT_FALSE(button->isDown());
  form.SetEnabled(Control::cmdSpin, true);
  QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(button->isDown());
  EXPECT_TRUE(QTest::qWaitFor([&] { return spin.count() == 1; }, 1000));
}

TEST(Form1, ProgramSetGuessTextRaisesNoChangeButTypingDoes) {
  Form1 form;
  QSignalSpy changed(&form, &Form1::guessChanged);
  form.SetGuessText(U"AB");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(form.GuessText(), U"AB");
  QTest::keyClicks(form.findChild<QLineEdit*>("txtGuess"), "c");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(form.GuessText(), U"ABc");
}

TEST(Form1, VowelButtonsReportTheirIndex) {
  Form1 form;
  QSignalSpy vowel(&form, &Form1::vowelClicked);
  for (int i = 4; i >= 0; --i) form.findChild<QPushButton*>(QString("cmdV_%1").arg(i))->click();
  ASSERT_EQ(vowel.count(), 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(vowel.at(k).at(0).toInt(), 4 - k);
  EXPECT_EQ(form.VowelCaption(1), U"E");
}

}  // namespace
}  // namespace tarvello
