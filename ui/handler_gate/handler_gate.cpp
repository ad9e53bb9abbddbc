// Keeps the window's handlers one at a time while a synchronous cue lets the event loop run.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/handler_gate/handler_gate.h"

#include <utility>

namespace tarvello {

void HandlerGate::Run(std::function<void()> handler) {
  if (running_) {
    deferred_.push_back(std::move(handler));
    return;
  }
  RunThenDeferred(handler);
}

void HandlerGate::RunTick(const std::function<void()>& tick) {
  if (!running_) RunThenDeferred(tick);
}

void HandlerGate::RunThenDeferred(const std::function<void()>& handler) {
  running_ = true;
  handler();
  while (!deferred_.empty()) {
    const auto next = std::move(deferred_.front());
    deferred_.pop_front();
    next();
  }
  running_ = false;
  if (idle_) idle_();
}

}  // namespace tarvello
