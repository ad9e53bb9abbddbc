// The window as a player and a screen reader meet it: places, captions, keys, plain text and accessible names.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/form1.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace tarvello {
namespace {

// Drives a real Form1 with simulated keys and clicks and compares what the player sees, what a
// screen reader is told and which signals come out. The fixed facts about the controls sit in
// kControls, which is checked on a fresh window and again after each resize. Tests that depend on
// the keyboard focus use the ActiveForm fixture: it activates the window, puts the focus in the
// guess box and then appends a name to a shared list for each signal it listens to, so a test can
// compare both what happened and in which order. No Game is wired in, so the tests switch buttons
// on and off themselves.
struct ControlCase {
  const char* name;
  QRect geometry;
  // Null skips the caption check, as for picWindow; an empty string is compared like any other
  // caption.
  const char* caption;
  bool enabled;
  // Null leaves the name unchecked, as for the heading labels Label1, Label2, Label3 and Label6.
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
    {"cmdNew", {352, 352, 81, 33}, "&New Game", true, "New Game"},
    {"lblStat", {80, 72, 337, 33}, "", true, "Status"},
    {"cmdGo", {264, 312, 81, 33}, "OK", false, "OK"},
    {"Label5", {24, 72, 41, 233}, "Label5", true, "Puzzle number"},
    {"cmdNext", {264, 352, 81, 33}, "Next &Puzzle", false, "Next Puzzle"},
    {"cmdSpin", {352, 312, 81, 33}, "&Spin", false, "Spin"},
    {"picWindow", {456, 8, 361, 413}, nullptr, true, "Prize wheel"},
    {"Label6", {80, 344, 153, 33}, "Buy a Vowel", true, nullptr},
    {"cmdV_0", {80, 360, 25, 25}, "&A", true, "Buy vowel A"},
    {"cmdV_1", {112, 360, 25, 25}, "&E", true, "Buy vowel E"},
    {"cmdV_2", {144, 360, 25, 25}, "&I", true, "Buy vowel I"},
    {"cmdV_3", {176, 360, 25, 25}, "&O", true, "Buy vowel O"},
    {"cmdV_4", {208, 360, 25, 25}, "&U", true, "Buy vowel U"},
};

// A widget of another class gives a null QString, which compares equal to "". That is why the
// table needs a null caption, not an empty one, to leave a control out of the check.
QString TextOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  return QString();
}

TEST(Form1, StartsWithEveryControlAtItsPlaceCaptionAndState) {
  Form1 form;
  EXPECT_EQ(form.windowTitle(), "Tarvello");
  EXPECT_EQ(form.size(), QSize(822, 428));
  EXPECT_FALSE(form.windowIcon().isNull());
  EXPECT_FALSE(form.IsEnabled(Control::tmrTimer));
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    auto* w = form.findChild<QWidget*>(c.name);
    // Fatal, because the lines below use the pointer.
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
  // A child widget has its palette's Window colour filled in behind it only while this is on, so
  // the colour comparison that follows depends on it.
  EXPECT_TRUE(board->autoFillBackground());
  EXPECT_EQ(board->palette().color(QPalette::Window), form.palette().color(QPalette::Light));
  EXPECT_TRUE(board->wordWrap());
  EXPECT_TRUE(board->font().bold());
  EXPECT_DOUBLE_EQ(board->font().pointSizeF(), 18.0);
}

TEST(Form1, TabOrderRunsFromTheGuessBoxThroughTheButtonsToTheVowels) {
  Form1 form;
  const char* const order[] = {"txtGuess", "cmdNew", "cmdGo",  "cmdNext", "cmdSpin", "picWindow",
                               "cmdV_0",   "cmdV_1", "cmdV_2", "cmdV_3",  "cmdV_4"};
  QWidget* w = form.findChild<QWidget*>(order[0]);
  ASSERT_NE(w, nullptr);
  for (std::size_t i = 1; i < std::size(order); ++i) {
    // The focus chain also holds widgets that take no focus, such as labels, and these are stepped
    // over. The policy is tested rather than the enabled state, so cmdGo, cmdNext and cmdSpin are
    // found although they start disabled.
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
  // Getting the same string back from Caption does not tell how it is drawn. Under Qt's default
  // AutoText this caption would be taken for rich text and its tags would vanish from view.
  EXPECT_EQ(category->textFormat(), Qt::PlainText);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(category);
  EXPECT_EQ(a->text(QAccessible::Name), "Category");
  EXPECT_EQ(a->text(QAccessible::Value), "<b>Food & Drink</b>") << "the caption stays readable to a screen reader";
}

// The accessibility bus ends a text at a NUL: the board "BREAK\0ICE" would reach a screen reader as "-----" and a
// category "Th\0ings" as "Th". Every character arrives, the NUL as the symbol for null, one for one.
TEST(Form1, AccessibleTextsCarryEveryCharacterANulIncluded) {
  Form1 form;
  const Text nul(1, U'\0');
  form.SetCaption(Label::lblCat, U"Th" + nul + U"ings");
  form.SetCaption(Label::lblpuzz, U"-----" + nul + U"---");
  QAccessibleInterface* category = QAccessible::queryAccessibleInterface(form.findChild<QLabel*>("lblCat"));
  EXPECT_EQ(category->text(QAccessible::Value), u"Th\u2400ings");
  EXPECT_EQ(category->text(QAccessible::Description), u"Th\u2400ings");
  EXPECT_EQ(category->textInterface()->text(0, -1), u"Th\u2400ings");

  QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form.findChild<QLabel*>("lblpuzz"));
  QAccessibleTextInterface* text = board->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 9);
  EXPECT_EQ(text->text(0, -1), u"-----\u2400---");
  EXPECT_EQ(text->text(5, 6), u"\u2400");
  const QString readOut = "blank blank blank blank blank null blank blank blank. 8 letters hidden";
  EXPECT_EQ(board->text(QAccessible::Description), readOut);
  EXPECT_EQ(board->text(QAccessible::Name), "Puzzle: " + readOut);
  EXPECT_EQ(form.Caption(Label::lblpuzz), U"-----" + nul + U"---") << "the screen and the rules keep the NUL";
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
  // One signal for each of the two keys. A count of 4 would mean that a single key press had
  // reached OK by two routes.
  EXPECT_EQ(ok.count(), 2);
}

TEST(Form1, AltSPressesSpinOnlyWhileItIsEnabled) {
  Form1 form;
  form.show();
  QApplication::setActiveWindow(&form);
  // Qt matches access keys against the active window, so without this wait the Alt+S below could
  // go unanswered for the wrong reason.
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
  // The key goes in after the text set by the program, so "AB" becomes "ABc" with one signal, and
  // the lower case letter is kept as typed.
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
  EXPECT_EQ(form.findChild<QPushButton*>("cmdV_1")->text(), "&E");
}

// The window shown and active, as a player has it, with the focus in the guess box and every signal recorded.
class ActiveForm : public testing::Test {
 protected:
  void SetUp() override {
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.FocusGuess();
    ASSERT_EQ(Focused(), "txtGuess");
    const auto record = [this](const char* name) { return [this, name] { emitted.push_back(name); }; };
    QObject::connect(&form, &Form1::newGameClicked, &form, record("New Game"));
    QObject::connect(&form, &Form1::nextPuzzleClicked, &form, record("Next Puzzle"));
    QObject::connect(&form, &Form1::spinClicked, &form, record("Spin"));
    QObject::connect(&form, &Form1::okClicked, &form, record("OK"));
    QObject::connect(&form, &Form1::guessChanged, &form, record("guess changed"));
    QObject::connect(&form, &Form1::vowelClicked, &form,
                     [this](int index) { emitted.push_back("vowel " + std::to_string(index)); });
    QObject::connect(&form, &Form1::keyRefused, &form, [this](RefusedKey key) {
      const char* const names[] = {"refused OK", "refused Spin", "refused Next Puzzle"};
      emitted.push_back(names[static_cast<int>(key)]);
    });
  }

  template <typename T = QWidget>
  T* Child(const char* name) {
    auto* w = form.findChild<T*>(name);
    // EXPECT rather than ASSERT, since ASSERT can be used only in functions that return void. A
    // missing child is reported and null is returned to the caller.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static std::string Focused() {
    QWidget* w = QApplication::focusWidget();
    return w == nullptr ? "nothing" : w->objectName().toStdString();
  }
  // A key as the desktop delivers it: to whatever holds the focus.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Looked up anew for each key, because the key before may have moved the focus. The ASSERT
    // leaves only this function; the calling test goes on.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
  }
  // These three start disabled, and a disabled widget can neither take the focus nor be reached by
  // Tab. New Game and the vowel buttons are enabled from the start.
  void EnableAll() {
    for (Control c : {Control::cmdSpin, Control::cmdGo, Control::cmdNext}) form.SetEnabled(c, true);
  }

  Form1 form;
  std::vector<std::string> emitted;
};

// No enabled access key takes these, so they must not reach the box as letters: a stray "s" makes the next
// letter a two-letter answer, judged wrong.
TEST_F(ActiveForm, AltAndCtrlCombinationsTypeNothingIntoTheGuessBox) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {Qt::Key_S, Qt::AltModifier},  // Spin's access key while Spin is disabled
      {Qt::Key_B, Qt::AltModifier},  // no access key at all
      {Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier},
      {Qt::Key_E, Qt::AltModifier | Qt::ControlModifier},
      {Qt::Key_T, Qt::ControlModifier},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    Press(c.key, c.modifiers);
    EXPECT_EQ(form.GuessText(), U"");
    EXPECT_EQ(Focused(), "txtGuess");
  }
  EXPECT_EQ(emitted, std::vector<std::string>{"refused Spin"}) << "only Spin's own access key tells it did nothing";
  Press(Qt::Key_S);
  EXPECT_EQ(form.GuessText(), U"s") << "a plain letter still types";
  // The box's own editing keys are Ctrl combinations too, and must keep working.
  QApplication::clipboard()->setText("ab");
  Press(Qt::Key_A, Qt::ControlModifier);
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.GuessText(), U"ab") << "Ctrl+A selected the box, Ctrl+V pasted over it";
}

TEST_F(ActiveForm, AltSFromTheGuessBoxPressesSpinOnceItIsEnabledAndTypesNothing) {
  Press(Qt::Key_S, Qt::AltModifier);
  form.SetEnabled(Control::cmdSpin, true);
  Press(Qt::Key_S, Qt::AltModifier);
  // The press reaches Spin from a timer, not within the key event, so the test has to run the
  // event loop until the second entry arrives.
  EXPECT_TRUE(QTest::qWaitFor([&] { return emitted.size() == 2; }, 1000));
  EXPECT_EQ(emitted, (std::vector<std::string>{"refused Spin", "Spin"}));
  EXPECT_EQ(form.GuessText(), U"");
}

// Every button has an access key that works from anywhere in the window and leaves the focus where it was: a player in
// the guess box buys a vowel and goes on typing there. Orca learns each key from the button's press action.
TEST_F(ActiveForm, EveryButtonsAccessKeyPressesItFromTheGuessBoxAndLeavesTheFocusThere) {
  EnableAll();
  const struct {
    Qt::Key key;
    const char* button;
    const char* pressed;
  } cases[] = {
      {Qt::Key_N, "cmdNew", "New Game"}, {Qt::Key_P, "cmdNext", "Next Puzzle"}, {Qt::Key_S, "cmdSpin", "Spin"},
      {Qt::Key_A, "cmdV_0", "vowel 0"},  {Qt::Key_E, "cmdV_1", "vowel 1"},      {Qt::Key_I, "cmdV_2", "vowel 2"},
      {Qt::Key_O, "cmdV_3", "vowel 3"},  {Qt::Key_U, "cmdV_4", "vowel 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    emitted.clear();
    Press(c.key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !emitted.empty(); }, 1000));
    EXPECT_EQ(emitted, std::vector<std::string>{c.pressed});
    EXPECT_EQ(Focused(), "txtGuess");
    EXPECT_EQ(form.GuessText(), U"");
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Child(c.button));
    ASSERT_NE(button->actionInterface(), nullptr);
    const QString expected = "Alt+" + QKeySequence(c.key).toString();
    EXPECT_EQ(button->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{expected});
  }
}

// Next Puzzle's key before the puzzle is solved says why it did nothing, as Spin's does.
TEST_F(ActiveForm, DisabledButtonsAccessKeysAreRefusedAndTypeNothing) {
  Press(Qt::Key_P, Qt::AltModifier);
  Press(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(emitted, (std::vector<std::string>{"refused Next Puzzle", "refused Spin"}));
  EXPECT_EQ(form.GuessText(), U"");
}

// Reads this process's resident memory from the VmRSS line of Linux's status file, in kilobytes.
// Gives 0 if the file cannot be opened or has no such line.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    // Drops the rest of the line, so that the next word read is again the key at the start of a
    // line.
    status.ignore(1 << 20, '\n');
  }
  return 0;
}

// A player may paste a page into the guess box and clear it again, over and over: what the box keeps for undoing it
// must not grow with every round (it grew by a megabyte a round).
TEST_F(ActiveForm, PastingAndClearingTheGuessBoxKeepsItsMemoryFlat) {
  // Each round pastes these 100000 characters and deletes them again, so the box is empty before
  // and after and only what it keeps behind the scenes can add up.
  QApplication::clipboard()->setText(QString(100000, u'x'));
  const auto round = [] {
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Backspace);
    QCoreApplication::processEvents();  // as the event loop runs between a player's keys
  };
  for (int i = 0; i < 20; ++i) round();  // what the first rounds allocate for good
  const long before = ResidentKiB();
  for (int i = 0; i < 100; ++i) round();
  const long grown = ResidentKiB() - before;
  EXPECT_EQ(form.GuessText(), U"");
  // The limit is 16 MiB. Growth of a megabyte a round would come to about 100 MiB over the 100
  // measured rounds, far above it, while ordinary allocator noise has room below.
  EXPECT_LT(grown, 16 * 1024) << "kilobytes more after 100 rounds";
}

// Enter presses the focused button when it is an enabled one, and OK from anywhere else while OK is enabled;
// otherwise it is refused, so that a screen reader can say why nothing happened.
TEST_F(ActiveForm, EnterPressesTheFocusedButtonOrElseOk) {
  const struct {
    const char* focus;
    bool okEnabled;
    Qt::KeyboardModifiers modifiers;  // Qt::KeypadModifier: the keypad's Enter
    std::vector<std::string> pressed;
  } cases[] = {
      {"txtGuess", true, Qt::NoModifier, {"OK"}},
      {"txtGuess", true, Qt::KeypadModifier, {"OK"}},
      {"txtGuess", false, Qt::NoModifier, {"refused OK"}},
      {"txtGuess", false, Qt::KeypadModifier, {"refused OK"}},
      {"cmdNew", true, Qt::NoModifier, {"New Game"}},
      {"cmdNew", false, Qt::KeypadModifier, {"New Game"}},
      {"cmdV_2", true, Qt::NoModifier, {"vowel 2"}},
      {"cmdV_0", true, Qt::KeypadModifier, {"vowel 0"}},
      {"cmdSpin", true, Qt::NoModifier, {"Spin"}},
      {"cmdNext", true, Qt::KeypadModifier, {"Next Puzzle"}},
      {"cmdGo", true, Qt::KeypadModifier, {"OK"}},
      {"picWindow", true, Qt::NoModifier, {"OK"}},
      {"picWindow", false, Qt::KeypadModifier, {"refused OK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + (c.okEnabled ? ", OK enabled" : ", OK disabled") +
                 (c.modifiers == Qt::KeypadModifier ? ", keypad Enter" : ", Return"));
    // Undoes the OK state left by the case before and lets cmdGo, cmdSpin and cmdNext take the
    // focus, which they could not do while disabled.
    EnableAll();
    Child(c.focus)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focused(), c.focus);
    form.SetEnabled(Control::cmdGo, c.okEnabled);
    emitted.clear();
    Press(c.modifiers == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, c.modifiers);
    // The whole list is compared, so a key that pressed the focused button and OK as well would
    // show up as two entries.
    EXPECT_EQ(emitted, c.pressed);
  }
}

// The rules disable OK after judging a guess, Spin as a spin starts and Next Puzzle as the next puzzle starts.
// The focus must not stay behind on a disabled button or drift to a vowel button, where Space buys a vowel.
TEST_F(ActiveForm, ButtonDisabledByItsOwnClickLeavesTheFocusInTheGuessBox) {
  const struct {
    const char* button;
    Control control;
    const char* pressed;
  } cases[] = {{"cmdGo", Control::cmdGo, "OK"},
               {"cmdSpin", Control::cmdSpin, "Spin"},
               {"cmdNext", Control::cmdNext, "Next Puzzle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    EnableAll();
    form.SetEnabled(Control::cmdSpin, c.control == Control::cmdSpin);  // as after a money landing
    // The three handlers play the part of the rules and all disable the same control. Only the
    // clicked button's signal is expected, so one of them runs, inside the click itself and after
    // the fixture's recorder, which was connected earlier.
    const auto ok = QObject::connect(&form, &Form1::okClicked, &form, [&] { form.SetEnabled(c.control, false); });
    const auto spin = QObject::connect(&form, &Form1::spinClicked, &form, [&] { form.SetEnabled(c.control, false); });
    const auto next =
        QObject::connect(&form, &Form1::nextPuzzleClicked, &form, [&] { form.SetEnabled(c.control, false); });
    form.SetGuessText(U"");
    emitted.clear();
    QTest::mouseClick(Child(c.button), Qt::LeftButton);
    // Handlers left connected would run in the later cases too and disable the button of a case
    // already finished.
    QObject::disconnect(ok);
    QObject::disconnect(spin);
    QObject::disconnect(next);
    EXPECT_EQ(Focused(), "txtGuess");
    Press(Qt::Key_T);
    Press(Qt::Key_Space);
    EXPECT_EQ(form.GuessText(), U"t ") << "the next keys land in the box";
    // The click gives the first entry, and T and Space give one change each. A Space that landed
    // on a vowel button would put a "vowel" entry here instead.
    EXPECT_EQ(emitted, (std::vector<std::string>{c.pressed, "guess changed", "guess changed"}))
        << "Space pressed no button";
  }
}

TEST_F(ActiveForm, TabKeyVisitsThePictureAfterSpinAndShiftTabComesBack) {
  EnableAll();
  std::vector<std::string> visited;
  // Eleven controls take the focus, so eleven Tabs starting from the guess box go once around and
  // end on it again.
  for (int i = 0; i < 11; ++i) {
    Press(Qt::Key_Tab);
    visited.push_back(Focused());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"cmdNew", "cmdGo", "cmdNext", "cmdSpin", "picWindow", "cmdV_0", "cmdV_1",
                                               "cmdV_2", "cmdV_3", "cmdV_4", "txtGuess"}));
  Child("cmdV_0")->setFocus(Qt::TabFocusReason);
  // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), "picWindow");
}

// A player who tabs through the window sees where the focus is on every control that takes it.
TEST_F(ActiveForm, EveryControlReachedByTabShowsItHoldsTheFocus) {
  EnableAll();
  const char* const chain[] = {"txtGuess", "cmdNew", "cmdGo",  "cmdNext", "cmdSpin", "picWindow",
                               "cmdV_0",   "cmdV_1", "cmdV_2", "cmdV_3",  "cmdV_4"};
  // The control and a little around it, where a mark outside the control (the picture's) shows.
  const auto look = [&](const std::string& name) {
    // Takes in 3 pixels more on each side: cmdV_0 at 80, 360 with 25 by 25 pixels is grabbed as 31
    // by 31 from 77, 357. The grab is made from the form, since one of the control alone would
    // miss a mark drawn outside it.
    return form.grab(Child(name.c_str())->geometry().adjusted(-3, -3, 3, 3)).toImage();
  };
  std::map<std::string, QImage> unfocused;
  for (const char* name : chain) {
    // The focus has to rest elsewhere for the unfocused picture: in the guess box for the other
    // controls, and on cmdNew for the guess box itself.
    Child(name == std::string("txtGuess") ? "cmdNew" : "txtGuess")->setFocus(Qt::TabFocusReason);
    unfocused[name] = look(name);
  }
  // Starts on the last control, so that the first Tab wraps round to txtGuess and the loop meets
  // the controls in the order of the chain.
  Child("cmdV_4")->setFocus(Qt::TabFocusReason);
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < std::size(chain); ++i) {
    Press(Qt::Key_Tab);
    const std::string name = Focused();
    // Without this check, an unexpected control would get an empty image from the map's
    // operator[], differ from it and count as showing its focus.
    ASSERT_EQ(unfocused.count(name), 1u) << name;
    if (look(name) != unfocused[name]) shown.push_back(name);
  }
  EXPECT_EQ(shown, std::vector<std::string>(std::begin(chain), std::end(chain)));
}

// The picture shows its focus with a ring outside its 361 x 413 pixels; the drawing itself stays as it is.
TEST_F(ActiveForm, PictureShowsItsFocusAroundTheDrawingNotOnIt) {
  EnableAll();
  auto* picture = Child("picWindow");
  const QRect inside = picture->geometry();
  const QRect around = inside.adjusted(-3, -3, 3, 3);
  // Spin comes just before the picture in the tab order, so a single Tab moves the focus there.
  // Spin itself lies outside the grabbed area, and its own focus mark does not disturb the
  // comparison.
  Child("cmdSpin")->setFocus(Qt::TabFocusReason);
  const QImage before = form.grab(around).toImage();
  Press(Qt::Key_Tab);
  ASSERT_EQ(Focused(), "picWindow");
  const QImage focused = form.grab(around).toImage();
  ASSERT_EQ(focused.size(), before.size());
  // Turns window coordinates into image coordinates: the grab begins at 453, 5, so the picture's
  // corner at 456, 8 becomes 3, 3.
  const QRect drawing = inside.translated(-around.topLeft());
  EXPECT_EQ(focused.copy(drawing), before.copy(drawing)) << "no pixel of the drawing changes";
  int ringChanged = 0;
  for (int y = 0; y < focused.height(); ++y) {
    for (int x = 0; x < focused.width(); ++x) {
      if (!drawing.contains(x, y) && focused.pixel(x, y) != before.pixel(x, y)) ++ringChanged;
    }
  }
  // The bound is 2 * (361 + 413) = 1548. A closed ring one pixel wide, directly around the
  // picture, has those pixels plus 4 corners, 1552, and just passes; a mark along some of the
  // sides only, equally thin, does not.
  EXPECT_GT(ringChanged, 2 * (inside.width() + inside.height())) << "a mark runs all around the picture";
  Press(Qt::Key_Tab);
  EXPECT_EQ(form.grab(around).toImage(), before) << "the mark goes with the focus";
}

TEST(Form1, WindowResizesWhileEveryControlKeepsItsPlaceAndSize) {
  Form1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.size(), QSize(822, 428));
  // One size larger than the start, one too small to show all controls, and the first again. At
  // 500 x 300 the picture, which reaches to x = 817, is partly cut off and must still not move or
  // shrink.
  for (const QSize size : {QSize(1100, 700), QSize(500, 300), QSize(822, 428)}) {
    form.resize(size);
    // A minimum or fixed size on the window would hold it back here, before the controls are
    // looked at.
    EXPECT_EQ(form.size(), size);
    for (const ControlCase& c : kControls) {
      auto* w = form.findChild<QWidget*>(c.name);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->geometry(), c.geometry) << c.name << " at " << size.width() << " x " << size.height();
    }
  }
}

}  // namespace
}  // namespace tarvello
