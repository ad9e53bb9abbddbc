// The random draw the rules use for a puzzle and a spin's starting speed.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

namespace tarvello {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void ReseedFromClock() = 0;
  // A 32-bit float r with 0 <= r < 1.
  virtual float Draw() = 0;
};

}  // namespace tarvello
