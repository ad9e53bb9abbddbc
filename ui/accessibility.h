// What the window tells screen readers: value labels and the board, the wheel's result, a summary of each change.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QLabel>
#include <QObject>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/text.h"
#include "platform/picture_box.h"

namespace tarvello {

// How many letters the board still hides, as a screen reader says it ("7 letters hidden"); empty with no board.
Text HiddenLettersDescription(const Text& board);

// One value as the summary says it: its spoken name and what it now holds.
struct SpokenValue {
  QString name;
  QString text;
};

// The summary of one handler's changes, read out in one go: "Score: $1,200. Turns left: 4."
QString SpokenSummary(const std::vector<SpokenValue>& values);

// Marks a label as one whose caption is a value: its accessible name says what it holds, its caption is its
// description and its text.
void MakeValueLabelAccessible(QLabel* label);
// Marks the board's label: its text is the board as the rules hold it, its description counts the hidden letters.
void MakeBoardAccessible(QLabel* label);

// Tells assistive technology about every change of the window's values, and once the game is idle again speaks
// what changed through a notification, which Orca reads out wherever the focus is.
class WindowAccessibility : public QObject {
  Q_OBJECT

 public:
  // The labels in the order the summary reads them.
  WindowAccessibility(QWidget* window, PictureBox* wheel, std::vector<QLabel*> valueLabels);

  // After a value label's caption was set; shownBefore is the caption it replaced.
  void CaptionChanged(QLabel* label, const QString& shownBefore);
  void WheelTurning(bool turning);
  // A timer tick is about to run: what it prints is the result of a landing, if it lands.
  void TickStarting();
  // Speaks whatever changed since the last summary, if anything did.
  void Announce();

 private:
  void SetWheelDescription(const QString& description);
  QString SpokenText(QLabel* label) const;

  PictureBox* wheel_;
  std::vector<QLabel*> valueLabels_;
  QWidget* notification_;
  bool turning_ = false;
  QString printedThisTick_;
  // What was last said for the wheel and for each value label, to say only what changed.
  QString wheelSpoken_;
  std::vector<QString> labelsSpoken_;
};

}  // namespace tarvello
