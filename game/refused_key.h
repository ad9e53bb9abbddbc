// Why a key that meant to press a disabled button did nothing, told to the window for a screen reader.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "game/game_services.h"
#include "game/game_state.h"

namespace tarvello {

// Tells why the key did nothing, as the state stands once the handlers before it have run: a button one of them
// enabled meanwhile is told as such. `typed` is the guess box's text, which the next letter typed would be added to.
void RefuseKey(const GameState& state, GameServices& services, RefusedKey key, const Text& typed);

}  // namespace tarvello
