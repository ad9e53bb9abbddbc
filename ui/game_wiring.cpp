// Every control event goes through the gate, so a click that arrives while a cue holds a handler waits its turn.
// A click that had to wait is dropped if the handler before it disabled its button: a disabled button does nothing.
// A key that did nothing is handed to the game too, which tells the window why.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/game_wiring.h"

namespace tarvello {

void WireGame(Form1& form, Game& game, HandlerGate& gate) {
  QObject::connect(&form, &Form1::newGameClicked, &form, [&] { gate.Run([&] { game.StartNewGame(); }); });
  QObject::connect(&form, &Form1::nextPuzzleClicked, &form, [&] {
    gate.Run([&] {
      if (game.CanGoToNextPuzzle()) game.NextPuzzle();
    });
  });
  QObject::connect(&form, &Form1::spinClicked, &form, [&] {
    gate.Run([&] {
      if (game.CanSpin()) game.Spin();
    });
  });
  QObject::connect(&form, &Form1::okClicked, &form, [&] {
    gate.Run([&] {
      if (!game.CanSubmit()) return;
      game.SubmitGuess(form.GuessText());
    });
  });
  QObject::connect(&form, &Form1::vowelClicked, &form,
                   [&](int index) { gate.Run([&game, index] { game.BuyVowel(static_cast<std::int16_t>(index)); }); });
  QObject::connect(&form, &Form1::guessChanged, &form,
                   [&] { gate.Run([&] { game.GuessTextChanged(form.GuessText()); }); });
  QObject::connect(&form, &Form1::timerTicked, &form, [&] { gate.RunTick([&] { game.SpinTick(); }); });
  QObject::connect(&form, &Form1::keyRefused, &form,
                   [&](RefusedKey key) { gate.Run([&form, &game, key] { game.RefuseKey(key, form.GuessText()); }); });
  // Whatever a handler changed is read out once it has finished, not piece by piece between its cues.
  gate.WhenIdle([&form] { form.accessibility().Announce(); });
}

}  // namespace tarvello
