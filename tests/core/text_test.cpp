// The rules' text type: UTF-8 read leniently or strictly and written back, and decimal digits.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "core/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarvello {
namespace {

// Runs a table of byte strings through both decoders, then checks the encoder by reading its
// output back, and last the decimal formatter. Each row pairs the lenient text with the strict
// result, so the two decoders are held to the same view of which bytes are malformed.
struct Utf8Case {
  const char* what;
  std::string bytes;
  Text lenient;                // each malformed byte as U+FFFD
  std::optional<Text> strict;  // nothing when any byte is malformed
};

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, ReplacesOrRefusesEachMalformedByte) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(FromUtf8(c.bytes), c.lenient);
  EXPECT_EQ(FromStrictUtf8(c.bytes), c.strict);
}

// Replacement goes byte by byte: E0 80 AF yields three U+FFFD, not one for the whole sequence. A
// row holding a NUL needs its length given, since a plain literal would end there.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Decoding,
    testing::Values(Utf8Case{"empty", "", U"", U""}, Utf8Case{"ascii", "PIZZA PIE", U"PIZZA PIE", U"PIZZA PIE"},
                    Utf8Case{"two-byte", "CAF\xC3\x89", U"CAF\u00C9", U"CAF\u00C9"},
                    Utf8Case{"three-byte", "\xE1\xBA\x9E", U"\u1E9E", U"\u1E9E"},
                    Utf8Case{"four-byte", "\xF0\x9F\x8E\xA1", U"\U0001F3A1", U"\U0001F3A1"},
                    Utf8Case{"highest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", U"\U0010FFFF"},
                    Utf8Case{"nul kept", std::string("A\0B", 3), Text(U"A\0B", 3), Text(U"A\0B", 3)},
                    Utf8Case{"lone continuation", "A\x80Z", U"A\uFFFDZ", std::nullopt},
                    Utf8Case{"overlong two-byte", "\xC0\xAF", U"\uFFFD\uFFFD", std::nullopt},
                    Utf8Case{"overlong three-byte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", std::nullopt},
                    Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", std::nullopt},
                    Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", std::nullopt},
                    Utf8Case{"cut short at the end", "OK\xE2\x82", U"OK\uFFFD\uFFFD", std::nullopt},
                    Utf8Case{"lead byte then ascii", "\xC3Z", U"\uFFFDZ", std::nullopt},
                    Utf8Case{"Windows-1252 e acute", "CAF\xE9", U"CAF\uFFFD", std::nullopt}),
    [](const testing::TestParamInfo<Utf8Case>& info) {
      std::string name;
      // GoogleTest accepts only letters, digits and underscores here and needs unique names, so
      // two descriptions must not differ in punctuation alone: "two-byte" becomes "two_byte". The
      // cast keeps a negative char out of isalnum, where it is undefined.
      for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(Utf8Encoding, WritesWhatItReadsAndReplacesWhatNoUtf8CanHold) {
  for (const Text& text : {Text(U"CAF\u00C9"), Text(U"\u1E9E\U0001F3A1"), Text(U"A\0B", 3), Text()}) {
    EXPECT_EQ(FromStrictUtf8(ToUtf8(text)), text);
  }
  // A surrogate or a value past U+10FFFF comes out as EF BF BD, the bytes of U+FFFD, so such text
  // cannot survive the round trip above.
  EXPECT_EQ(ToUtf8(Text(1, char32_t{0xD800})), "\xEF\xBF\xBD");
  EXPECT_EQ(ToUtf8(Text(1, char32_t{0x110000})), "\xEF\xBF\xBD");
}

TEST(DecimalDigits, ShowPlainDigitsWithAMinusSignWhenNegative) {
  EXPECT_EQ(DecimalText(0), U"0");
  EXPECT_EQ(DecimalText(602), U"602");
  EXPECT_EQ(DecimalText(-1), U"-1");
  // The lowest 16-bit value, whose magnitude 32768 does not fit in 16 signed bits.
  EXPECT_EQ(DecimalText(-32768), U"-32768");
}

}  // namespace
}  // namespace tarvello
