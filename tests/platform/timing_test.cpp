// The tick timer's pace, the cue wait that holds ticks and clicks back but keeps painting, and the handler gate.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "event_loop_helpers.h"
#include "platform/qt/event_loop_cue_wait.h"
#include "platform/qt/tick_timer.h"
#include "ui/handler_gate/handler_gate.h"

namespace tarvello {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;
using tests::ServeEventsFor;
using tests::ServeEventsUntil;
using Journal = std::vector<std::string>;

// Which step of the desktop timer grid a moment falls in.
long long StepOf(steady_clock::time_point t) { return t.time_since_epoch() / kDesktopTimerGranularity; }

// How long after the last grid point a moment falls.
std::chrono::nanoseconds PastGridPoint(steady_clock::time_point t) {
  // For a moment after the clock's epoch the remainder runs from zero to just under one step, so a
  // tick that comes slightly before a grid point reads as almost a whole step late, not as
  // slightly early.
  return t.time_since_epoch() % kDesktopTimerGranularity;
}

// Every tick from `from` on falls in a grid step of its own: nothing delivered twice, no backlog.
void ExpectOneTickPerStep(const std::vector<steady_clock::time_point>& ticks, std::size_t from = 1) {
  // Starting no lower than 1 keeps ticks[i - 1] in range even for a `from` of 0. With fewer than
  // two ticks nothing is compared, so callers first make sure enough have arrived.
  for (std::size_t i = std::max<std::size_t>(from, 1); i < ticks.size(); ++i)
    EXPECT_GT(StepOf(ticks[i]), StepOf(ticks[i - 1])) << "tick " << i;
}

class TickTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QObject::connect(&timer, &TickTimer::Tick, [this] {
      // Stamped before onTick runs, so a slow onTick doesn't shift its own tick's time, and
      // ticks.size() inside onTick already counts the current tick: 3 means the third.
      ticks.push_back(steady_clock::now());
      if (onTick) onTick();
    });
  }
  // The count is of all ticks since the test began, not of new ones, which is why tests that go on
  // after a pause ask for before + 3.
  bool TicksReach(std::size_t count) {
    return ServeEventsUntil([&] { return ticks.size() >= count; }, 3s);
  }

  // Asks for far less than a grid step, so the one tick per step the tests expect comes from the
  // grid and not from this interval.
  TickTimer timer{1ms};
  std::vector<steady_clock::time_point> ticks;
  std::function<void()> onTick;
};

TEST(DesktopTimerGrid, RoundsUpToTheNextSixtyFourthOfASecond) {
  using Tp = steady_clock::time_point;
  const auto g = kDesktopTimerGranularity;
  EXPECT_EQ(GridPointAtOrAfter(Tp(10 * g)), Tp(10 * g));
  EXPECT_EQ(GridPointAtOrAfter(Tp(10 * g + 1ns)), Tp(11 * g));
  EXPECT_EQ(GridPointAtOrAfter(Tp(11 * g - 1ns)), Tp(11 * g));
  // A step is 15.625 ms, a whole 15,625,000 ns, so this holds exactly with no rounding.
  EXPECT_EQ(g * 64, 1s);
}

TEST_F(TickTimerTest, TicksOncePerGridStepJustAfterEachGridPoint) {
  const auto enabledAt = steady_clock::now();
  timer.SetEnabled(true);
  ASSERT_TRUE(TicksReach(16));
  timer.SetEnabled(false);

  // The first tick has to wait for a grid point: one delivered at once, in the step the timer was
  // enabled in, fails here.
  EXPECT_GT(StepOf(ticks.front()), StepOf(enabledAt));
  ExpectOneTickPerStep(ticks);

  std::vector<std::chrono::nanoseconds> lateness;
  for (auto t : ticks) lateness.push_back(PastGridPoint(t));
  // The median is judged, not the worst case, so a busy machine may delay some ticks: of 16, the
  // element at index 8 must be under 4 ms, which leaves room for seven late ones. Only this copy
  // is reordered; ticks stays in time order.
  std::nth_element(lateness.begin(), lateness.begin() + lateness.size() / 2, lateness.end());
  EXPECT_LT(lateness[lateness.size() / 2], 4ms) << "ticks drift off the grid";
}

TEST_F(TickTimerTest, ASlowFrameLosesTheTicksItCoveredInsteadOfCatchingUp) {
  steady_clock::time_point frameEnd;
  onTick = [&] {
    if (ticks.size() != 3) return;
    const auto until = steady_clock::now() + 100ms;  // a frame far slower than a step
    // Spins without serving events, so no tick can be delivered until the frame is over.
    while (steady_clock::now() < until) {
    }
    frameEnd = steady_clock::now();
  };
  timer.SetEnabled(true);
  ASSERT_TRUE(TicksReach(8));

  EXPECT_GT(StepOf(ticks[3]), StepOf(frameEnd));
  // 100 ms spans 6.4 steps, so a frame begun in step 50 ends in step 56 or 57, and the next tick
  // is at least 6 steps on.
  EXPECT_GE(StepOf(ticks[3]) - StepOf(ticks[2]), 6);
  ExpectOneTickPerStep(ticks);
}

TEST_F(TickTimerTest, PauseHoldsTicksBackWhileStayingEnabled) {
  timer.SetEnabled(true);
  ASSERT_TRUE(TicksReach(1));

  timer.Pause();
  timer.Pause();
  timer.Resume();  // pauses nest: still held by the outer one
  // No events are served between the last TicksReach and here, so the count can't move before the
  // hold is measured.
  const std::size_t before = ticks.size();
  ServeEventsFor(100ms);
  EXPECT_EQ(ticks.size(), before);
  EXPECT_TRUE(timer.IsEnabled());

  const auto resumedAt = steady_clock::now();
  timer.Resume();
  ASSERT_TRUE(TicksReach(before + 3));
  EXPECT_GT(StepOf(ticks[before]), StepOf(resumedAt)) << "a held-back tick was made up";
  // Starts one later because the first tick after the pause was just checked against resumedAt.
  ExpectOneTickPerStep(ticks, before + 1);
}

TEST_F(TickTimerTest, StopsWhenItsOwnTickDisablesItAndStartsAgainWhenEnabled) {
  onTick = [&] {
    // Disables the timer from inside its own signal. Testing for exactly 2 lets the later ticks
    // through once it is enabled again.
    if (ticks.size() == 2) timer.SetEnabled(false);
  };
  timer.SetEnabled(true);
  ASSERT_TRUE(TicksReach(2));
  // A little over five steps, time enough for a tick that was still pending to show itself.
  ServeEventsFor(80ms);
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_FALSE(timer.IsEnabled());

  timer.SetEnabled(true);
  EXPECT_TRUE(TicksReach(4));
}

TEST_F(TickTimerTest, CueWaitHoldsTheTicksBackAndDropsThoseThatFellDue) {
  EventLoopCueWait wait(timer);
  timer.SetEnabled(true);
  ASSERT_TRUE(TicksReach(2));

  const std::size_t before = ticks.size();
  bool enabledThroughout = true;
  const auto until = steady_clock::now() + 150ms;
  wait.WaitUntil([&] {
    // Once false it stays false, so a timer switched off only briefly during the wait is still
    // caught.
    enabledThroughout = enabledThroughout && timer.IsEnabled();
    return steady_clock::now() >= until;
  });
  const auto waitEnd = steady_clock::now();

  EXPECT_EQ(ticks.size(), before) << "a tick ran during the cue";
  EXPECT_TRUE(enabledThroughout);
  ASSERT_TRUE(TicksReach(before + 3));
  EXPECT_GT(StepOf(ticks[before]), StepOf(waitEnd));
  ExpectOneTickPerStep(ticks, before + 1);
}

TEST(EventLoopCueWait, ClickFiredDuringACueRunsAfterTheHandlerThatPlaysIt) {
  HandlerGate gate;
  TickTimer timer(1ms);
  EventLoopCueWait wait(timer);
  QPushButton button("&Spin");
  Journal journal;
  bool waiting = false, clickCameDuringWait = false;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    // Noted outside the gate, at the moment clicked() fires; only the journal entry goes through
    // the gate and may be put off.
    clickCameDuringWait = waiting;
    gate.Run([&] { journal.push_back("click"); });
  });

  gate.Run([&] {
    journal.push_back("handler starts");
    button.animateClick();  // as Alt+S does: clicked() comes from a short timer
    waiting = true;
    const auto until = steady_clock::now() + 400ms;
    wait.WaitUntil([&] { return steady_clock::now() >= until; });
    waiting = false;
    journal.push_back("handler ends");
  });

  EXPECT_TRUE(clickCameDuringWait) << "the click missed the wait, so this shows nothing";
  // No events are served after the outer Run, so the click must already have run by the time that
  // call returned.
  EXPECT_EQ(journal, (Journal{"handler starts", "handler ends", "click"}));
}

TEST(EventLoopCueWait, ACloseRequestDuringACueIsAnsweredAtOnceAndKeysWaitForTheHandler) {
  HandlerGate gate;
  TickTimer timer(1ms);
  Journal journal;
  std::optional<steady_clock::duration> closeAfter;
  const auto started = steady_clock::now();
  EventLoopCueWait wait(timer, [&] { closeAfter = steady_clock::now() - started; });
  QLineEdit box;
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QObject::connect(&box, &QLineEdit::textChanged, [&](const QString& text) {
    // The text is captured by value because the gate may run this after textChanged has returned
    // and its reference is gone.
    gate.Run([&journal, text] { journal.push_back("typed " + text.toStdString()); });
  });

  gate.Run([&] {
    journal.push_back("handler starts");
    // Fires inside the wait below, which is what serves events while the handler is still running.
    QTimer::singleShot(20ms, [&] {
      QTest::keyClick(box.windowHandle(), 'a');
      QTest::keyClick(box.windowHandle(), 'b');
      box.windowHandle()->close();
    });
    wait.WaitUntil([&] { return steady_clock::now() - started >= 400ms; });
    // An empty box here shows that the keys themselves were held back, not just the handler for
    // the changed text.
    journal.push_back("handler ends, box holds \"" + box.text().toStdString() + "\"");
  });
  ASSERT_TRUE(ServeEventsUntil([&] { return box.text() == "ab"; }, 3s)) << "the keys were lost";

  ASSERT_TRUE(closeAfter.has_value());
  // The close is asked for about 20 ms into a wait that lasts until 400 ms, so an answer under 300
  // ms came during it.
  EXPECT_LT(*closeAfter, 300ms) << "the close request waited for the cue";
  EXPECT_TRUE(box.isVisible()) << "the wait's owner decides what a close request does";
  EXPECT_EQ(journal, (Journal{"handler starts", "handler ends, box holds \"\"", "typed a", "typed ab"}));
}

class PaintRecordingLabel : public QLabel {
 public:
  Journal painted;

 protected:
  // Notes the text at each paint, so the list tells what reached the screen and not merely what
  // was set.
  void paintEvent(QPaintEvent* event) override {
    painted.push_back(text().toStdString());
    QLabel::paintEvent(event);
  }
};

TEST(EventLoopCueWait, KeepsRepaintingSoALetterShowsDuringTheNextCue) {
  TickTimer timer(1ms);
  EventLoopCueWait wait(timer);
  PaintRecordingLabel board;
  board.setText("---");
  board.resize(200, 40);
  board.show();
  // The first paint has to be over before the text changes, or "A--" could appear merely as part
  // of showing the window.
  ASSERT_TRUE(ServeEventsUntil([&] { return !board.painted.empty(); }, 3s));

  // Only schedules a repaint. No events are served before the wait, so a paint of "A--" must come
  // from inside it.
  board.setText("A--");
  bool shownDuringWait = false;
  const auto until = steady_clock::now() + 200ms;
  wait.WaitUntil([&] {
    const auto& p = board.painted;
    shownDuringWait = std::find(p.begin(), p.end(), "A--") != p.end();
    return steady_clock::now() >= until;
  });
  EXPECT_TRUE(shownDuringWait);
}

TEST(HandlerGate, RunsHandlersStartedInsideAnotherAfterItInOrder) {
  HandlerGate gate;
  Journal journal;
  gate.Run([&] {
    journal.push_back("A starts");
    gate.Run([&] {
      journal.push_back("B");
      // Queued behind C, which A had already added by the time B runs, so D comes last although B
      // started it.
      gate.Run([&] { journal.push_back("D"); });
    });
    gate.Run([&] { journal.push_back("C"); });
    journal.push_back("A ends");
  });
  EXPECT_EQ(journal, (Journal{"A starts", "A ends", "B", "C", "D"}));
  // The outer Run returns only after the whole queue is done, leaving the gate free for E to run
  // at once.
  EXPECT_FALSE(gate.IsRunning());

  gate.Run([&] { journal.push_back("E"); });
  EXPECT_EQ(journal.back(), "E");
}

TEST(HandlerGate, DropsTicksThatFallInsideAHandlerButDefersClicksInsideATick) {
  HandlerGate gate;
  Journal journal;
  gate.Run([&] {
    // Dropped outright, not queued: its entry is missing from the journal checked at the end.
    gate.RunTick([&] { journal.push_back("tick inside a handler"); });
    journal.push_back("handler");
  });
  gate.RunTick([&] {
    journal.push_back("tick starts");
    // A running tick holds the gate just as a handler does, so the click waits until the tick
    // ends.
    gate.Run([&] { journal.push_back("click"); });
    journal.push_back("tick ends");
  });
  EXPECT_EQ(journal, (Journal{"handler", "tick starts", "tick ends", "click"}));
}

}  // namespace
}  // namespace tarvello
