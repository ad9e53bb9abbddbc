// The letters the rules know: which characters the board hides, and the five vowels a player buys at their price.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <iterator>

#include "core/money.h"
#include "core/text.h"

namespace tarvello {

// The five vowels, bought rather than guessed, as the vowel buttons show them from left to right.
inline constexpr char32_t kVowels[] = {U'A', U'E', U'I', U'O', U'U'};
inline constexpr int kVowelCount = static_cast<int>(std::size(kVowels));
inline constexpr Money kVowelPrice = Money::Whole(250);

// Vowel 0 to 4 as a one-letter text; empty for any other index.
inline Text VowelText(int index) { return index >= 0 && index < kVowelCount ? Text(1, kVowels[index]) : Text(); }

// What the board shows for each letter still hidden.
inline constexpr char32_t kHiddenLetter = U'-';

// A letter of any alphabet, cased or not (Unicode general category L): what the board hides as "-".
bool IsLetter(char32_t c);

}  // namespace tarvello
