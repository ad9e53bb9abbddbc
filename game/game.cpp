// Routes each window event to its operation.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/game.h"

#include "game/guess.h"
#include "game/new_game.h"
#include "game/puzzle_library.h"
#include "game/refused_key.h"
#include "game/spin_outcome.h"

namespace tarvello {

// The tarvello:: prefix is needed here and in the forwarders below: inside the class a bare name
// finds the member first, whose parameters do not fit these arguments.
std::vector<std::string> Game::LoadPuzzles(const std::string& folder) {
  return tarvello::LoadPuzzles(state_, services_, folder);
}
void Game::StartNewGame() { tarvello::StartNewGame(state_, services_); }
void Game::NextPuzzle() { tarvello::NextPuzzle(state_, services_); }
void Game::GuessTextChanged(const Text& typed) { tarvello::GuessTextChanged(state_, services_, typed); }
void Game::SubmitGuess(const Text& typed) { tarvello::SubmitGuess(state_, services_, typed); }
// The index goes on unchanged, counted from 0 as the vowel buttons are: 2 stands for I.
void Game::BuyVowel(std::int16_t index) { tarvello::BuyVowel(state_, services_, index); }
// CanSpin is not asked here, just as SubmitGuess does not ask CanSubmit; a caller that needs the
// answer asks first.
void Game::Spin() { tarvello::Spin(state_, services_); }
void Game::SpinTick() { tarvello::SpinTick(state_, services_); }
void Game::RefuseKey(RefusedKey key, const Text& typed) { tarvello::RefuseKey(state_, services_, key, typed); }

}  // namespace tarvello
