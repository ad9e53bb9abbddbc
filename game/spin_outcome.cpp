// What a spin means to the game: the buttons around it, and the outcome of the segment it landed on.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/spin_outcome.h"

#include <optional>

#include "core/cue_player.h"
#include "game/guess.h"
#include "game/shown_state.h"
#include "prize_wheel/spin.h"

namespace tarvello {

namespace {

// A turn lost to the wheel. No loss test follows: the player may still finish the puzzle.
void LoseTurnToTheWheel(GameState& state, GameServices& services) {
  LoseTurn(state, services.window);
  // The landing tick returns at once; the buzzer sounds on while the player goes on.
  services.cues.PlayCue(cue::kBuzzer, CueMode::Async);
  SetEnabled(state, services.window, Control::cmdSpin, true);
  SetEnabled(state, services.window, Control::cmdGo, false);
}

// What the band says for a segment, or nothing for the blank segments of a wheel not yet laid out.
std::optional<Text> BandText(const WheelSegment& segment, DesktopLocale& locale) {
  switch (segment.kind) {
    case SegmentKind::Bankrupt: return U"BANKRUPT";
    case SegmentKind::LoseATurn: return U"LOSE A TURN";
    case SegmentKind::Prize: return locale.CurrencyWithoutDecimals(segment.prize);
    case SegmentKind::Blank: break;
  }
  return std::nullopt;
}

// Applies where the wheel stopped; returns what the band shows there, or nothing where no segment was laid out.
Text Land(GameState& state, GameServices& services, int landed) {
  if (landed == 0) return Text();
  const WheelSegment& segment = state.wheel.segments[landed];
  // The wheel of a spin before the first game is not laid out yet: it shows and sets nothing.
  const std::optional<Text> band = BandText(segment, services.locale);
  if (!band) return Text();
  PaintBand(state.wheel, services.window.picWindow(), landed, *band);

  switch (segment.kind) {
    case SegmentKind::Bankrupt:
      ShowStatus(state, services.window, *band);
      state.score = Money{};
      ShowScore(state, services);
      LoseTurnToTheWheel(state, services);
      break;
    case SegmentKind::LoseATurn: LoseTurnToTheWheel(state, services); break;
    case SegmentKind::Prize: state.spinValue = segment.prize; break;
    case SegmentKind::Blank: break;
  }
  return *band;
}

}  // namespace

void Spin(GameState& state, GameServices& services) {
  SetEnabled(state, services.window, Control::cmdSpin, false);
  // A press while the wheel still turns only takes the button away; the running spin keeps its schedule.
  if (state.controls[Control::tmrTimer]) {
    services.window.Tell(event::ActionRefused{Refusal::wheelTurning, {}});
    return;
  }

  StartSpin(state.wheel, services.random);
  SetEnabled(state, services.window, Control::tmrTimer, true);
  SetEnabled(state, services.window, Control::cmdGo, true);
  services.window.FocusGuess();
  services.window.Tell(event::WheelSpinning{});
}

void SpinTick(GameState& state, GameServices& services) {
  const SpinStep step = AdvanceSpin(state.wheel, services.window.picWindow());
  if (!step.stopped) return;
  const Text result = Land(state, services, step.landed);
  SetEnabled(state, services.window, Control::tmrTimer, false);
  services.window.Tell(event::WheelLanded{result, state.score});
}

}  // namespace tarvello
