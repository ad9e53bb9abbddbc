// UTF-8 conversion for the rules' text type.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "core/text.h"

#include <utility>

namespace tarvello {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// One character decoded from the front of the bytes, and how many bytes it took; a malformed sequence yields no
// character and takes one byte, so the decoding goes on at the next.
struct Decoded {
  std::optional<char32_t> character;
  std::size_t length = 1;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The count of continuation bytes a lead byte announces and its payload bits; -1 for a byte no sequence starts with
// (a continuation byte, and C0, C1 and F5 to FF, which could only start an overlong or too large character).
std::pair<int, char32_t> Lead(unsigned char lead) {
  if (lead < 0x80) return {0, lead};
  if (lead >= 0xC2 && lead <= 0xDF) return {1, lead & 0x1Fu};
  if (lead >= 0xE0 && lead <= 0xEF) return {2, lead & 0x0Fu};
  if (lead >= 0xF0 && lead <= 0xF4) return {3, lead & 0x07u};
  return {-1, 0};
}

Decoded DecodeOne(std::string_view bytes) {
  const auto [extra, payload] = Lead(static_cast<unsigned char>(bytes[0]));
  if (extra < 0 || bytes.size() <= static_cast<std::size_t>(extra)) return {};
  char32_t cp = payload;
  for (int k = 1; k <= extra; ++k) {
    const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(k)]);
    if (!IsContinuation(byte)) return {};
    cp = (cp << 6) | (byte & 0x3Fu);
  }
  const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, static_cast<std::size_t>(extra) + 1};
}

// The text, each malformed byte either replaced (strict off) or ending the decoding with nothing (strict on).
std::optional<Text> Decode(std::string_view utf8, bool strict) {
  Text out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const Decoded one = DecodeOne(utf8);
    if (!one.character && strict) return std::nullopt;
    out.push_back(one.character.value_or(kReplacement));
    utf8.remove_prefix(one.length);
  }
  return out;
}

}  // namespace

Text FromUtf8(std::string_view utf8) { return *Decode(utf8, false); }

std::optional<Text> FromStrictUtf8(std::string_view utf8) { return Decode(utf8, true); }

std::string ToUtf8(const Text& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

Text DecimalText(long long value) {
  const std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

}  // namespace tarvello
