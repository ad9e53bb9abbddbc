// Why a key that meant to press a disabled button did nothing: the fewest words that tell the player what to do.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/refused_key.h"

namespace tarvello {
namespace {

Refusal ReasonForRefusedKey(const GameState& state, RefusedKey key) {
  if (state.board.empty()) return Refusal::noGameYet;
  const ControlStates& on = state.controls;
  switch (key) {
    case RefusedKey::ok: return on[Control::cmdGo] ? Refusal::okCameOn : Refusal::spinFirst;
    case RefusedKey::spin:
      if (on[Control::tmrTimer]) return Refusal::wheelTurning;
      return on[Control::cmdSpin] ? Refusal::spinCameOn : Refusal::guessFirst;
    case RefusedKey::nextPuzzle: return on[Control::cmdNext] ? Refusal::nextCameOn : Refusal::solveFirst;
  }
  return Refusal::noGameYet;
}

}  // namespace

void RefuseKey(const GameState& state, GameServices& services, RefusedKey key, const Text& typed) {
  services.window.Tell(event::ActionRefused{ReasonForRefusedKey(state, key), typed});
}

}  // namespace tarvello
