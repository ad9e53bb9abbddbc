// All of the game's state, owned by the game's mid-end (`Game`); the window only shows it.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/money.h"
#include "core/one_based.h"
#include "core/text.h"
#include "game/game_window.h"
#include "prize_wheel/wheel.h"

namespace tarvello {

inline constexpr int kLibrarySize = 602;

// Whether each control the rules switch is enabled. All start off.
class ControlStates {
 public:
  bool operator[](Control control) const { return enabled_[Index(control)]; }
  bool& operator[](Control control) { return enabled_[Index(control)]; }

 private:
  static std::size_t Index(Control control) { return static_cast<std::size_t>(control); }
  std::array<bool, kSwitchedControls> enabled_{};
};

struct GameState {
  OneBased<Text, kLibrarySize> puzzles;
  Text puzzle;
  OneBased<Text, kLibrarySize> categories;
  Text category;
  Text guess;
  Money score;
  std::int16_t turnsLeft = 0;
  std::int16_t puzzleIndex = 0;
  // Each hidden letter as "-"; the record of the letters found, which lblpuzz shows.
  Text board;
  // What the last action did, as lblStat shows it.
  Text status;
  // What each consonant found earns: the prize of the last prize landing, nothing before the first.
  std::optional<Money> spinValue;
  Wheel wheel;
  // The timer's state tells whether the wheel turns: it runs from the start of a spin until its landing.
  ControlStates controls;
};

}  // namespace tarvello
