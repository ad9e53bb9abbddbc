// The library file's field reader: a comma or a line end ends a field, and a field in double quotes keeps its commas.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>

namespace tarvello {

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
  int TakeSeparator();
  int TakeRaw();
  void SkipByteOrderMark();
  // False when the input ends before another field starts.
  bool SkipEmptyLines();
  void ReadQuoted(std::string& field);
  void ReadUnquoted(std::string& field);
  // The comma or line end after a field, or the end of the input.
  void TakeFieldEnd();

  std::istream& in_;
  bool atStart_ = true;
  bool afterComma_ = false;
  std::uint64_t taken_ = 0;
  // Bytes looked at for a byte-order mark that turned out to be text.
  std::string pending_;
};

}  // namespace tarvello
