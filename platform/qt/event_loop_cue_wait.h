// Holds the game while a synchronous cue plays, without freezing the window's painting.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

#include "platform/qt/tick_timer.h"
#include "sound/sound_cues.h"

namespace tarvello {

// Ends the process on the spot, as SIGTERM does: nothing is saved, so nothing is lost.
[[noreturn]] void EndProgramNow();

// Runs a nested event loop that keeps repainting, so a letter uncovered before a ding is on screen while the
// ding sounds. The game's timer is paused for the wait: ticks falling due meanwhile are dropped.
// Keys and clicks are held back and handed on in their order once the handler that waits has returned; a key
// then meets the access keys as they stand after that handler, as it would have had it come late.
// A request to close a window does not wait: `closeRequested` runs at once (by default the program ends).
class EventLoopCueWait : public QObject, public CueWait {
 public:
  static constexpr std::chrono::milliseconds kPollInterval{5};

  explicit EventLoopCueWait(TickTimer& gameTimer, std::function<void()> closeRequested = EndProgramNow);
  void WaitUntil(const std::function<bool()>& finished) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct HeldInput {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };
  void HandOnHeldInput();

  TickTimer& gameTimer_;
  std::function<void()> closeRequested_;
  bool filtering_ = false;
  int waits_ = 0;
  // From a wait's start until the held input is handed on: input that comes meanwhile queues behind it.
  bool holding_ = false;
  bool handingOn_ = false;
  std::deque<HeldInput> held_;
};

}  // namespace tarvello
