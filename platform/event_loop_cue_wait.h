// Holds the game while a synchronous cue plays, without freezing the window's painting.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <chrono>

#include "platform/tick_timer.h"
#include "sound/sound_cues.h"

namespace tarvello {

// Runs a nested event loop that keeps back clicks and keys (they are served after the wait) but keeps
// repainting, so a letter uncovered before a ding is on screen while the ding sounds. The game's timer
// is paused for the wait: ticks falling due meanwhile are dropped.
class EventLoopCueWait : public CueWait {
 public:
  static constexpr std::chrono::milliseconds kPollInterval{5};

  explicit EventLoopCueWait(TickTimer& gameTimer);
  void WaitUntil(const std::function<bool()>& finished) override;

 private:
  TickTimer& gameTimer_;
};

}  // namespace tarvello
