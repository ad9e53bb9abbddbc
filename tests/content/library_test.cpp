// Holds the shipped puzzle library to what the game reads and what makes a puzzle playable.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "library_rules.h"

namespace tarvello::content {
namespace {

// Reads the puzzle library once, then runs the rule checks over its records and fails with a list
// of the breaches found. The records sit in one static vector that the fixture's tests share
// through a const reference, so the tests may run in any order. The loops number puzzles from 1
// and gather problem lines instead of asserting one at a time, so a single run shows all that has
// to be mended. The later tests turn the same checks on short hand-written texts, where Verdict
// compares the problems found with the one expected.
class ShippedLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { records_ = new std::vector<PuzzleRecord>(ReadShippedLibrary()); }
  static void TearDownTestSuite() {
    delete records_;
    records_ = nullptr;
  }
  static const std::vector<PuzzleRecord>& Records() { return *records_; }

 private:
  static std::vector<PuzzleRecord>* records_;
};

// Starts null because the file is read when the suite starts, not during static initialisation.
// Records() may be called only between set-up and tear-down.
std::vector<PuzzleRecord>* ShippedLibrary::records_ = nullptr;

// The answer and duplicate loops below pass on an empty vector, so this count is what shows that
// the library was read at all.
TEST_F(ShippedLibrary, HoldsExactlyTheRecordsTheGameReads) {
  EXPECT_EQ(Records().size(), static_cast<std::size_t>(kLibrarySize));
}

TEST_F(ShippedLibrary, IsOneQuotedRecordPerCrLfLine) {
  const std::string bytes = ReadShippedLibraryBytes();
  EXPECT_EQ(FileLayoutProblems(bytes), std::vector<std::string>{});
}

TEST_F(ShippedLibrary, EveryAnswerCanBeSolved) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < Records().size(); ++i) {
    for (const std::string& p : AnswerProblems(Records()[i].answer)) {
      problems.push_back(Describe(static_cast<int>(i + 1), Records()[i]) + ": " + p);
    }
  }
  EXPECT_TRUE(problems.empty()) << Listing(problems);
}

TEST_F(ShippedLibrary, NoAnswerComesTwice) {
  std::map<Text, int> firstSeen;
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < Records().size(); ++i) {
    const int number = static_cast<int>(i + 1);
    // emplace leaves an existing entry alone, so the map keeps the first number: with one answer
    // at puzzles 3, 8 and 20, both 8 and 20 are reported as repeating 3.
    const auto [at, fresh] = firstSeen.emplace(Records()[i].answer, number);
    if (!fresh) problems.push_back(Describe(number, Records()[i]) + ": repeats puzzle " + std::to_string(at->second));
  }
  EXPECT_TRUE(problems.empty()) << Listing(problems);
}

TEST_F(ShippedLibrary, CategoriesAreFewTitledAndNoneCrowdsTheRest) {
  std::map<Text, int> counts;
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < Records().size(); ++i) {
    // Counted by exact text, so two spellings of one category are two kinds, each with its own
    // count.
    ++counts[Records()[i].category];
    for (const std::string& p : CategoryProblems(Records()[i].category)) {
      problems.push_back(Describe(static_cast<int>(i + 1), Records()[i]) + ": category " + p);
    }
  }
  for (const auto& [category, count] : counts) {
    if (count > kMaxPerCategory) {
      problems.push_back("category " + ToUtf8(category) + " holds " + std::to_string(count) + " puzzles, more than " +
                         std::to_string(kMaxPerCategory));
    }
  }
  const int kinds = static_cast<int>(counts.size());
  if (kinds < kMinCategories || kinds > kMaxCategories) {
    problems.push_back(std::to_string(kinds) + " categories, not " + std::to_string(kMinCategories) + " to " +
                       std::to_string(kMaxCategories));
  }
  EXPECT_TRUE(problems.empty()) << Listing(problems);
}

// The checks above are only worth something if they catch the faults a hand-written library really has.
struct CheckCase {
  // The text handed to the check under test: an answer, a category or the bytes of a whole file,
  // depending on the table.
  const char* answer;
  const char* expectedProblem;  // a part of the message, or "" when the text is fine
};

TEST(LibraryRules, AnswerChecksCatchUnplayablePuzzles) {
  const CheckCase cases[] = {
      {"ROME WASN'T BUILT IN A DAY", ""},
      {"20,000 LEAGUES UNDER THE SEA", ""},
      {"FISH & CHIPS", ""},
      {"OH! SUSANNA", ""},
      {"WELL-KNOWN", "hyphen"},
      {"Mixed Case", "small letter 'i'"},
      {"CAF\xC3\x89", "code 201"},
      {"SEMI;COLON", "';'"},
      {"TAB\tHERE", "code 9"},
      {" LEADING", "starts or ends with a blank"},
      {"TRAILING ", "starts or ends with a blank"},
      {"TWO  BLANKS", "double blank"},
      {"CAT", "hides only 3 letters"},
      {"A 1 2 3 4 B C", "hides only 3 letters"},
      {"RHYTHMS", "no vowel"},
      {"AEIOU", "no consonant"},
      {"", "hides only 0 letters"},
  };
  for (const CheckCase& c : cases) {
    // Decoding first matters for the accented case: the bytes C3 89 become one character, U+00C9,
    // which the message gives as code 201.
    EXPECT_EQ(Verdict(AnswerProblems(FromUtf8(c.answer)), c.expectedProblem), "") << '"' << c.answer << '"';
  }
}

TEST(LibraryRules, CategoryChecksWantShortTitleCase) {
  const CheckCase cases[] = {
      {"Food & Drink", ""},
      {"Around the House", ""},
      {"What Are You Doing?", ""},
      {"phrase", "not in title case"},
      {"the Place", "not in title case"},
      {"FAMOUS PERSON", "capital inside"},
      {"Two  Blanks", "double blank"},
      {"Say \"Hi\"", "'\"'"},
      {"", "is empty"},
  };
  for (const CheckCase& c : cases) {
    EXPECT_EQ(Verdict(CategoryProblems(FromUtf8(c.answer)), c.expectedProblem), "") << '"' << c.answer << '"';
  }
}

TEST(LibraryRules, LayoutCheckCatchesLinesTheReaderWouldSplitDifferently) {
  const CheckCase cases[] = {
      {"\"A B\",\"C\"\r\n", ""},
      {"\"A, B\",\"C\"\r\n", ""},
      {"\"A B\",\"C\"\n", "bare line feed"},
      {"\"A B\",\"C\"", "no line end"},
      {"A B,\"C\"\r\n", "two fields in double quotes"},
      {"\"A B\",\"C\",\"D\"\r\n", "two fields in double quotes"},
      {"\"A B\" ,\"C\"\r\n", "two fields in double quotes"},
      {"\"A\rB\",\"C\"\r\n", "carriage return inside"},
  };
  for (const CheckCase& c : cases) {
    // The bytes go in undecoded, because this check is about line ends and quotes.
    EXPECT_EQ(Verdict(FileLayoutProblems(c.answer), c.expectedProblem), "")
        << testing::PrintToString(std::string(c.answer));
  }
}

}  // namespace
}  // namespace tarvello::content
