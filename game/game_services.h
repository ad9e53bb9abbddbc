// Everything the rules reach outside themselves; main() and the tests choose what stands behind each.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "core/cue_player.h"
#include "core/desktop_locale.h"
#include "core/file_source.h"
#include "core/random_source.h"
#include "game/game_window.h"

namespace tarvello {

struct GameServices {
  GameWindow& window;
  CuePlayer& cues;
  RandomSource& random;
  DesktopLocale& locale;
  FileSource& files;
};

}  // namespace tarvello
