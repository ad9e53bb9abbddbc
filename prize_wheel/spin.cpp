// Spinning the wheel: the random start, the slow-down schedule, and the landing with its band and outcome.
#include "prize_wheel/spin.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "game/money.h"
#include "game/rounding.h"
#include "game/text.h"
#include "game/guess.h"
#include "prize_wheel/draw_wheel.h"
#include "prize_wheel/segments.h"
#include "sound/cue_player.h"

namespace tarvello {

namespace {

constexpr float kTicksAtStartingSpeed = 30;
constexpr float kLowestStartingSpeed = 6;
constexpr float kStartingSpeedRange = 6;
constexpr float kSpeedStep = 1;
// The pointer stands at 90 degrees; a segment holds it when its rounded spoke plus half a wedge lies here.
constexpr double kWindowLow = 82.5;
constexpr double kWindowHigh = 97.5;

const Text kBankrupt = U"B";
const Text kLoseATurn = U"L";

// A money label as the whole number it stands for; nothing for a label that is not one (the empty table's).
std::optional<std::int16_t> PrizeOf(const Text& label) {
  if (label.empty()) return std::nullopt;
  std::int32_t value = 0;
  for (char32_t c : label) {
    if (c < U'0' || c > U'9') return std::nullopt;
    value = value * 10 + static_cast<std::int32_t>(c - U'0');
    if (value > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

// One line of text across the full width at the bottom of the picture, in the segment's own colours.
void PaintBand(const GameState& state, Picture& picture, int landed, const Text& text) {
  const WheelSegment& segment = state.segments[landed];
  const float lineHeight = picture.TextHeight(segment.label);
  const auto top = static_cast<float>(state.wheelHeight - static_cast<double>(lineHeight));
  picture.Box(0, top, static_cast<float>(state.wheelWidth), static_cast<float>(state.wheelHeight), segment.color);
  picture.SetForeColor(state.segments[TwoPlacesOn(landed)].color);
  const float textWidth = picture.TextWidth(text);
  picture.SetCurrentPosition(static_cast<float>((state.wheelWidth - static_cast<double>(textWidth)) / 2.0), top);
  picture.Print(text);
}

// A turn lost to "B" or "L". No loss test follows: the player may still finish the puzzle.
void LoseTurnToTheWheel(GameState& state, GameServices& services) {
  LoseTurn(state, services.window);
  // The landing tick returns at once; the buzzer sounds on while the player goes on.
  services.cues.PlayCue(cue::kBuzzer, SND_ASYNC);
  services.window.SetEnabled(Control::cmdSpin, true);
  services.window.SetEnabled(Control::cmdGo, false);
}

void Land(GameState& state, GameServices& services) {
  const int landed = LandingSegment(state);
  if (landed == 0) return;
  const Text& label = state.segments[landed].label;
  Picture& picture = services.window.picWindow();

  if (label == kBankrupt) {
    PaintBand(state, picture, landed, U"BANKRUPT");
    services.window.SetCaption(Label::lblStat, U"BANKRUPT");
    state.score = Money{};
    services.window.SetCaption(Label::lblscore, services.locale.Currency(state.score));
    LoseTurnToTheWheel(state, services);
  } else if (label == kLoseATurn) {
    PaintBand(state, picture, landed, U"LOSE A TURN");
    LoseTurnToTheWheel(state, services);
  } else if (const auto prize = PrizeOf(label)) {
    PaintBand(state, picture, landed, services.locale.CurrencyWithoutDecimals(Money::Whole(*prize)));
    state.spinValue = DecimalText(*prize);
  }
  // Any other label is the empty table of a spin before the first game: it shows and sets nothing.
}

}  // namespace

int LandingSegment(const GameState& state) {
  const double halfSegment = state.segmentDegrees / 2.0;
  for (int i = 1; i <= kSegmentCount; ++i) {
    const double rounded = RoundHalfEven(state.segments[i].angle);
    const double pointerAt = rounded + halfSegment;
    if (pointerAt >= kWindowLow && pointerAt <= kWindowHigh) return i;
  }
  return 0;
}

void Spin(GameState& state, GameServices& services) {
  services.window.SetEnabled(Control::cmdSpin, false);
  // A press while the wheel still turns only takes the button away; the running spin keeps its schedule.
  if (services.window.IsEnabled(Control::tmrTimer)) return;

  services.random.ReseedFromClock();
  state.spinCountdown = kTicksAtStartingSpeed;
  const float r = services.random.Draw();
  const float spread = r * kStartingSpeedRange;
  state.spinSpeed = spread + kLowestStartingSpeed;
  services.window.SetEnabled(Control::tmrTimer, true);
  services.window.SetEnabled(Control::cmdGo, true);
  services.window.FocusGuess();
}

void SpinTick(GameState& state, GameServices& services) {
  if (state.spinCountdown <= 0) {
    state.spinSpeed = state.spinSpeed - kSpeedStep;
    // Three ticks per degree of the new speed; formed in double and only then narrowed, so 30 * 0.1 stays 3.
    state.spinCountdown = static_cast<float>(30.0 * (static_cast<double>(state.spinSpeed) * 0.1));
  } else {
    state.spinCountdown = state.spinCountdown - 1;
  }

  if (state.spinSpeed > 0) {
    DrawWheel(state, services.window.picWindow());
    return;
  }

  // Stopped: this tick draws no wheel, only the result over the last frame.
  Land(state, services);
  services.window.SetEnabled(Control::tmrTimer, false);
}

}  // namespace tarvello
