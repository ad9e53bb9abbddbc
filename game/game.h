// The game's mid-end: its state and its services, with one entry point for each event of the window.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_services.h"
#include "game/game_state.h"

namespace tarvello {

class Game {
 public:
  explicit Game(GameServices services) : services_(services) {}

  const GameState& State() const { return state_; }
  // For tests that set up a position before they play it.
  GameState& State() { return state_; }

  // Whether the control's event does anything now: a disabled control does nothing, and a click that had to wait
  // for a running handler is asked again once that handler has ended.
  bool CanSpin() const { return state_.controls[Control::cmdSpin]; }
  bool CanSubmit() const { return state_.controls[Control::cmdGo]; }
  bool CanGoToNextPuzzle() const { return state_.controls[Control::cmdNext]; }

  // The warnings of the library's load, one for each record that will not play as a puzzle should.
  std::vector<std::string> LoadPuzzles(const std::string& folder);
  void StartNewGame();
  void NextPuzzle();
  // `typed` is the guess box's text as the player left it.
  void GuessTextChanged(const Text& typed);
  void SubmitGuess(const Text& typed);
  void BuyVowel(std::int16_t index);
  void Spin();
  void SpinTick();
  // A key meant for a disabled button: nothing changes, the window is told why. `typed` is the guess box's text.
  void RefuseKey(RefusedKey key, const Text& typed);

 private:
  GameServices services_;
  GameState state_;
};

}  // namespace tarvello
