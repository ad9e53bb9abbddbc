// The game's periodic timer, ticking on the desktop's timer grid rather than as often as the toolkit could.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace tarvello {

// A spin is counted in ticks, so the grid sets its pace in seconds: 64 ticks a second, however short the interval
// asked for, let a spin of 81 to 240 ticks last 1.3 to 3.75 s, long enough to watch the wheel slow down.
inline constexpr std::chrono::nanoseconds kDesktopTimerGranularity{15'625'000};

// The first point of the desktop timer grid at or after t; the grid is laid on the steady clock.
std::chrono::steady_clock::time_point GridPointAtOrAfter(std::chrono::steady_clock::time_point t);

class TickTimer : public QObject {
  Q_OBJECT

 public:
  // An interval shorter than the grid step ticks once per step.
  explicit TickTimer(std::chrono::milliseconds interval, QObject* parent = nullptr);

  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }

  // Holds ticks back while the timer stays enabled; grid points passed meanwhile are lost, not made up.
  // Pauses nest: ticks come again after the last Resume.
  void Pause();
  void Resume();
  bool IsPaused() const { return pauseDepth_ > 0; }

 signals:
  void Tick();

 private:
  void ArmForNextGridPoint();
  void OnTimeout();

  QTimer timer_;
  std::chrono::milliseconds interval_;
  bool enabled_ = false;
  int pauseDepth_ = 0;
  std::chrono::steady_clock::time_point lastDue_;  // the last tick's grid point, or the moment of enabling
  std::chrono::steady_clock::time_point nextDue_;
};

}  // namespace tarvello
