// Every control event goes through the gate, so a click that arrives while a cue holds a handler waits its turn.
// A click that had to wait is dropped if the handler before it disabled its button: a disabled button does nothing.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/game_wiring.h"

#include "platform/qt/qt_text.h"

namespace tarvello {

namespace {

// Why a key did nothing, in the fewest words that tell the player what to do instead. The reason is read
// once the handlers before the key have run, so a button they enabled meanwhile is told as such.
QString RefusalReason(RefusedKey key, const Game& game) {
  if (game.State().board.empty()) return QStringLiteral("Start a new game first");
  switch (key) {
    case RefusedKey::ok:
      if (game.CanSubmit()) return QStringLiteral("Press Enter again");
      return QStringLiteral("Spin first");
    case RefusedKey::spin:
      if (game.WheelTurns()) return QStringLiteral("The wheel is turning");
      if (game.CanSpin()) return QStringLiteral("Press Alt+S again");
      return QStringLiteral("Guess a letter first");
  }
  return QString();
}

}  // namespace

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
      form.accessibility().GuessJudged(ToQString(game.State().guess));
    });
  });
  QObject::connect(&form, &Form1::vowelClicked, &form,
                   [&](int index) { gate.Run([&game, index] { game.BuyVowel(static_cast<std::int16_t>(index)); }); });
  QObject::connect(&form, &Form1::guessChanged, &form,
                   [&] { gate.Run([&] { game.GuessTextChanged(form.GuessText()); }); });
  QObject::connect(&form, &Form1::timerTicked, &form, [&] { gate.RunTick([&] { game.SpinTick(); }); });
  QObject::connect(&form, &Form1::keyRefused, &form, [&](RefusedKey key) {
    gate.Run([&form, &game, key] { form.accessibility().KeyRefused(RefusalReason(key, game)); });
  });
  // Whatever a handler changed is read out once it has finished, not piece by piece between its cues.
  gate.WhenIdle([&form] { form.accessibility().Announce(); });
}

}  // namespace tarvello
