// Reading the puzzle library: the field reader, the records and the start-up load.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/puzzle_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/text_code_page.h"
#include "game/guess.h"

namespace tarvello {

namespace {

using Traits = std::char_traits<char>;

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool IsBlank(int c) { return c == ' ' || c == '\t'; }

}  // namespace

FieldLimitError::FieldLimitError(Kind kind)
    : std::runtime_error(kind == Kind::kField ? "a field is too long" : "the input is too long"), kind_(kind) {}

PuzzleRecordError::PuzzleRecordError(int record, const std::string& problem)
    : std::runtime_error(problem), record_(record) {}

int FieldReader::Peek() {
  if (!pending_.empty()) return Traits::to_int_type(pending_.front());
  return in_.rdbuf()->sgetc();
}

int FieldReader::Take() {
  int c;
  if (!pending_.empty()) {
    c = Traits::to_int_type(pending_.front());
    pending_.erase(0, 1);
  } else {
    c = in_.rdbuf()->sbumpc();
    if (c == Traits::eof()) return c;
  }
  if (taken_ >= kMaxLibraryBytes) throw FieldLimitError(FieldLimitError::Kind::kInput);
  ++taken_;
  return c;
}

// Only the whole mark is dropped: "\xEF" alone is a Windows-1252 letter and stays text, as does "\xEF\xBB".
void FieldReader::SkipByteOrderMark() {
  static constexpr char kMark[] = "\xEF\xBB\xBF";
  std::streambuf* buf = in_.rdbuf();
  while (pending_.size() < 3 && buf->sgetc() == Traits::to_int_type(kMark[pending_.size()])) {
    pending_.push_back(Traits::to_char_type(buf->sbumpc()));
  }
  if (pending_.size() == 3) {
    pending_.clear();
    taken_ += 3;
  }
}

// How the reader settles the cases a library file may leave open:
// - blanks and tabs around an unquoted field are dropped; a quoted field keeps everything between its quotes;
// - text after a closing quote, up to the next comma or line end, is dropped;
// - a double quote inside an unquoted field is an ordinary character;
// - a quote left open runs to the end of the file;
// - lines holding nothing at all are skipped; a comma is always followed by a field, even at the end of the file;
// - the last line needs no line end, and a whole UTF-8 byte-order mark at the start is skipped.
bool FieldReader::Next(std::string& field) {
  field.clear();
  if (in_.rdbuf() == nullptr) return false;
  const int eof = Traits::eof();
  const auto keep = [&field](int c) {
    if (field.size() >= kMaxFieldBytes) throw FieldLimitError(FieldLimitError::Kind::kField);
    field.push_back(Traits::to_char_type(c));
  };

  if (atStart_) {
    atStart_ = false;
    SkipByteOrderMark();
  }

  int c = Peek();
  if (!afterComma_) {
    while (IsLineEnd(c)) {
      Take();
      if (c == '\r' && Peek() == '\n') Take();  // CR LF is one line end
      c = Peek();
    }
    if (c == eof) return false;
  }
  afterComma_ = false;

  while (IsBlank(c)) {
    Take();
    c = Peek();
  }

  if (c == '"') {
    Take();
    for (c = Take(); c != eof && c != '"'; c = Take()) keep(c);
    // Whatever follows the closing quote up to the separator is not part of the field.
    for (c = Take(); c != eof && c != ',' && !IsLineEnd(c); c = Take()) {
    }
  } else {
    for (c = Take(); c != eof && c != ',' && !IsLineEnd(c); c = Take()) keep(c);
    while (!field.empty() && IsBlank(field.back())) field.pop_back();
  }

  if (c == ',') {
    afterComma_ = true;
  } else if (IsLineEnd(c)) {
    if (c == '\r' && Peek() == '\n') Take();
  } else if (Peek() == eof) {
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

std::string ControlProblem(const Text& text) {
  const auto control = std::find_if(text.begin(), text.end(), IsControl);
  if (control == text.end()) return {};
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*control));
  return std::string(" holds a control character (") + code + ")";
}

}  // namespace

std::string UnplayableRecordProblem(const PuzzleRecord& record, int number) {
  const std::string answerOf = "the answer of record " + std::to_string(number);
  if (record.answer.empty()) return answerOf + " is empty";
  if (std::all_of(record.answer.begin(), record.answer.end(), IsSpace)) return answerOf + " holds only blanks";
  if (std::string p = ControlProblem(record.answer); !p.empty()) return answerOf + p;
  if (std::string p = ControlProblem(record.category); !p.empty()) {
    return "the category of record " + std::to_string(number) + p;
  }
  return {};
}

namespace {

// Hands out the bytes of an open file, never more than `budget` of them in all, and closes it when done.
class FileSource : public std::streambuf {
 public:
  FileSource(int fd, std::uint64_t budget) : fd_(fd), budget_(budget), buffer_(64 * 1024) {}
  ~FileSource() override { ::close(fd_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  int error() const { return error_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return Traits::to_int_type(*gptr());
    if (budget_ == 0 || error_ != 0) return Traits::eof();
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), budget_));
    ssize_t got;
    do {
      got = ::read(fd_, buffer_.data(), want);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
      if (got < 0) error_ = errno;
      return Traits::eof();
    }
    budget_ -= static_cast<std::uint64_t>(got);
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return Traits::to_int_type(buffer_[0]);
  }

 private:
  int fd_;
  std::uint64_t budget_;
  std::vector<char> buffer_;
  int error_ = 0;
};

const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no ordinary file";
}

PuzzleLibraryError NotRegular(const std::string& shown, mode_t mode) {
  return PuzzleLibraryError("The puzzle library \"" + shown + "\" is not a regular file: it is " + KindOfFile(mode) +
                            ".");
}

// Looked at before it is opened, so that a pipe or a device is never opened at all; looked at again once open,
// in case the name was given to something else in between. Opening without blocking keeps a pipe from holding
// the game should it come to that.
int OpenRegularFile(const std::filesystem::path& path, const std::string& shown) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) throw NotRegular(shown, info.st_mode);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    throw PuzzleLibraryError("Cannot open the puzzle library \"" + shown + "\": " + std::strerror(err) + ".");
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw NotRegular(shown, info.st_mode);
  }
  return fd;
}

}  // namespace

void LoadPuzzles(GameState& state, GameServices& services, const std::string& folder) {
  services.cues.PlayCue(cue::kStartup, SND_SYNC);

  const std::filesystem::path path = std::filesystem::path(folder) / kLibraryFileName;
  const std::string shown = path.string();

  std::vector<PuzzleRecord> records;
  {
    // One byte past the limit, so that the reader can tell a file that goes on from one that ends there.
    FileSource source(OpenRegularFile(path, shown), kMaxLibraryBytes + 1);
    std::istream in(&source);
    try {
      records = ReadPuzzleRecords(in, kLibrarySize);
    } catch (const PuzzleRecordError& e) {
      throw PuzzleLibraryError("The puzzle library \"" + shown + "\" cannot be used: " + e.what() + ".");
    }
    if (source.error() != 0) {
      throw PuzzleLibraryError("Cannot read the puzzle library \"" + shown + "\": " + std::strerror(source.error()) +
                               ".");
    }
  }
  if (static_cast<int>(records.size()) < kLibrarySize) {
    throw PuzzleLibraryError("The puzzle library \"" + shown + "\" ends early: it holds " +
                             std::to_string(records.size()) + " complete puzzles of the " +
                             std::to_string(kLibrarySize) + " needed.");
  }

  // Guesses arrive in capitals, so answers are read in capitals too; otherwise a small letter could never be found.
  for (int k = 1; k <= kLibrarySize; ++k) {
    PuzzleRecord& record = records[static_cast<std::size_t>(k - 1)];
    record.answer = UpperCase(record.answer, services.locale);
    if (const std::string problem = UnplayableRecordProblem(record, k); !problem.empty()) {
      throw PuzzleLibraryError("The puzzle library \"" + shown + "\" cannot be played: " + problem + ".");
    }
  }
  for (int k = 1; k <= kLibrarySize; ++k) {
    state.puzzles[k] = std::move(records[static_cast<std::size_t>(k - 1)].answer);
    state.categories[k] = std::move(records[static_cast<std::size_t>(k - 1)].category);
  }
  services.window.SetCaption(Label::lblStat, U"Welcome to Tarvello. Click New Game to begin");
}

}  // namespace tarvello
