// Money as the desktop shows it, and upper-casing by Qt's Unicode rules.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/desktop_formats.h"

#include <gtest/gtest.h>

namespace tarvello {
namespace {

struct CurrencyCase {
  QLocale locale;
  std::int64_t tenThousandths;
  const char32_t* withDecimals;
  const char32_t* withoutDecimals;
};

TEST(DesktopCurrency, FollowsTheLocaleAndFallsBackToUsEnglishWithoutACurrency) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const CurrencyCase cases[] = {
      {us, 12'000'000, U"$1,200.00", U"$1,200"},
      {us, 0, U"$0.00", U"$0"},
      {us, 2'500'000, U"$250.00", U"$250"},
      {us, 12'345'678, U"$1,234.57", U"$1,235"},
      {QLocale::c(), 12'000'000, U"$1,200.00", U"$1,200"},
      {german, 12'000'000, U"1.200,00\u00A0\u20AC", U"1.200\u00A0\u20AC"},
  };
  for (const CurrencyCase& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString() + " " + std::to_string(c.tenThousandths));
    QtDesktopLocale locale(c.locale);
    EXPECT_EQ(locale.Currency(Money{c.tenThousandths}), c.withDecimals);
    EXPECT_EQ(locale.CurrencyWithoutDecimals(Money{c.tenThousandths}), c.withoutDecimals);
  }
}

TEST(DesktopCurrency, NegativeScoresUseTheLocalesOwnForm) {
  QtDesktopLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
  const Text shown = locale.Currency(Money::Whole(-50));
  EXPECT_NE(shown.find(U"50.00"), Text::npos);
  EXPECT_TRUE(shown.front() == U'-' || shown.front() == U'(') << ToUtf8(shown);
}

TEST(DesktopUpperCase, FollowsUnicodeIncludingLettersThatGrow) {
  QtDesktopLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(locale.ToUpper(U"abc xyz"), U"ABC XYZ");
  EXPECT_EQ(locale.ToUpper(U"\u00E9"), U"\u00C9");
  EXPECT_EQ(locale.ToUpper(U"\u00DF"), U"SS");
  EXPECT_EQ(locale.ToUpper(U"1-?"), U"1-?");
}

}  // namespace
}  // namespace tarvello
