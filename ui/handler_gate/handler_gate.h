// Keeps the window's handlers one at a time while a synchronous cue lets the event loop run.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <deque>
#include <functional>
#include <utility>

namespace tarvello {

// A click can still arrive during a cue's wait (a mnemonic or animated click fires from a timer).
// It must not run inside the handler that is waiting, so it runs right after that handler ends.
class HandlerGate {
 public:
  // Runs the handler now, or, when another is running, queues it to run after that one, in order.
  void Run(std::function<void()> handler);
  // Runs a timer tick now, or drops it when a handler is running: ticks are never made up.
  void RunTick(const std::function<void()>& tick);
  bool IsRunning() const { return running_; }
  // Called each time the last handler of a run has ended, with nothing left waiting.
  void WhenIdle(std::function<void()> idle) { idle_ = std::move(idle); }

 private:
  void RunThenDeferred(const std::function<void()>& handler);

  bool running_ = false;
  std::deque<std::function<void()>> deferred_;
  std::function<void()> idle_;
};

}  // namespace tarvello
