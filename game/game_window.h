// The window's controls as the rules see them, so that every rule runs without a display.
#pragma once

#include "game/text.h"
#include "prize_wheel/picture.h"

namespace tarvello {

// Labels whose captions the game sets and reads back (the board is the caption of lblpuzz).
enum class Label { lblpuzz, lblCat, lblscore, lblT, lblStat, Label5 };

// Controls whose enabled state the game switches.
enum class Control { cmdSpin, cmdGo, cmdNext, tmrTimer };

class GameWindow {
 public:
  virtual ~GameWindow() = default;

  virtual Text Caption(Label label) const = 0;
  virtual void SetCaption(Label label, const Text& text) = 0;

  virtual bool IsEnabled(Control control) const = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;

  virtual Text GuessText() const = 0;
  // Sets the text box without raising its change event: the rules run GuessTextChanged themselves.
  virtual void SetGuessText(const Text& text) = 0;
  virtual void FocusGuess() = 0;

  // The caption of vowel button 0 to 4.
  virtual Text VowelCaption(int index) const = 0;

  virtual Picture& picWindow() = 0;
};

}  // namespace tarvello
