// Drawing one frame of the prize wheel, and the flood fill that colours its wedges.
#pragma once

#include "game/game_state.h"
#include "prize_wheel/picture.h"

namespace tarvello {

float Pi();

// Paints the 4-connected white area containing (x, y) in the colour; nothing when that pixel is not white.
void FillRegion(DeviceContext dc, std::int32_t x, std::int32_t y, std::int32_t color);

// Paints the wheel from the current angles, then turns every segment by spinSpeed.
void DrawWheel(GameState& state, Picture& picture);

}  // namespace tarvello
