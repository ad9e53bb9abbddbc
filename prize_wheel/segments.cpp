// The wheel's segment table in its starting position, and the palette its colours come from.
#include "prize_wheel/segments.h"

#include <array>

#include "game/rounding.h"

namespace tarvello {

namespace {

// The classic 16-colour palette: a dark half, then its bright counterparts.
constexpr std::array<Color, 16> kPalette = {
    PackColor(0, 0, 0),       PackColor(0, 0, 128),     PackColor(0, 128, 0),     PackColor(0, 128, 128),
    PackColor(128, 0, 0),     PackColor(128, 0, 128),   PackColor(128, 128, 0),   PackColor(192, 192, 192),
    PackColor(128, 128, 128), PackColor(0, 0, 255),     PackColor(0, 255, 0),     PackColor(0, 255, 255),
    PackColor(255, 0, 0),     PackColor(255, 0, 255),   PackColor(255, 255, 0),   PackColor(255, 255, 255),
};

}  // namespace

Color PaletteColor(int entry) { return kPalette.at(static_cast<std::size_t>(entry)); }

void BuildSegments(GameState& state) {
  const int count = decltype(state.segments)::Upper();
  state.segmentDegrees = static_cast<float>(360.0 / count);
  for (int i = 1; i <= count; ++i) {
    WheelSegment& segment = state.segments[i];
    const std::int32_t spoke = ToIntHalfEven<std::int32_t>(static_cast<double>(i) * state.segmentDegrees);
    segment.angle = static_cast<float>(spoke % 360 + 7.5);
    const int d = i % 8;
    if (d == 7) {
      segment.label = U"B";
    } else if (d == 0) {
      segment.label = U"L";
    } else {
      segment.label = DecimalText(d * 200);
    }
    segment.color = PaletteColor(15 - d);
  }
}

int TwoPlacesOn(int i) { return (i + 1) % kSegmentCount + 1; }

}  // namespace tarvello
