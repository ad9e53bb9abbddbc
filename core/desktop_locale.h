// What the rules ask of the desktop's locale: the currency format and upper-casing.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include "core/money.h"
#include "core/text.h"

namespace tarvello {

class DesktopLocale {
 public:
  virtual ~DesktopLocale() = default;
  // The desktop's currency format with all of its choices at their defaults.
  virtual Text Currency(Money amount) = 0;
  // The same format with no digits after the decimal point, as the landing band shows a prize.
  virtual Text CurrencyWithoutDecimals(Money amount) = 0;
  // Capitals as the game compares them: the text in Unicode's composed form (NFC), so that a letter and its accent
  // are one character however the file or the keyboard spelt them; a to z as A to Z on every desktop (a Turkish
  // desktop's i too); every other letter upper-cased by the desktop's own rules (its ı is I, its İ stays), with ß
  // as the capital ẞ so that every letter stays one letter.
  virtual Text ToUpper(const Text& text) = 0;
};

}  // namespace tarvello
