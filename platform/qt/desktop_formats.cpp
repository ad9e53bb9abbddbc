// Money and upper-casing in the desktop's own conventions.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/qt/desktop_formats.h"

#include "platform/qt/qt_text.h"

namespace tarvello {

namespace {

// Any score a game can reach stays far below 2^53 ten-thousandths, where a double holds every count exactly.
double ToDouble(Money amount) { return static_cast<double>(amount.tenThousandths) / 10000.0; }

}  // namespace

QLocale CurrencyLocaleFor(const QLocale& system) {
  // Qt's C locale formats 1200 as "1,200.00" with no symbol at all: a player would not read that as money.
  if (system.currencySymbol().isEmpty()) return QLocale(QLocale::English, QLocale::UnitedStates);
  return system;
}

QtDesktopLocale::QtDesktopLocale() : QtDesktopLocale(QLocale::system()) {}

QtDesktopLocale::QtDesktopLocale(const QLocale& locale) : currency_(CurrencyLocaleFor(locale)), letters_(locale) {}

Text QtDesktopLocale::Currency(Money amount) { return FromQString(currency_.toCurrencyString(ToDouble(amount))); }

Text QtDesktopLocale::CurrencyWithoutDecimals(Money amount) {
  return FromQString(currency_.toCurrencyString(ToDouble(amount), QString(), 0));
}

Text QtDesktopLocale::ToUpper(const Text& text) {
  QString composed = ToQString(text).normalized(QString::NormalizationForm_C);
  // a to z are A to Z on every desktop: a Turkish one's rules would make i the dotted İ, which no answer in A to Z
  // holds. Only the letters beyond them are the desktop's to upper-case.
  for (QChar& c : composed) {
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  }
  // Unicode's capital of ß is "SS", two letters where the board has one place.
  composed.replace(QChar(0x00DF), QChar(0x1E9E));
  return FromQString(letters_.toUpper(composed).normalized(QString::NormalizationForm_C));
}

}  // namespace tarvello
