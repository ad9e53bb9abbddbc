// Reading the puzzle library "puzzle.tarvello": consecutive pairs of fields, answer then category.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_services.h"
#include "core/game_state.h"

namespace tarvello {

inline constexpr char kLibraryFileName[] = "puzzle.tarvello";

// Reads one field after another: a comma or a line end ends a field, and a field in double quotes keeps its commas.
class FieldReader {
 public:
  explicit FieldReader(std::istream& in) : in_(in) {}
  // False once the input has ended before a field could start.
  bool Next(std::string& field);

 private:
  std::istream& in_;
  bool atStart_ = true;
  bool afterComma_ = false;
};

struct PuzzleRecord {
  Text answer;
  Text category;
};

// Reads up to `wanted` records and nothing after them; fewer come back when the input ends early.
std::vector<PuzzleRecord> ReadPuzzleRecords(std::istream& in, int wanted);

class PuzzleLibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Plays the start-up cue, then fills the library from folder/puzzle.tarvello and greets the player.
// Throws PuzzleLibraryError, naming the file and the problem, when the file cannot be read or ends early.
void LoadPuzzles(GameState& state, GameServices& services, const std::string& folder);

}  // namespace tarvello
