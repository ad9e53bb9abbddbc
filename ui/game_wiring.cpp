// Every control event goes through the gate, so a click that arrives while a cue holds a handler waits its turn.
#include "ui/game_wiring.h"

namespace tarvello {

void WireGame(Form1& form, Game& game, HandlerGate& gate) {
  QObject::connect(&form, &Form1::newGameClicked, &form, [&] { gate.Run([&] { game.StartNewGame(); }); });
  QObject::connect(&form, &Form1::nextPuzzleClicked, &form, [&] { gate.Run([&] { game.NextPuzzle(); }); });
  QObject::connect(&form, &Form1::spinClicked, &form, [&] { gate.Run([&] { game.Spin(); }); });
  QObject::connect(&form, &Form1::okClicked, &form, [&] { gate.Run([&] { game.SubmitGuess(); }); });
  QObject::connect(&form, &Form1::vowelClicked, &form, [&](int index) {
    gate.Run([&game, index] { game.BuyVowel(static_cast<std::int16_t>(index)); });
  });
  QObject::connect(&form, &Form1::guessChanged, &form, [&] { gate.Run([&] { game.GuessTextChanged(); }); });
  QObject::connect(&form, &Form1::timerTicked, &form, [&] { gate.RunTick([&] { game.SpinTick(); }); });
}

}  // namespace tarvello
