// The library reader: how fields are split, how many records are taken, how text is decoded, and the start-up load.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/puzzle_library.h"
#include "game/text_code_page.h"
#include "game_fakes.h"

namespace tarvello {
namespace {

// Checks the puzzle library from raw bytes to game state. The first tests feed in-memory streams
// to the field splitter, then to the record reader that pairs those fields, and pass byte strings
// straight to the text decoder. The fixture tests instead write a real file into a folder of their
// own, run the start-up load on it, and judge the outcome by the puzzle arrays, the error message
// and the desktop's journal of cues and labels.
std::vector<std::string> Fields(const std::string& input) {
  std::istringstream in(input);
  FieldReader reader(in);
  std::vector<std::string> fields;
  std::string field;
  while (reader.Next(field)) fields.push_back(field);
  return fields;
}

struct FieldCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* what;
  std::string input;
  std::vector<std::string> fields;
};

class FieldReaderCases : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldReaderCases, SplitsAsExpected) { EXPECT_EQ(Fields(GetParam().input), GetParam().fields); }

// Expected fields form one flat list, because the reader does not report where lines end. A line
// holding just a comma gives two empty fields, while an empty line gives none. In the byte cases,
// the character after a hex escape must not be a hex digit, or the compiler would take it into the
// escape; the L after \xEF ends it.
INSTANTIATE_TEST_SUITE_P(
    FieldReader, FieldReaderCases,
    testing::Values(
        FieldCase{"QuotedCrLfLines", "\"A B\",\"Phrase\"\r\n\"C\",\"Thing\"\r\n", {"A B", "Phrase", "C", "Thing"}},
        FieldCase{"BareLineFeeds", "A,B\nC,D\n", {"A", "B", "C", "D"}},
        FieldCase{"CommaInsideQuotes", "\"ONE, TWO\",\"Food & Drink\"\r\n", {"ONE, TWO", "Food & Drink"}},
        FieldCase{"BlanksAroundUnquotedDropped", "  A B  ,\tC\t\r\n", {"A B", "C"}},
        FieldCase{"BlanksInsideQuotesKept", "\" A \",\"B\"", {" A ", "B"}},
        FieldCase{"TextAfterClosingQuoteDropped", "\"A\"xyz,\"B\" \r\n", {"A", "B"}},
        FieldCase{"QuoteInsideUnquotedIsOrdinary", "AB\"C,D", {"AB\"C", "D"}},
        FieldCase{"UnclosedQuoteRunsToEnd", "\"A,B\r\nC", {"A,B\r\nC"}},
        FieldCase{"EmptyLinesSkipped", "A,B\r\n\r\n\nC,D", {"A", "B", "C", "D"}},
        FieldCase{"EmptyFieldsKept", "\"\",\"\"\r\n,\r\n", {"", "", "", ""}},
        FieldCase{"TrailingCommaStartsAnEmptyField", "A,", {"A", ""}},
        FieldCase{"NoFinalLineEnd", "\"A\",\"B\"", {"A", "B"}},
        FieldCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF\"A\",\"B\"\r\n", {"A", "B"}},
        // A lone 0xEF is the Windows-1252 letter i with diaeresis; only all three bytes of the mark are dropped.
        FieldCase{"LoneFirstByteOfTheMarkIsText", "\xEFLE,B", {"\xEFLE", "B"}},
        FieldCase{"FirstTwoBytesOfTheMarkAreText", "\xEF\xBB,B", {"\xEF\xBB", "B"}}, FieldCase{"EmptyInput", "", {}}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.what); });

// The separator also follows the last record, so with "," the text ends in a comma that would
// start one more field if reading went on.
std::string Library(int records, const std::string& separator = "\r\n") {
  std::string text;
  for (int k = 1; k <= records; ++k)
    text += "\"ANSWER " + std::to_string(k) + "\",\"Cat " + std::to_string(k) + "\"" + separator;
  return text;
}

TEST(PuzzleRecords, TakesTheWantedCountAndNothingAfter) {
  std::istringstream in(Library(603));
  const auto records = ReadPuzzleRecords(in, kLibrarySize);
  ASSERT_EQ(records.size(), 602u);
  EXPECT_EQ(records.back().answer, U"ANSWER 602");
  EXPECT_EQ(records.back().category, U"Cat 602");
  // The 603rd record is never read.
  std::string rest;
  // getline removes only the "\n", so the "\r" stays in the expected text. A match also shows that
  // record 602's whole line end was consumed, or this would return its remainder.
  std::getline(in, rest);
  EXPECT_EQ(rest, "\"ANSWER 603\",\"Cat 603\"\r");
}

TEST(PuzzleRecords, OneLineReadsLikeOneRecordALine) {
  std::istringstream lines(Library(602));
  // With commas throughout, all 1204 fields sit on one line, so records can come only from
  // counting fields in pairs.
  std::istringstream oneLine(Library(602, ","));
  const auto a = ReadPuzzleRecords(lines, kLibrarySize);
  const auto b = ReadPuzzleRecords(oneLine, kLibrarySize);
  ASSERT_EQ(a.size(), 602u);
  ASSERT_EQ(b.size(), 602u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].answer, b[i].answer) << i;
    EXPECT_EQ(a[i].category, b[i].category) << i;
  }
}

TEST(PuzzleRecords, AThreeFieldLineShiftsEveryLaterRecord) {
  // Seven fields pair up as A1/C1, EXTRA/A2 and C2/A3; C3 is left over once three records are
  // taken.
  std::istringstream in("\"A1\",\"C1\",\"EXTRA\"\r\n\"A2\",\"C2\"\r\n\"A3\",\"C3\"\r\n");
  const auto records = ReadPuzzleRecords(in, 3);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].answer, U"EXTRA");
  EXPECT_EQ(records[1].category, U"A2");
  EXPECT_EQ(records[2].answer, U"C2");
  EXPECT_EQ(records[2].category, U"A3");
}

TEST(LibraryText, DecodesUtf8WhereValidAndWindows1252Otherwise) {
  EXPECT_EQ(DecodeLibraryText("Caf\xC3\xA9"), U"Caf\u00E9");
  // A lone E9 at the end is an incomplete UTF-8 sequence, so the text falls back to Windows-1252,
  // where E9 is the same letter.
  EXPECT_EQ(DecodeLibraryText("Caf\xE9"), U"Caf\u00E9");
  // Windows-1252 assigns no character to 81, so it keeps its own value as U+0081.
  EXPECT_EQ(DecodeLibraryText("\x80 \x9F \x81"), U"\u20AC \u0178 \u0081");
  EXPECT_EQ(DecodeLibraryText("\xF0\x9F\x8E\xA1"), U"\U0001F3A1");
  // An overlong encoding or a lone surrogate is not UTF-8, so the bytes are read one by one.
  EXPECT_EQ(DecodeLibraryText("\xC0\xAF"), U"\u00C0\u00AF");
  // These bytes would encode the surrogate U+D800. The last one, 80, becomes the euro sign, which
  // tells Windows-1252 apart from Latin-1.
  EXPECT_EQ(DecodeLibraryText("\xED\xA0\x80"), U"\u00ED\u00A0\u20AC");
  EXPECT_EQ(DecodeLibraryText("PLAIN"), U"PLAIN");
}

class LoadPuzzlesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(testing::TempDir()) /
              ("library-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that stopped before TearDown may have left, since the folder name is the
    // same on each run.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Binary mode keeps "\r\n" as written on every platform. The temporary stream closes at the end
  // of the statement, so the text is on disk before the load opens it.
  void WriteLibrary(const std::string& text) { std::ofstream(folder_ / kLibraryFileName, std::ios::binary) << text; }
  // An empty result means the load succeeded. Any other exception type passes through and fails
  // the test.
  std::string LoadError() {
    try {
      LoadPuzzles(state_, desktop_.services, folder_.string());
    } catch (const PuzzleLibraryError& e) {
      return e.what();
    }
    return "";
  }

  std::filesystem::path folder_;
  fakes::FakeDesktop desktop_;
  GameState state_;
};

TEST_F(LoadPuzzlesTest, FullLibraryLoadsAfterTheStartupCueAndGreets) {
  WriteLibrary(Library(602));
  EXPECT_EQ(LoadError(), "");
  EXPECT_EQ(state_.puzzles[1], U"ANSWER 1");
  EXPECT_EQ(state_.categories[602], U"Cat 602");
  // Comparing the whole journal fixes the order, cue before greeting, and rules out any other
  // entry.
  EXPECT_EQ(desktop_.journal,
            (fakes::Journal{"cue tarvello98a.wav sync", "lblStat = Welcome to Tarvello. Click New Game to begin"}));
}

TEST_F(LoadPuzzlesTest, ShortLibraryNamesHowManyCompletePuzzlesItHolds) {
  // The extra field is number 1203 of the 1204 needed; with no category to pair with, it does not
  // count as a puzzle.
  WriteLibrary(Library(601) + "\"HALF A RECORD\"");
  const std::string error = LoadError();
  EXPECT_NE(error.find(kLibraryFileName), std::string::npos) << error;
  EXPECT_NE(error.find("601 complete puzzles of the 602 needed"), std::string::npos) << error;
  EXPECT_EQ(state_.puzzles[1], U"") << "nothing is filled from a library that is refused";
  EXPECT_EQ(desktop_.journal, fakes::Journal{"cue tarvello98a.wav sync"});
}

TEST_F(LoadPuzzlesTest, MissingOrFolderLibraryIsAClearError) {
  std::string error = LoadError();
  EXPECT_NE(error.find(kLibraryFileName), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;

  std::filesystem::create_directory(folder_ / kLibraryFileName);
  error = LoadError();
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
  // Both failed loads ran on the same desktop, one cue each, so the cue comes before the file is
  // found unusable.
  EXPECT_EQ(desktop_.cues.played.size(), 2u);
  EXPECT_TRUE(desktop_.Only("lblStat").empty());
}

TEST_F(LoadPuzzlesTest, QuotedCommasAndEmptyCategoriesLoadAsText) {
  // Two handwritten records and 600 generated ones make exactly 602, so "ANSWER 1" lands in entry
  // 3. The empty category must still count as a field, or every later pair would shift by one.
  WriteLibrary("\"ONE\",\"\"\r\n\"ONE, TWO\",\"<b>&\"\r\n" + Library(600));
  EXPECT_EQ(LoadError(), "");
  EXPECT_EQ(state_.puzzles[1], U"ONE");
  EXPECT_EQ(state_.categories[1], U"");
  EXPECT_EQ(state_.puzzles[2], U"ONE, TWO");
  EXPECT_EQ(state_.categories[2], U"<b>&");
}

}  // namespace
}  // namespace tarvello
