// Decoding library text: UTF-8 when valid, Windows-1252 otherwise.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/text_code_page.h"

#include <array>
#include <optional>
#include <utility>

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

Text DecodeWindows1252(std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    const unsigned char c = static_cast<unsigned char>(b);
    out.push_back(c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : static_cast<char32_t>(c));
  }
  return out;
}

Text DecodeLibraryText(std::string_view bytes) {
  std::optional<Text> text = FromStrictUtf8(bytes);
  return text ? *std::move(text) : DecodeWindows1252(bytes);
}

}  // namespace tarvello
