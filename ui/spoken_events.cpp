// The words a screen reader is given for what the game told: refusals, amounts, and one reply made of sentences.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "ui/spoken_events.h"

#include "platform/qt/qt_text.h"

namespace tarvello {

QString SpokenRefusal(Refusal reason) {
  switch (reason) {
    case Refusal::noGameYet: return QStringLiteral("Start a new game first.");
    case Refusal::spinFirst: return QStringLiteral("Spin first.");
    case Refusal::okCameOn: return QStringLiteral("Press Enter again.");
    case Refusal::wheelTurning: return QStringLiteral("The wheel is turning.");
    case Refusal::guessFirst: return QStringLiteral("Guess a letter first.");
    case Refusal::spinCameOn: return QStringLiteral("Press Alt+S again.");
    case Refusal::solveFirst: return QStringLiteral("Solve the puzzle first.");
    case Refusal::nextCameOn: return QStringLiteral("Press Alt+P again.");
  }
  // Reached only by a value outside the cases above; the empty string it gives is one that
  // SpokenReply::Add skips.
  return QString();
}

QString SpokenAmount(Money amount, DesktopLocale& locale) {
  // Whole means no remainder after dividing by one unit's ten-thousandths: 39,500,000 (3,950)
  // leaves 0, while 39,505,000 (3,950.50) leaves 5,000 and keeps its decimals. Comparing with zero
  // also works for negative amounts, whose remainder is zero or negative.
  const bool whole = amount.tenThousandths % Money::Whole(1).tenThousandths == 0;
  return ToQString(whole ? locale.CurrencyWithoutDecimals(amount) : locale.Currency(amount));
}

bool ReplyNamesTheGuess(Verdict verdict) {
  switch (verdict) {
    case Verdict::found:
    case Verdict::noneFound:
    case Verdict::rightAnswer: return true;
    case Verdict::notALetter:
    case Verdict::noGame:
    case Verdict::vowelUnaffordable:
    case Verdict::alreadyShown:
    case Verdict::wrongAnswer: return false;
  }
  return false;
}

QString LandedOn(const QString& result) { return "Landed on " + Sentence(result); }

QString Sentence(const QString& text) {
  // The empty check must come first, since back() needs at least one character. Empty text
  // therefore comes out as a lone ".", which SpokenReply::Add no longer sees as empty.
  const bool ends = !text.isEmpty() && (text.back() == u'.' || text.back() == u'!' || text.back() == u'?');
  return ends ? text : text + u'.';
}

void SpokenReply::Add(const QString& sentence) {
  // The match is exact and on whole sentences, so "Spin first" and "Spin first." would both be
  // kept. Skipping empty ones keeps IsEmpty() true and stray spaces out of Text().
  if (sentence.isEmpty() || sentences_.contains(sentence)) return;
  sentences_ << sentence;
}

}  // namespace tarvello
