// Reading the puzzle library "puzzle.tarvello": consecutive pairs of fields, answer then category.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/field_reader.h"
#include "game/game_services.h"
#include "game/game_state.h"

namespace tarvello {

inline constexpr char kLibraryFileName[] = "puzzle.tarvello";

struct PuzzleRecord {
  Text answer;
  Text category;
};

// A record the game cannot take, by its number counted from 1.
class PuzzleRecordError : public std::runtime_error {
 public:
  PuzzleRecordError(int record, const std::string& problem);
  int record() const { return record_; }

 private:
  int record_;
};

// Reads up to `wanted` records and nothing after them; fewer come back when the input ends early.
// Throws PuzzleRecordError for the record that goes past a limit of FieldReader.
std::vector<PuzzleRecord> ReadPuzzleRecords(std::istream& in, int wanted);

// What the player should be told of a record that loads but will not play as a puzzle should: an answer that is
// empty or has no letter to guess, a control character in the answer or the category. Empty for a good record.
// "record 17: the answer is empty; that puzzle cannot be won"
std::string RecordWarning(const PuzzleRecord& record, int number);

class PuzzleLibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Plays the start-up cue, then fills the library from folder/puzzle.tarvello, answers in capitals, and greets the
// player. Returns a warning for each record that loaded but will not play as a puzzle should, naming the file and
// the record. Throws PuzzleLibraryError, naming the file and the problem, when the file is no regular file, cannot
// be read, goes past a limit or ends early.
std::vector<std::string> LoadPuzzles(GameState& state, GameServices& services, const std::string& folder);

}  // namespace tarvello
