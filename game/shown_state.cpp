// The values the window shows for the game: each change is made in the state and shown at once, in one place.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/shown_state.h"

namespace tarvello {

void SetBoard(GameState& state, GameWindow& window, const Text& board) {
  state.board = board;
  window.SetCaption(Label::lblpuzz, state.board);
}

void ShowStatus(GameState& state, GameWindow& window, const Text& text) {
  state.status = text;
  window.SetCaption(Label::lblStat, state.status);
}

void ShowScore(const GameState& state, GameServices& services) {
  services.window.SetCaption(Label::lblscore, services.locale.Currency(state.score));
}

void ShowTurns(const GameState& state, GameWindow& window) {
  window.SetCaption(Label::lblT, DecimalText(state.turnsLeft));
}

void SetEnabled(GameState& state, GameWindow& window, Control control, bool enabled) {
  state.controls[control] = enabled;
  window.SetEnabled(control, enabled);
}

}  // namespace tarvello
