// What a spin means to the game: the buttons around it, and the outcome of the segment it landed on.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/spin_outcome.h"

#include "core/cue_player.h"
#include "game/guess.h"
#include "prize_wheel/spin.h"

namespace tarvello {

namespace {

// A turn lost to the wheel. No loss test follows: the player may still finish the puzzle.
void LoseTurnToTheWheel(GameState& state, GameServices& services) {
  LoseTurn(state, services.window);
  // The landing tick returns at once; the buzzer sounds on while the player goes on.
  services.cues.PlayCue(cue::kBuzzer, SND_ASYNC);
  services.window.SetEnabled(Control::cmdSpin, true);
  services.window.SetEnabled(Control::cmdGo, false);
}

void Land(GameState& state, GameServices& services, int landed) {
  if (landed == 0) return;
  const WheelSegment& segment = state.segments[landed];
  Picture& picture = services.window.picWindow();

  switch (segment.kind) {
    case SegmentKind::Bankrupt:
      PaintBand(state, picture, landed, U"BANKRUPT");
      services.window.SetCaption(Label::lblStat, U"BANKRUPT");
      state.score = Money{};
      services.window.SetCaption(Label::lblscore, services.locale.Currency(state.score));
      LoseTurnToTheWheel(state, services);
      break;
    case SegmentKind::LoseATurn:
      PaintBand(state, picture, landed, U"LOSE A TURN");
      LoseTurnToTheWheel(state, services);
      break;
    case SegmentKind::Prize:
      PaintBand(state, picture, landed, services.locale.CurrencyWithoutDecimals(segment.prize));
      state.spinValue = segment.prize;
      break;
    case SegmentKind::Blank:
      // The wheel of a spin before the first game is not laid out yet: it shows and sets nothing.
      break;
  }
}

}  // namespace

void Spin(GameState& state, GameServices& services) {
  services.window.SetEnabled(Control::cmdSpin, false);
  // A press while the wheel still turns only takes the button away; the running spin keeps its schedule.
  if (state.spinning) return;

  StartSpin(state, services.random);
  state.spinning = true;
  services.window.SetEnabled(Control::tmrTimer, true);
  services.window.SetEnabled(Control::cmdGo, true);
  services.window.FocusGuess();
}

void SpinTick(GameState& state, GameServices& services) {
  const SpinStep step = AdvanceSpin(state, services.window.picWindow());
  if (!step.stopped) return;
  Land(state, services, step.landed);
  state.spinning = false;
  services.window.SetEnabled(Control::tmrTimer, false);
}

}  // namespace tarvello
