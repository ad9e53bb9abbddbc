// The game's one window: every control at its place, and the GameWindow face the rules talk to.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "game/game_window.h"
#include "game/letters.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/tick_timer.h"
#include "ui/accessibility.h"

namespace tarvello {

// Where updates are published; shown at the end of the instructions.
inline constexpr char kUpdateAddress[] = "https://tarvello.example.org/updates";

// The wheel's picture on the window, in logical pixels.
inline constexpr int kWheelPictureWidth = 361;
inline constexpr int kWheelPictureHeight = 413;

class Form1 : public QWidget, public GameWindow {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  void SetCaption(Label label, const Text& text) override;
  void SetEnabled(Control control, bool enabled) override;
  void SetGuessText(const Text& text) override;
  void FocusGuess() override;
  void Tell(const GameEvent& event) override;
  Picture& picWindow() override;

  // What the player typed, handed to the rules with the event that takes it.
  Text GuessText() const;
  // What the window shows, for tests and the accessibility layer; the rules never ask.
  Text Caption(Label label) const;
  bool IsEnabled(Control control) const;

  TickTimer& tmrTimer() { return tmrTimer_; }
  WindowAccessibility& accessibility() { return *accessibility_; }

 signals:
  void newGameClicked();
  void nextPuzzleClicked();
  void spinClicked();
  void okClicked();
  void vowelClicked(int index);
  void guessChanged();
  void timerTicked();
  // A key meant for a disabled button: nothing on screen changes; a screen reader is told why.
  void keyRefused(tarvello::RefusedKey key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void KeepGuessUndoBounded(const QString& typed);
  void TakeVisiblePalette();
  QLabel* LabelFor(Label label) const;
  QPushButton* ButtonFor(Control control) const;

  QLabel* lblpuzz_;
  QLineEdit* txtGuess_;
  QLabel* lblCat_;
  QLabel* lblscore_;
  QLabel* lblT_;
  QPushButton* cmdNew_;
  QLabel* lblStat_;
  QPushButton* cmdGo_;
  QLabel* Label5_;
  QPushButton* cmdNext_;
  QPushButton* cmdSpin_;
  PictureBox* picWindow_;
  std::array<QPushButton*, kVowelCount> cmdV_{};
  QButtonGroup* vowelGroup_;
  TickTimer tmrTimer_;
  // Characters typed into and deleted from the guess box since its undo history was last emptied.
  qsizetype guessEdits_ = 0;
  qsizetype guessLength_ = 0;
  WindowAccessibility* accessibility_ = nullptr;
};

}  // namespace tarvello
