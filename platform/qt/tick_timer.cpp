// The game's periodic timer, ticking on the desktop's timer grid rather than as often as the toolkit could.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/qt/tick_timer.h"

namespace tarvello {

using std::chrono::steady_clock;

steady_clock::time_point GridPointAtOrAfter(steady_clock::time_point t) {
  const auto step = std::chrono::duration_cast<steady_clock::duration>(kDesktopTimerGranularity).count();
  const auto since = t.time_since_epoch().count();
  auto points = since / step;
  if (points * step < since) ++points;
  return steady_clock::time_point(steady_clock::duration(points * step));
}

TickTimer::TickTimer(std::chrono::milliseconds interval, QObject* parent) : QObject(parent), interval_(interval) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TickTimer::OnTimeout);
}

void TickTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) {
    timer_.stop();
    return;
  }
  lastDue_ = steady_clock::now();
  if (!IsPaused()) ArmForNextGridPoint();
}

void TickTimer::Pause() {
  ++pauseDepth_;
  timer_.stop();
}

void TickTimer::Resume() {
  if (pauseDepth_ == 0) return;
  if (--pauseDepth_ == 0 && enabled_ && !timer_.isActive()) ArmForNextGridPoint();
}

void TickTimer::ArmForNextGridPoint() {
  const auto now = steady_clock::now();
  auto due = GridPointAtOrAfter(lastDue_ + interval_);
  // Late, after a slow tick or a pause: skip to the next point instead of catching up.
  if (due <= now) due = GridPointAtOrAfter(now + steady_clock::duration(1));
  nextDue_ = due;
  timer_.start(std::chrono::ceil<std::chrono::milliseconds>(due - now));
}

void TickTimer::OnTimeout() {
  const auto now = steady_clock::now();
  if (now < nextDue_) {
    timer_.start(std::chrono::ceil<std::chrono::milliseconds>(nextDue_ - now));
    return;
  }
  lastDue_ = nextDue_;
  emit Tick();
  // The handler may have stopped, paused or restarted the timer.
  if (enabled_ && !IsPaused() && !timer_.isActive()) ArmForNextGridPoint();
}

}  // namespace tarvello
