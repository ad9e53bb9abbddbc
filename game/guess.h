// Judging a guess: letters, bought vowels and whole answers, with their money, turns, texts and cues.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "game/game_services.h"
#include "game/game_state.h"

namespace tarvello {

// Whether a guess is refused as a number; see the table of cases in guess.cpp.
bool ReadsAsNumber(const Text& text);

// Capitals as the game reads guesses and answers, the same for both: composed, then by the desktop's rules.
Text UpperCase(const Text& text, DesktopLocale& locale);

// Takes one turn and shows the count; at the lowest count a 16-bit integer holds, the count stays there.
void LoseTurn(GameState& state, GameWindow& window);

// `typed` is the guess box's text as the player left it.
void GuessTextChanged(GameState& state, GameServices& services, const Text& typed);
void SubmitGuess(GameState& state, GameServices& services, const Text& typed);
void BuyVowel(GameState& state, GameServices& services, std::int16_t index);
void CheckGuess(GameState& state, GameServices& services, Text guess, GuessSource source = GuessSource::typed);

}  // namespace tarvello
