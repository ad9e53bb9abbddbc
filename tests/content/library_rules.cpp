// The rules a library record must keep for the board and the guesses to work with it.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "library_rules.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace tarvello::content {

namespace {

// Plain A to Z only. Small and accented letters fail this test, so AnswerProblems reports them
// instead of counting them as hidden letters.
bool IsLetter(char32_t c) { return c >= U'A' && c <= U'Z'; }
// Y is not in the list, so it counts as a consonant.
bool IsVowel(char32_t c) { return c == U'A' || c == U'E' || c == U'I' || c == U'O' || c == U'U'; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Shown as themselves from the start and read naturally; the hyphen is left out because it looks like a hidden
// letter, and the rest of the range (colon, slash, brackets, ...) reads badly on a puzzle board.
bool IsBoardPunctuation(char32_t c) {
  return c == U' ' || c == U'\'' || c == U'&' || c == U'.' || c == U',' || c == U'!' || c == U'?';
}

// Printable ASCII appears in quotes and everything else as a decimal code, so a control character
// can't garble the message: a tab reads "code 9".
std::string Shown(char32_t c) {
  if (c >= 32 && c < 127) return std::string("'") + static_cast<char>(c) + "'";
  std::ostringstream code;
  code << "code " << static_cast<unsigned long>(c);
  return code.str();
}

// Small words that stay in lower case inside a title-case category.
bool IsSmallWord(const Text& word) {
  for (const char32_t* small : {U"a", U"and", U"at", U"in", U"of", U"on", U"the", U"to"}) {
    if (word == small) return true;
  }
  return false;
}

// Splits at every single blank and keeps empty words, so "A  B" gives "A", "" and "B".
// CategoryProblems depends on those empty entries to notice stray blanks. The result has at least
// one word, even for empty text.
std::vector<Text> Words(const Text& text) {
  std::vector<Text> words;
  Text word;
  for (char32_t c : text) {
    if (c == U' ') {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  words.push_back(word);
  return words;
}

std::string DataPath() { return std::string(TARVELLO_DATA_DIR) + "/" + kLibraryFileName; }

}  // namespace

// One pass sorts each character and gathers the counts, then the rules for the whole answer
// follow. Problems are collected rather than stopping at the first, and a bad character that
// occurs twice is listed twice. An empty answer is still refused, as it has neither vowel nor
// consonant.
std::vector<std::string> AnswerProblems(const Text& answer) {
  std::vector<std::string> problems;
  int letters = 0;
  bool vowel = false;
  bool consonant = false;
  for (char32_t c : answer) {
    // The conditional below picks which flag to assign, so each letter sets exactly one of the
    // two.
    if (IsLetter(c)) {
      ++letters;
      (IsVowel(c) ? vowel : consonant) = true;
    } else if (c == U'-') {
      problems.push_back("holds a hyphen, which looks like a hidden letter on the board");
    } else if (c >= U'a' && c <= U'z') {
      problems.push_back("holds the small letter " + Shown(c) + ", which the board leaves out");
    } else if (!IsDigit(c) && !IsBoardPunctuation(c)) {
      problems.push_back("holds " + Shown(c) + ", which is no board character");
    }
  }
  // The test for emptiness must come first, since `front` and `back` are undefined on an empty
  // string.
  if (!answer.empty() && (answer.front() == U' ' || answer.back() == U' ')) {
    problems.push_back("starts or ends with a blank");
  }
  if (answer.find(U"  ") != Text::npos) problems.push_back("holds a double blank");
  if (letters < kMinHiddenLetters) {
    problems.push_back("hides only " + std::to_string(letters) + " letters, fewer than " +
                       std::to_string(kMinHiddenLetters));
  }
  if (!vowel) problems.push_back("has no vowel to buy");
  if (!consonant) problems.push_back("has no consonant to spin for");
  return problems;
}

std::vector<std::string> CategoryProblems(const Text& category) {
  std::vector<std::string> problems;
  if (category.empty()) return {"is empty"};
  for (char32_t c : category) {
    // A double quote is printable but would upset the field quoting that FileLayoutProblems
    // checks, where a line may hold exactly four.
    if (c < 32 || c > 126 || c == U'"') problems.push_back("holds " + Shown(c));
  }
  const std::vector<Text> words = Words(category);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Text& word = words[i];
    // Skipping on keeps `word.front()` below away from an empty word.
    if (word.empty()) {
      problems.push_back("has a blank at an end or a double blank");
      continue;
    }
    const bool capitalised = IsLetter(word.front());
    const bool symbol = word.size() == 1 && word.front() == U'&';
    // A small word may not come first: "Food and Drink" and "Food & Drink" pass, "and Drink" does
    // not. A word that starts with a digit is refused as well.
    if (!capitalised && !symbol && !(i > 0 && IsSmallWord(word))) {
      problems.push_back("word " + ToUtf8(word) + " is not in title case");
    }
    // Starts after the first letter and stops at the first hit, so "TV" is refused with a single
    // entry.
    for (std::size_t k = 1; k < word.size(); ++k) {
      if (IsLetter(word[k])) {
        problems.push_back("word " + ToUtf8(word) + " has a capital inside it");
        break;
      }
    }
  }
  return problems;
}

// Works on the raw bytes, because line ends and quotes are what is being checked. Lines are
// numbered from 1 and judged one by one, so a bad line doesn't hide faults in later ones. Empty
// input yields no problems.
std::vector<std::string> FileLayoutProblems(std::string_view bytes) {
  std::vector<std::string> problems;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    ++lineNumber;
    const std::size_t lf = bytes.find('\n', start);
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    // Only the last line can lack a line feed. It is reported without its fields being checked.
    if (lf == std::string_view::npos) {
      problems.push_back(where + "has no line end");
      break;
    }
    std::string_view line = bytes.substr(start, lf - start);
    start = lf + 1;
    if (line.empty() || line.back() != '\r') {
      problems.push_back(where + "ends in a bare line feed, not CR LF");
    } else {
      // The carriage return has to go before the quote check, which expects the closing quote to
      // be the last character.
      line.remove_suffix(1);
    }
    if (line.find('\r') != std::string_view::npos) problems.push_back(where + "holds a carriage return inside it");
    // Exactly two quoted fields: four quotes, the middle pair joined by a comma, nothing outside them.
    std::vector<std::size_t> quotes;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') quotes.push_back(i);
    }
    // The count is tested first so that the indexing after it stays in range. For "AB","C" the
    // quotes stand at 0, 3, 5 and 7 in a line of 8, with the comma at 4. Commas inside a field do
    // no harm.
    const bool twoQuotedFields = quotes.size() == 4 && quotes[0] == 0 && quotes[3] == line.size() - 1 &&
                                 quotes[2] == quotes[1] + 2 && line[quotes[1] + 1] == ',';
    if (!twoQuotedFields) {
      problems.push_back(where + "is not two fields in double quotes joined by a comma: " + std::string(line));
    }
  }
  return problems;
}

std::string ReadShippedLibraryBytes() {
  // Binary mode keeps CR LF pairs as they are on platforms that translate line ends, which
  // FileLayoutProblems needs.
  std::ifstream in(DataPath(), std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + DataPath());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<PuzzleRecord> ReadShippedLibrary() {
  std::ifstream in(DataPath(), std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + DataPath());
  return ReadPuzzleRecords(in, kLibrarySize + 1);
}

std::string Describe(int number, const PuzzleRecord& record) {
  return "puzzle " + std::to_string(number) + " \"" + ToUtf8(record.answer) + "\" (" + ToUtf8(record.category) + ")";
}

// Returns an empty string when the outcome is as expected, so a test can compare with "" and print
// the reason otherwise. An empty `expected` demands no problems at all; otherwise one entry
// containing that text is enough, and further problems are allowed.
std::string Verdict(const std::vector<std::string>& problems, const std::string& expected) {
  if (expected.empty()) return problems.empty() ? "" : "refused:" + Listing(problems);
  for (const std::string& p : problems) {
    if (p.find(expected) != std::string::npos) return "";
  }
  return "not refused for \"" + expected + "\", problems found:" + Listing(problems);
}

// Each entry begins with a line break, so the list can directly follow a heading, and an empty
// list adds nothing.
std::string Listing(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out += "\n  " + p;
  return out;
}

}  // namespace tarvello::content
