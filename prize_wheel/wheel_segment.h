// One segment of the prize wheel.
#pragma once

#include "game/text.h"
#include "prize_wheel/picture.h"

namespace tarvello {

struct WheelSegment {
  float angle = 0;  // degrees, counter-clockwise from the positive x axis, of the segment's own spoke
  Color color = 0;
  Text label;  // "200" to "1200", "B" or "L"
};

}  // namespace tarvello
