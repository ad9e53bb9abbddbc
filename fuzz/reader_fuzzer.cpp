// Feeds arbitrary bytes to the puzzle library reader and its text decoding, checking what must hold for any file.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "game/game_state.h"
#include "game/puzzle_library.h"
#include "game/text_code_page.h"

namespace {

using tarvello::PuzzleRecord;

// Hands the bytes over one at a time, so that every field boundary is also a refill boundary.
class TrickleSource : public std::streambuf {
 public:
  explicit TrickleSource(std::string_view bytes) : bytes_(bytes) {}

 protected:
  int_type underflow() override {
    if (next_ >= bytes_.size()) return traits_type::eof();
    char* at = const_cast<char*>(bytes_.data() + next_);
    setg(at, at, at + 1);
    ++next_;
    return traits_type::to_int_type(*at);
  }

 private:
  std::string_view bytes_;
  std::size_t next_ = 0;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

// The records read, or the number of the record that went past a limit of the reader.
struct Reading {
  std::vector<PuzzleRecord> records;
  int failedRecord = 0;
};

Reading ReadRecords(std::istream& in, int wanted) {
  Reading reading;
  try {
    reading.records = tarvello::ReadPuzzleRecords(in, wanted);
  } catch (const tarvello::PuzzleRecordError& e) {
    reading.failedRecord = e.record();
    Check(e.record() >= 1 && e.record() <= wanted);
  }
  return reading;
}

bool SameRecords(const std::vector<PuzzleRecord>& a, const std::vector<PuzzleRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].answer != b[i].answer || a[i].category != b[i].category) return false;
  }
  return true;
}

void CheckDecoding(std::string_view bytes) {
  const tarvello::Text text = tarvello::DecodeLibraryText(bytes);
  const tarvello::Text lenient = tarvello::FromUtf8(bytes);
  if (tarvello::FromStrictUtf8(bytes)) {
    // Valid UTF-8 must come back byte for byte, and the lenient decoding must replace nothing in it.
    Check(tarvello::ToUtf8(text) == bytes);
    Check(lenient == text);
  } else {
    // One character a byte in the code page, and the lenient decoding must have met something to replace.
    Check(text.size() == bytes.size());
    Check(lenient.find(U'\uFFFD') != tarvello::Text::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckDecoding(bytes);

  std::istringstream whole(bytes);
  const Reading full = ReadRecords(whole, tarvello::kLibrarySize);
  const std::vector<PuzzleRecord>& records = full.records;
  Check(records.size() <= static_cast<std::size_t>(tarvello::kLibrarySize));

  // Decoding never makes a character out of nothing: the fields together hold no more characters than bytes read.
  std::size_t characters = 0;
  for (const PuzzleRecord& r : records) {
    characters += r.answer.size() + r.category.size();
    Check(r.answer.size() <= tarvello::kMaxFieldBytes && r.category.size() <= tarvello::kMaxFieldBytes);
  }
  Check(characters <= size);

  // One byte per refill is slow; the boundaries it tests are all there in a small input.
  if (size <= (1u << 20)) {
    TrickleSource trickle(bytes);
    std::istream trickled(&trickle);
    const Reading again = ReadRecords(trickled, tarvello::kLibrarySize);
    Check(again.failedRecord == full.failedRecord && SameRecords(records, again.records));
  }

  // Asking for fewer records gives the first ones of the longer read, or stops at the same record.
  std::istringstream again(bytes);
  const Reading first = ReadRecords(again, 3);
  if (full.failedRecord != 0 && full.failedRecord <= 3) {
    Check(first.failedRecord == full.failedRecord);
  } else if (full.failedRecord == 0) {
    Check(first.failedRecord == 0 &&
          SameRecords(first.records, std::vector<PuzzleRecord>(
                                         records.begin(), records.begin() + std::min<std::size_t>(3, records.size()))));
  } else {
    Check(first.failedRecord == 0 && first.records.size() == 3);
  }
  return 0;
}
