// Starting a puzzle: the draw from the library, the masked board, a fresh score, turns and wheel.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/new_game.h"

#include <cmath>

#include "core/cue_player.h"
#include "core/rounding.h"
#include "game/guess.h"
#include "game/letters.h"
#include "game/shown_state.h"
#include "prize_wheel/draw_wheel.h"
#include "prize_wheel/segments.h"

namespace tarvello {

// One board character for each answer character, so that every "-" stands where CheckGuess looks for its letter.
Text MaskPuzzle(const Text& puzzle) {
  Text board;
  board.reserve(puzzle.size());
  for (const char32_t c : puzzle) board.push_back(IsLetter(c) ? kHiddenLetter : c);
  return board;
}

std::int16_t PuzzleIndexForDraw(float r) {
  const double index = std::trunc(static_cast<double>(kLibrarySize) * static_cast<double>(r) + 1.0);
  // A draw outside 0 <= r < 1 would read past the library; keep it on the nearest entry instead.
  if (!(index >= 1.0)) return 1;
  if (index > kLibrarySize) return kLibrarySize;
  return static_cast<std::int16_t>(index);
}

namespace {

// Every step of a new game but the news of it, which NextPuzzle gives once the score is back.
void SetUpPuzzle(GameState& state, GameServices& services) {
  GameWindow& window = services.window;
  SetBoard(state, window, U"");
  window.SetGuessText(U"");
  GuessTextChanged(state, services, U"");

  services.cues.PlayCue(cue::kNewPuzzle, CueMode::Sync);

  services.random.ReseedFromClock();
  state.puzzleIndex = PuzzleIndexForDraw(services.random.Draw());
  state.puzzle = state.puzzles[state.puzzleIndex];
  state.category = state.categories[state.puzzleIndex];
  window.SetCaption(Label::lblCat, state.category);
  SetBoard(state, window, MaskPuzzle(state.puzzle));

  state.score = Money{};
  ShowScore(state, services);

  BuildSegments(state.wheel);
  Picture& picture = window.picWindow();
  state.wheel.wheelWidth = ToIntHalfEven<std::int32_t>(picture.ScaleWidth());
  state.wheel.wheelHeight = ToIntHalfEven<std::int32_t>(picture.ScaleHeight());
  DrawWheel(state.wheel, picture);

  state.turnsLeft = kTurnsPerPuzzle;
  ShowTurns(state, window);
  ShowStatus(state, window, U"Welcome to Tarvello. Spin the wheel to begin!");
  window.FocusGuess();
  window.SetCaption(Label::Label5, DecimalText(state.puzzleIndex));
  SetEnabled(state, window, Control::cmdSpin, true);
}

void TellPuzzleStarted(const GameState& state, GameServices& services) {
  services.window.Tell(event::PuzzleStarted{state.status, state.score});
}

}  // namespace

void StartNewGame(GameState& state, GameServices& services) {
  SetUpPuzzle(state, services);
  TellPuzzleStarted(state, services);
}

void NextPuzzle(GameState& state, GameServices& services) {
  SetEnabled(state, services.window, Control::cmdNext, false);
  const Money carried = state.score;
  SetUpPuzzle(state, services);
  state.score = carried;
  ShowScore(state, services);
  TellPuzzleStarted(state, services);
}

}  // namespace tarvello
