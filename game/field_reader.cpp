// Reading the library file field by field, within the limits that keep a runaway file from holding the game.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "game/field_reader.h"

namespace tarvello {

namespace {

using Traits = std::char_traits<char>;

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool Separates(int next) { return next == Traits::eof() || next == ',' || IsLineEnd(next); }

void Keep(std::string& field, int c) {
  if (field.size() >= kMaxFieldBytes) throw FieldLimitError(FieldLimitError::Kind::kField);
  field.push_back(Traits::to_char_type(c));
}

}  // namespace

FieldLimitError::FieldLimitError(Kind kind)
    : std::runtime_error(kind == Kind::kField ? "a field is too long" : "the input is too long"), kind_(kind) {}

int FieldReader::Peek() {
  if (!pending_.empty()) return Traits::to_int_type(pending_.front());
  return in_.rdbuf()->sgetc();
}

int FieldReader::Take() {
  const int c = TakeRaw();
  if (c == Traits::eof()) return c;
  if (taken_ >= kMaxLibraryBytes) throw FieldLimitError(FieldLimitError::Kind::kInput);
  ++taken_;
  return c;
}

// The comma or line end that closes a field is counted but may lie past the limit: a record whose last byte is the
// last the limit allows loads with or without its line end.
int FieldReader::TakeSeparator() {
  const int c = TakeRaw();
  if (c != Traits::eof()) ++taken_;
  return c;
}

int FieldReader::TakeRaw() {
  if (!pending_.empty()) {
    const int c = Traits::to_int_type(pending_.front());
    pending_.erase(0, 1);
    return c;
  }
  return in_.rdbuf()->sbumpc();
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
  if (atStart_) {
    atStart_ = false;
    SkipByteOrderMark();
  }
  // A comma is always followed by a field; anywhere else, empty lines come before the next one, or the end.
  if (!afterComma_ && !SkipEmptyLines()) return false;
  afterComma_ = false;

  while (IsBlank(Peek())) Take();
  if (Peek() == '"') {
    ReadQuoted(field);
  } else {
    ReadUnquoted(field);
  }
  TakeFieldEnd();
  return true;
}

bool FieldReader::SkipEmptyLines() {
  for (int c = Peek(); IsLineEnd(c); c = Peek()) {
    Take();
    if (c == '\r' && Peek() == '\n') Take();  // CR LF is one line end
  }
  return Peek() != Traits::eof();
}

void FieldReader::ReadQuoted(std::string& field) {
  Take();
  int c = Take();
  for (; c != Traits::eof() && c != '"'; c = Take()) Keep(field, c);
  // Whatever follows the closing quote up to the separator is not part of the field.
  if (c == Traits::eof()) return;
  while (!Separates(Peek())) Take();
}

void FieldReader::ReadUnquoted(std::string& field) {
  // Blanks are held back until more of the field follows them, so the ones at its end never count against the
  // limit: the field is as long as what it keeps.
  std::string blanks;
  while (!Separates(Peek())) {
    const int next = Take();
    if (IsBlank(next)) {
      blanks.push_back(Traits::to_char_type(next));
      continue;
    }
    for (const char blank : blanks) Keep(field, Traits::to_int_type(blank));
    blanks.clear();
    Keep(field, next);
  }
}

void FieldReader::TakeFieldEnd() {
  const int eof = Traits::eof();
  const int c = Separates(Peek()) && Peek() != eof ? TakeSeparator() : eof;
  if (c == ',') {
    afterComma_ = true;
  } else if (IsLineEnd(c)) {
    if (c == '\r' && Peek() == '\n') TakeSeparator();  // CR LF is one line end
  } else if (Peek() == eof) {
    in_.setstate(std::ios::eofbit);
  }
}

}  // namespace tarvello
