// The desktop's currency format and upper-casing, from the system locale through Qt.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QLocale>

#include "core/desktop_locale.h"

namespace tarvello {

class QtDesktopLocale : public DesktopLocale {
 public:
  // The system locale, or US English where the system has no currency of its own (the C and POSIX locales).
  QtDesktopLocale();
  explicit QtDesktopLocale(const QLocale& locale);

  Text Currency(Money amount) override;
  Text CurrencyWithoutDecimals(Money amount) override;
  Text ToUpper(const Text& text) override;

 private:
  QLocale currency_;
  // The desktop's own, C included, whose upper-casing is Unicode's.
  QLocale letters_;
};

// The locale the game formats money with: `system` unless it lacks a currency symbol.
QLocale CurrencyLocaleFor(const QLocale& system);

}  // namespace tarvello
