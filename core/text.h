// The rules' text type: one element per character, so positions count characters as the board does.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <string>
#include <string_view>

namespace tarvello {

using Text = std::u32string;

// The five vowels, bought rather than guessed, as the vowel buttons show them from left to right.
inline constexpr char32_t kVowels[] = {U'A', U'E', U'I', U'O', U'U'};
inline constexpr int kVowelCount = 5;

// Vowel 0 to 4 as a one-letter text; empty for any other index.
inline Text VowelText(int index) { return index >= 0 && index < kVowelCount ? Text(1, kVowels[index]) : Text(); }

// UTF-8 in and out; malformed bytes become U+FFFD.
Text FromUtf8(std::string_view utf8);
std::string ToUtf8(const Text& text);

// A letter of any alphabet, cased or not (Unicode general category L).
bool IsLetter(char32_t c);

// Plain decimal digits with a leading minus sign when negative, as the turns and puzzle number are shown.
Text DecimalText(long long value);

}  // namespace tarvello
