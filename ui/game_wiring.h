// Connects the window's control events to the game's handlers, one handler at a time.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "game/game.h"
#include "ui/form1.h"
#include "ui/handler_gate/handler_gate.h"

namespace tarvello {

void WireGame(Form1& form, Game& game, HandlerGate& gate);

}  // namespace tarvello
