// The game's periodic timer, ticking on the desktop's timer grid rather than as often as the toolkit could.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace tarvello {

// Desktop timers fire on the system tick, 64 times a second, however short their interval:
// a spin is counted in ticks, so this is what sets its pace in seconds.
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
