// Reading the puzzle library: records from the field reader, what a playable record is, and the start-up load.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/puzzle_library.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "game/guess.h"
#include "game/letters.h"
#include "game/shown_state.h"
#include "game/text_code_page.h"

namespace tarvello {

PuzzleRecordError::PuzzleRecordError(int record, const std::string& problem)
    : std::runtime_error(problem), record_(record) {}

std::vector<PuzzleRecord> ReadPuzzleRecords(std::istream& in, int wanted) {
  std::vector<PuzzleRecord> records;
  if (wanted > 0) records.reserve(static_cast<std::size_t>(wanted));
  FieldReader reader(in);
  std::string answer;
  std::string category;
  while (static_cast<int>(records.size()) < wanted) {
    const int number = static_cast<int>(records.size()) + 1;
    const char* field = "answer";
    try {
      if (!reader.Next(answer)) break;
      field = "category";
      if (!reader.Next(category)) break;
    } catch (const FieldLimitError& e) {
      if (e.kind() == FieldLimitError::Kind::kField) {
        throw PuzzleRecordError(number, std::string("the ") + field + " of record " + std::to_string(number) +
                                            " is longer than " + std::to_string(kMaxFieldBytes) +
                                            " bytes, the most a field may hold");
      }
      throw PuzzleRecordError(number, "record " + std::to_string(number) + " does not end within the first " +
                                          std::to_string(kMaxLibraryBytes) +
                                          " bytes of the file, the most the game reads");
    }
    records.push_back({DecodeLibraryText(answer), DecodeLibraryText(category)});
  }
  return records;
}

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Unicode's space separators: characters that show as nothing on the board.
bool IsSpace(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The first control character, as U+XXXX, or nothing.
std::string FirstControl(const Text& text) {
  const auto control = std::find_if(text.begin(), text.end(), IsControl);
  if (control == text.end()) return {};
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*control));
  return code;
}

}  // namespace

std::string RecordWarning(const PuzzleRecord& record, int number) {
  std::vector<std::string> notes;
  const Text& answer = record.answer;
  if (answer.empty()) {
    notes.emplace_back("the answer is empty; that puzzle cannot be won");
  } else if (std::all_of(answer.begin(), answer.end(), IsSpace)) {
    notes.emplace_back("the answer holds only blanks; its board starts complete");
  } else if (std::none_of(answer.begin(), answer.end(), IsLetter)) {
    notes.emplace_back("the answer holds no letter; its board starts complete");
  }
  if (const std::string code = FirstControl(answer); !code.empty()) {
    notes.emplace_back("the answer holds a control character (" + code + "), which the board shows as it is");
  }
  if (const std::string code = FirstControl(record.category); !code.empty()) {
    notes.emplace_back("the category holds a control character (" + code + ")");
  }
  if (notes.empty()) return {};
  std::string warning = "record " + std::to_string(number) + ": " + notes.front();
  for (std::size_t i = 1; i < notes.size(); ++i) warning += "; " + notes[i];
  return warning;
}

namespace {

using Traits = std::char_traits<char>;

// Hands the field reader the bytes of an open file, never more than `budget` of them in all.
class FileBytes : public std::streambuf {
 public:
  FileBytes(ReadableFile& file, std::uint64_t budget) : file_(file), budget_(budget), buffer_(64 * 1024) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return Traits::to_int_type(*gptr());
    if (budget_ == 0) return Traits::eof();
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), budget_));
    const std::size_t got = file_.Read(buffer_.data(), want);
    if (got == 0) return Traits::eof();
    budget_ -= got;
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return Traits::to_int_type(buffer_[0]);
  }

 private:
  ReadableFile& file_;
  std::uint64_t budget_;
  std::vector<char> buffer_;
};

PuzzleLibraryError Unreadable(const std::string& shown, const FileError& e) {
  switch (e.kind()) {
    case FileError::Kind::kNotRegular:
      return PuzzleLibraryError("The puzzle library \"" + shown + "\" is not a regular file: it is " + e.what() + ".");
    case FileError::Kind::kCannotOpen:
      return PuzzleLibraryError("Cannot open the puzzle library \"" + shown + "\": " + e.what() + ".");
    case FileError::Kind::kCannotRead: break;
  }
  return PuzzleLibraryError("Cannot read the puzzle library \"" + shown + "\": " + e.what() + ".");
}

}  // namespace

std::vector<std::string> LoadPuzzles(GameState& state, GameServices& services, const std::string& folder) {
  services.cues.PlayCue(cue::kStartup, CueMode::Sync);

  const std::filesystem::path path = std::filesystem::path(folder) / kLibraryFileName;
  const std::string shown = path.string();

  std::vector<PuzzleRecord> records;
  try {
    const std::unique_ptr<ReadableFile> file = services.files.OpenRegular(shown);
    // One byte past the limit, so that the reader can tell a file that goes on from one that ends there.
    FileBytes bytes(*file, kMaxLibraryBytes + 1);
    std::istream in(&bytes);
    records = ReadPuzzleRecords(in, kLibrarySize);
  } catch (const FileError& e) {
    throw Unreadable(shown, e);
  } catch (const PuzzleRecordError& e) {
    throw PuzzleLibraryError("The puzzle library \"" + shown + "\" cannot be used: " + e.what() + ".");
  }
  if (static_cast<int>(records.size()) < kLibrarySize) {
    throw PuzzleLibraryError("The puzzle library \"" + shown + "\" ends early: it holds " +
                             std::to_string(records.size()) + " complete puzzles of the " +
                             std::to_string(kLibrarySize) + " needed.");
  }

  // Guesses arrive in capitals, so answers are read in capitals too; otherwise a small letter could never be found.
  // A record that loads but plays oddly (no letters, a control character) is the library's own choice: it loads,
  // and the player is told which.
  std::vector<std::string> warnings;
  for (int k = 1; k <= kLibrarySize; ++k) {
    PuzzleRecord& record = records[static_cast<std::size_t>(k - 1)];
    record.answer = UpperCase(record.answer, services.locale);
    if (std::string warning = RecordWarning(record, k); !warning.empty()) warnings.push_back(shown + ", " + warning);
  }
  for (int k = 1; k <= kLibrarySize; ++k) {
    state.puzzles[k] = std::move(records[static_cast<std::size_t>(k - 1)].answer);
    state.categories[k] = std::move(records[static_cast<std::size_t>(k - 1)].category);
  }
  ShowStatus(state, services.window, U"Welcome to Tarvello. Click New Game to begin");
  return warnings;
}

}  // namespace tarvello
