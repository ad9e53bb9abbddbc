// Reading the puzzle library: the field reader, the records and the start-up load.
#include "game/puzzle_library.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/text_code_page.h"

namespace tarvello {

namespace {

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool IsBlank(int c) { return c == ' ' || c == '\t'; }

// Consumes one line end; CR LF counts as one.
void SkipLineEnd(std::streambuf& buf, int c) {
  if (c == '\r' && buf.sgetc() == '\n') buf.sbumpc();
}

}  // namespace

// How the reader settles the cases a library file may leave open:
// - blanks and tabs around an unquoted field are dropped; a quoted field keeps everything between its quotes;
// - text after a closing quote, up to the next comma or line end, is dropped;
// - a double quote inside an unquoted field is an ordinary character;
// - a quote left open runs to the end of the file;
// - lines holding nothing at all are skipped; a comma is always followed by a field, even at the end of the file;
// - the last line needs no line end, and a UTF-8 byte-order mark at the start is skipped.
bool FieldReader::Next(std::string& field) {
  field.clear();
  std::streambuf* buf = in_.rdbuf();
  if (buf == nullptr) return false;
  using Traits = std::char_traits<char>;
  const int eof = Traits::eof();

  if (atStart_) {
    atStart_ = false;
    static constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
    if (buf->sgetc() == kBom[0]) {
      buf->sbumpc();
      if (buf->sgetc() == kBom[1]) {
        buf->sbumpc();
        if (buf->sgetc() == kBom[2]) buf->sbumpc();
      }
    }
  }

  int c = buf->sgetc();
  if (!afterComma_) {
    while (IsLineEnd(c)) {
      buf->sbumpc();
      SkipLineEnd(*buf, c);
      c = buf->sgetc();
    }
    if (c == eof) return false;
  }
  afterComma_ = false;

  while (IsBlank(c)) {
    buf->sbumpc();
    c = buf->sgetc();
  }

  if (c == '"') {
    buf->sbumpc();
    for (c = buf->sbumpc(); c != eof && c != '"'; c = buf->sbumpc()) field.push_back(Traits::to_char_type(c));
    // Whatever follows the closing quote up to the separator is not part of the field.
    for (c = buf->sbumpc(); c != eof && c != ',' && !IsLineEnd(c); c = buf->sbumpc()) {
    }
  } else {
    for (c = buf->sbumpc(); c != eof && c != ',' && !IsLineEnd(c); c = buf->sbumpc()) {
      field.push_back(Traits::to_char_type(c));
    }
    while (!field.empty() && IsBlank(field.back())) field.pop_back();
  }

  if (c == ',') {
    afterComma_ = true;
  } else if (IsLineEnd(c)) {
    SkipLineEnd(*buf, c);
  } else if (in_.rdbuf()->sgetc() == eof) {
    in_.setstate(std::ios::eofbit);
  }
  return true;
}

std::vector<PuzzleRecord> ReadPuzzleRecords(std::istream& in, int wanted) {
  std::vector<PuzzleRecord> records;
  if (wanted > 0) records.reserve(static_cast<std::size_t>(wanted));
  FieldReader reader(in);
  std::string answer;
  std::string category;
  while (static_cast<int>(records.size()) < wanted) {
    if (!reader.Next(answer) || !reader.Next(category)) break;
    records.push_back({DecodeLibraryText(answer), DecodeLibraryText(category)});
  }
  return records;
}

void LoadPuzzles(GameState& state, GameServices& services, const std::string& folder) {
  services.cues.PlayCue(cue::kStartup, SND_SYNC);

  const std::filesystem::path path = std::filesystem::path(folder) / kLibraryFileName;
  const std::string shown = path.string();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    throw PuzzleLibraryError("The puzzle library \"" + shown + "\" is a folder, not a file.");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    const int err = errno;
    throw PuzzleLibraryError("Cannot open the puzzle library \"" + shown + "\": " +
                             (err != 0 ? std::strerror(err) : "it cannot be opened") + ".");
  }

  const std::vector<PuzzleRecord> records = ReadPuzzleRecords(file, kLibrarySize);
  if (file.bad()) {
    throw PuzzleLibraryError("Cannot read the puzzle library \"" + shown + "\": reading it failed.");
  }
  file.close();
  if (static_cast<int>(records.size()) < kLibrarySize) {
    throw PuzzleLibraryError("The puzzle library \"" + shown + "\" ends early: it holds " +
                             std::to_string(records.size()) + " complete puzzles of the " +
                             std::to_string(kLibrarySize) + " needed.");
  }

  for (int k = 1; k <= kLibrarySize; ++k) {
    state.puzzles[k] = records[static_cast<std::size_t>(k - 1)].answer;
    state.categories[k] = records[static_cast<std::size_t>(k - 1)].category;
  }
  services.window.SetCaption(Label::lblStat, U"Welcome to Tarvello. Click New Game to begin");
}

}  // namespace tarvello
