// The words a screen reader is given for what the game told: refusals, amounts, and one reply made of sentences.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QString>
#include <QStringList>

#include "core/desktop_locale.h"
#include "core/money.h"
#include "game/game_events.h"

namespace tarvello {

// Why an action did nothing, in the fewest words that tell the player what to do instead: "Spin first."
QString SpokenRefusal(Refusal reason);

// An amount as the player hears it: a whole one as the wheel shows it ("$3,950"), any other with its cents.
QString SpokenAmount(Money amount, DesktopLocale& locale);

// Whether the status line's reply to a verdict says which guess it judged ("There are no Q's in the puzzle"), or
// leaves it out ("That letter is already in the puzzle").
bool ReplyNamesTheGuess(Verdict verdict);

// The text with a full stop at its end, unless it ends a sentence already.
QString Sentence(const QString& text);
// What a landing says: "Landed on $600.".
QString LandedOn(const QString& result);

// One announcement, sentence by sentence: a sentence it has said already is not said again.
class SpokenReply {
 public:
  void Add(const QString& sentence);
  bool IsEmpty() const { return sentences_.isEmpty(); }
  QString Text() const { return sentences_.join(u' '); }

 private:
  QStringList sentences_;
};

}  // namespace tarvello
