// Decoding library text: UTF-8 when valid, Windows-1252 otherwise.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/text_code_page.h"

#include <array>

namespace tarvello {

namespace {

// 0x80 to 0x9F in Windows-1252; the rest of the high half equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// Walks the text one sequence at a time: the lead byte sets how many continuation bytes must
// follow and narrows the first of them. One bad sequence rejects the whole text; an empty text is
// valid.
bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int extra;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they fall through to the refusal,
    // as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      return false;
    }
    // i + extra is the sequence's last byte, so a character cut off by the end fails here, before
    // the loop could read past it.
    if (i + static_cast<std::size_t>(extra) >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
      const unsigned char lo = k == 1 ? low : 0x80;
      const unsigned char hi = k == 1 ? high : 0xBF;
      if (c < lo || c > hi) return false;
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

Text DecodeWindows1252(std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    const unsigned char c = static_cast<unsigned char>(b);
    out.push_back(c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : static_cast<char32_t>(c));
  }
  return out;
}

// The choice covers the whole text: a single invalid byte turns every byte into its own
// Windows-1252 character.
Text DecodeLibraryText(std::string_view bytes) {
  if (!IsValidUtf8(bytes)) return DecodeWindows1252(bytes);
  Text out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    // The validation above lets the lead byte alone give the length, and bytes[i + k] needs no
    // bounds check.
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask drops the lead's length bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29
    // gives U+00E9.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace tarvello
