// What the window tells screen readers: value labels and the board, the wheel's result, a summary of each change.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/money.h"
#include "core/text.h"
#include "game/game_events.h"
#include "platform/qt/desktop_formats.h"
#include "platform/qt/picture_box.h"

namespace tarvello {

// The text as assistive technology can carry it: the accessibility bus ends a text at a NUL, so a NUL travels as
// the symbol for null (U+2400), one character for one, and every character after it still arrives.
QString ForAssistiveTechnology(QString text);

// How many letters the board still hides, as a screen reader says it ("7 letters hidden"); empty with no board.
Text HiddenLettersDescription(const Text& board);

// The board as it is read out: word by word, each letter and digit as itself, each hidden letter as "blank", any
// other character by its name (a NUL as "null"), words separated by a comma: "T---T- S---" is "T blank blank blank T
// blank, S blank blank blank", and "--'- 2" is "blank blank apostrophe blank, 2".
Text SpokenBoard(const Text& board);

// Marks the window as the desktop's frame, whose title a screen reader speaks on request. Call it before the
// window gets its title.
void MakeWindowAccessible(QWidget* window);
// Marks a label as one whose caption is a value: its accessible name says what it holds, its caption is its
// description and its text.
void MakeValueLabelAccessible(QLabel* label);
// Marks the board's label: its text is the board as the rules hold it, its description the board read out.
void MakeBoardAccessible(QLabel* label);
// Marks the status line: a value label in the role of the window's status bar, whose description adds what the
// wheel last did to the status line.
void MakeStatusBarAccessible(QLabel* label);

// The controls whose values a screen reader is told about.
struct AccessibleControls {
  PictureBox* wheel;
  QLabel* status;
  QLabel* score;
  QLabel* turns;
  QLabel* board;
  QLabel* category;
  // Carries everything above in its description, for the screen reader's "where am I".
  QLineEdit* guess;
};

// Tells assistive technology about every change of the window's values, and once the game is idle again speaks
// what the rules told of the last handlers, through a notification in the status bar, which Orca reads out wherever
// the focus is, without naming its role.
class WindowAccessibility : public QObject {
  Q_OBJECT

 public:
  WindowAccessibility(QWidget* window, const AccessibleControls& controls);

  // After a value label's caption was set, changed or not; shownBefore is the caption it replaced.
  void CaptionSet(QLabel* label, const QString& shownBefore);
  // What the rules told: kept until the handlers have finished, then spoken with the values they changed.
  void Told(const GameEvent& event);
  // Speaks what the handlers since the last call did, if they did anything.
  void Announce();

 signals:
  // Each announcement as a screen reader is given it.
  void Announced(const QString& text);

 protected:
  // Watches the application's keys and the guess box's focus: see DescribeGuessBox.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Wording;

  QString Held(QLabel* label) const;
  QString SpokenScore() const;
  // What the wheel last did, as a sentence: "Landed on $600.", "The wheel is turning.", or nothing.
  QString WheelSentence() const;
  void SetWheel(bool turning, const QString& result);
  // Everything the window shows, as the guess box's description: what "where am I" there reads.
  QString Overview() const;
  void UpdateOverview();
  void DescribeGuessBox(bool described);
  void KeepKeysAhead();

  AccessibleControls controls_;
  // Formats the spoken score; DesktopLocale's calls are not const.
  mutable QtDesktopLocale locale_;
  // Orca drops a "showing" event when another for the same object follows before it got to the first, and it
  // reads the object's text only then: each announcement takes the next of several, so none is lost.
  std::vector<QWidget*> notifications_;
  std::size_t nextNotification_ = 0;
  // What happened since the last announcement.
  std::vector<GameEvent> told_;
  std::vector<QLabel*> labelsSet_;
  // The wheel as the rules last told of it, until the next spin or puzzle.
  bool turning_ = false;
  QString wheelResult_;
  // The score as the rules last told it; its caption shows the cents, speech leaves zero cents out.
  std::optional<Money> score_;
  QString scoreSpoken_;
  QString boardSpoken_;
  QString categorySpoken_;
  QString overview_;
  bool guessDescribed_ = false;
  bool keysAheadQueued_ = false;
};

}  // namespace tarvello
