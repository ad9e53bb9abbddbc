// The game's mid-end: its state and its services, with one entry point for each event of the window.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <string>

#include "core/game_services.h"
#include "core/game_state.h"

namespace tarvello {

class Game {
 public:
  explicit Game(GameServices services) : services_(services) {}

  GameState& State() { return state_; }
  const GameState& State() const { return state_; }

  void LoadPuzzles(const std::string& folder);
  void StartNewGame();
  void NextPuzzle();
  void GuessTextChanged();
  void SubmitGuess();
  void BuyVowel(std::int16_t index);
  void Spin();
  void SpinTick();

 private:
  GameServices services_;
  GameState state_;
};

}  // namespace tarvello
