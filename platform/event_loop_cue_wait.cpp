// Holds the game while a synchronous cue plays, without freezing the window's painting.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/event_loop_cue_wait.h"

#include <QEventLoop>
#include <QTimer>

namespace tarvello {

EventLoopCueWait::EventLoopCueWait(TickTimer& gameTimer) : gameTimer_(gameTimer) {}

void EventLoopCueWait::WaitUntil(const std::function<bool()>& finished) {
  if (finished()) return;
  gameTimer_.Pause();
  QEventLoop loop;
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (finished()) loop.quit();
  });
  poll.start(kPollInterval);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  gameTimer_.Resume();
}

}  // namespace tarvello
