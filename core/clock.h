// The clock the rules and the cue player read, so tests can set the time instead of waiting for it.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <chrono>

namespace tarvello {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::steady_clock::time_point Now() = 0;
};

}  // namespace tarvello
