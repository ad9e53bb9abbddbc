// What makes a library record playable and fit for the board, as checks that name each broken rule.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle_library.h"

namespace tarvello::content {

inline constexpr int kMinHiddenLetters = 4;
inline constexpr int kMinCategories = 10;
inline constexpr int kMaxCategories = 15;
// No category may crowd the others: at most a fifth of the library.
inline constexpr int kMaxPerCategory = kLibrarySize / 5;

// Each entry names one rule the answer breaks; an empty list means the player can solve it.
std::vector<std::string> AnswerProblems(const Text& answer);
std::vector<std::string> CategoryProblems(const Text& category);

// Checks the bytes of a library file for one `"answer","category"` record a line, each ended by CR LF.
// Each entry names the line and what is wrong with it.
std::vector<std::string> FileLayoutProblems(std::string_view bytes);

// The shipped library, read with the game's own reader; asks for one record more than the game reads
// so that a file with extra records shows up.
std::vector<PuzzleRecord> ReadShippedLibrary();
std::string ReadShippedLibraryBytes();

// "puzzle 17 "ANSWER" (Category)", for messages.
std::string Describe(int number, const PuzzleRecord& record);

// Empty when a check found what a case expects: no problem for "", else a problem naming `expected`.
std::string Verdict(const std::vector<std::string>& problems, const std::string& expected);

// Joins problem lines so a failing check prints every breach at once.
std::string Listing(const std::vector<std::string>& problems);

}  // namespace tarvello::content
