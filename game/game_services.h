// Everything the rules reach outside themselves; main() and the tests choose what stands behind each.
#pragma once

#include "game/desktop_locale.h"
#include "game/game_window.h"
#include "game/random_source.h"
#include "sound/cue_player.h"

namespace tarvello {

struct GameServices {
  GameWindow& window;
  CuePlayer& cues;
  RandomSource& random;
  DesktopLocale& locale;
};

}  // namespace tarvello
