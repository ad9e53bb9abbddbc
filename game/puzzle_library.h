// Reading the puzzle library "puzzle.tarvello": consecutive pairs of fields, answer then category.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_services.h"
#include "core/game_state.h"

namespace tarvello {

inline constexpr char kLibraryFileName[] = "puzzle.tarvello";

// The longest field the reader holds: dozens of times any phrase the board's four lines can show.
inline constexpr std::size_t kMaxFieldBytes = 4096;
// How far into the file the records must all lie: room for all 1204 fields at the field limit and their
// separators, and still small enough that a runaway file stops the load at once.
inline constexpr std::uint64_t kMaxLibraryBytes = 8u << 20;

// A limit of the reader that the input went past.
class FieldLimitError : public std::runtime_error {
 public:
  enum class Kind { kField, kInput };
  explicit FieldLimitError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Reads one field after another: a comma or a line end ends a field, and a field in double quotes keeps its commas.
// Throws FieldLimitError rather than hold a field longer than kMaxFieldBytes or take a byte past kMaxLibraryBytes.
class FieldReader {
 public:
  explicit FieldReader(std::istream& in) : in_(in) {}
  // False once the input has ended before a field could start.
  bool Next(std::string& field);

 private:
  int Peek();
  int Take();
  void SkipByteOrderMark();

  std::istream& in_;
  bool atStart_ = true;
  bool afterComma_ = false;
  std::uint64_t taken_ = 0;
  // Bytes looked at for a byte-order mark that turned out to be text.
  std::string pending_;
};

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

// What makes a record unplayable: an empty or blank answer, a control character in the answer or the category.
// Empty when the record can be played.
std::string UnplayableRecordProblem(const PuzzleRecord& record, int number);

class PuzzleLibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Plays the start-up cue, then fills the library from folder/puzzle.tarvello, answers in capitals, and greets the
// player. Throws PuzzleLibraryError, naming the file and the problem, when the file is no regular file, cannot be
// read, goes past a limit, ends early or holds a record that cannot be played.
void LoadPuzzles(GameState& state, GameServices& services, const std::string& folder);

}  // namespace tarvello
