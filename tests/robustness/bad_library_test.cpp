// Puzzle library files that are missing, broken or hostile, loaded the way the program loads them at start-up.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "game/game_state.h"
#include "game/guess.h"
#include "game/new_game.h"
#include "game/puzzle_library.h"
#include "game_fakes.h"

namespace tarvello {
namespace {

namespace fs = std::filesystem;

std::string GoodRecords(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k)
    text += "\"PUZZLE NUMBER " + std::to_string(k) + "\",\"Category " + std::to_string(k) + "\"\r\n";
  return text;
}

// The same records without quotes, so that an earlier quote left open finds nothing to close it.
std::string UnquotedRecords(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k)
    text += "PUZZLE NUMBER " + std::to_string(k) + ",Category " + std::to_string(k) + "\r\n";
  return text;
}

// Bytes that look like a binary file: every value but the three that separate fields, NULs included.
std::string BinaryGarbage(std::size_t size) {
  std::string bytes;
  bytes.reserve(size);
  std::uint32_t x = 2463534242u;
  while (bytes.size() < size) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const char c = static_cast<char>(x & 0xFF);
    if (c != ',' && c != '\n' && c != '\r') bytes.push_back(c);
  }
  return bytes;
}

// A folder of its own for each test, standing in for the folder that holds the program.
class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "tarvello-robustness-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    folder_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(Library(), fs::perms::owner_all, ec);
    fs::remove_all(folder_, ec);
  }

  fs::path Library() const { return folder_ / kLibraryFileName; }

  void WriteLibrary(const std::string& bytes) const {
    std::ofstream out(Library(), std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good());
  }

  // The error LoadPuzzles reports, or nothing when it loaded.
  std::optional<std::string> LoadError() {
    try {
      LoadPuzzles(state_, desktop_.services, folder_.string());
    } catch (const PuzzleLibraryError& e) {
      return std::string(e.what());
    }
    return std::nullopt;
  }

  fs::path folder_;
  GameState state_;
  fakes::FakeDesktop desktop_;
};

struct BadLibrary {
  const char* name;
  std::function<void(const fs::path& library)> make;
  const char* problem;  // what the report must say, besides naming the file
};

void PrintTo(const BadLibrary& library, std::ostream* os) { *os << library.name; }

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A full library whose seventh record is the one given, as the bytes of a line.
std::function<void(const fs::path&)> WithRecord7(std::string line) {
  return [line](const fs::path& p) { WriteBytes(p, GoodRecords(6) + line + "\r\n" + GoodRecords(595)); };
}

class BadLibraryFile : public ProgramFolder, public ::testing::WithParamInterface<BadLibrary> {};

TEST_P(BadLibraryFile, StopsWithAReportNamingTheFileAndTheProblem) {
  GetParam().make(Library());

  const std::optional<std::string> error = LoadError();

  ASSERT_TRUE(error.has_value()) << "a bad library loaded as if it were good";
  EXPECT_NE(error->find(Library().string()), std::string::npos) << *error;
  EXPECT_NE(error->find(GetParam().problem), std::string::npos) << *error;
  // The greeting belongs to a library that loaded; a failed load must not leave it on the status line.
  EXPECT_TRUE(desktop_.Only("lblStat").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, BadLibraryFile,
    ::testing::Values(BadLibrary{"Missing", [](const fs::path&) {}, "No such file"},
                      BadLibrary{"DanglingLink", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); },
                                 "No such file"},
                      BadLibrary{"Empty", [](const fs::path& p) { WriteBytes(p, ""); }, "holds 0 complete puzzles"},
                      BadLibrary{"BlankLinesOnly", [](const fs::path& p) { WriteBytes(p, "\r\n\r\n\n\n\r\n"); },
                                 "holds 0 complete puzzles"},
                      BadLibrary{"OneRecordShort", [](const fs::path& p) { WriteBytes(p, GoodRecords(601)); },
                                 "holds 601 complete puzzles"},
                      BadLibrary{"LastCategoryMissing",
                                 [](const fs::path& p) { WriteBytes(p, GoodRecords(601) + "\"THE LAST ANSWER\"\r\n"); },
                                 "holds 601 complete puzzles"},
                      BadLibrary{"AFolder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
                      BadLibrary{"LinkToAFolder",
                                 [](const fs::path& p) {
                                   fs::create_directory(p.string() + ".d");
                                   fs::create_symlink(p.string() + ".d", p);
                                 },
                                 "is a folder"},
                      BadLibrary{"BinaryGarbage", [](const fs::path& p) { WriteBytes(p, BinaryGarbage(64 * 1024)); },
                                 "the answer of record 1 is longer than 4096 bytes"},
                      BadLibrary{"AllNulBytes", [](const fs::path& p) { WriteBytes(p, std::string(4096, '\0')); },
                                 "holds 0 complete puzzles"},
                      BadLibrary{"QuoteLeftOpen",
                                 [](const fs::path& p) {
                                   WriteBytes(p, GoodRecords(300) + "\"NEVER CLOSED," + UnquotedRecords(302));
                                 },
                                 "the answer of record 301 is longer than 4096 bytes"},
                      BadLibrary{"NamedPipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                                 "is not a regular file: it is a named pipe"},
                      BadLibrary{"LinkToTheZeroDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                                 "is not a regular file: it is a character device"},
                      BadLibrary{"FieldOverTheLimit",
                                 WithRecord7("\"" + std::string(kMaxFieldBytes + 1, 'X') + "\",\"Long\""),
                                 "the answer of record 7 is longer than 4096 bytes"},
                      BadLibrary{"CategoryOverTheLimit", WithRecord7("LONG," + std::string(kMaxFieldBytes + 1, 'x')),
                                 "the category of record 7 is longer than 4096 bytes"}),
    [](const ::testing::TestParamInfo<BadLibrary>& info) { return std::string(info.param.name); });

// Records that load though they will not play as puzzles should: each is named once, and play goes on as the rules
// say for it.
struct AcceptedRecord {
  const char* name;
  std::string line;     // record 7 of an otherwise good library, as the bytes of its line
  const char* warning;  // what the load says of record 7
};

void PrintTo(const AcceptedRecord& record, std::ostream* os) { *os << record.name; }

class AcceptedRecordFile : public ProgramFolder, public ::testing::WithParamInterface<AcceptedRecord> {};

TEST_P(AcceptedRecordFile, LoadsAndIsNamedOnceAsAWarning) {
  WithRecord7(GetParam().line)(Library());

  std::vector<std::string> warnings;
  ASSERT_NO_THROW(warnings = LoadPuzzles(state_, desktop_.services, folder_.string()));

  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], Library().string() + ", record 7: " + GetParam().warning);
  EXPECT_EQ(ToUtf8(state_.puzzles[6]), "PUZZLE NUMBER 6");
  EXPECT_EQ(ToUtf8(state_.puzzles[8]), "PUZZLE NUMBER 1");  // the records after it start counting again
  EXPECT_EQ(desktop_.Only("lblStat"),
            (std::vector<std::string>{"lblStat = Welcome to Tarvello. Click New Game to begin"}));
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, AcceptedRecordFile,
    ::testing::Values(
        AcceptedRecord{"EmptyAnswer", ",Phrase", "the answer is empty; that puzzle cannot be won"},
        AcceptedRecord{"BlankAnswer", "\"   \",\"Phrase\"", "the answer holds only blanks; its board starts complete"},
        AcceptedRecord{"NoBreakSpaceAnswer", "\"\xC2\xA0\xC2\xA0\",\"Phrase\"",
                       "the answer holds only blanks; its board starts complete"},
        AcceptedRecord{"LetterlessAnswer", "\"1999\",\"Year\"",
                       "the answer holds no letter; its board starts complete"},
        AcceptedRecord{"TabInAnswer", "\"TAB\tHERE\",\"Phrase\"",
                       "the answer holds a control character (U+0009), which the board shows as it is"},
        AcceptedRecord{"NulInAnswer", std::string("\"NUL") + '\0' + "HERE\",\"Phrase\"",
                       "the answer holds a control character (U+0000), which the board shows as it is"},
        AcceptedRecord{"NextLineInAnswer", "\"NEXT\xC2\x85LINE\",\"Phrase\"",
                       "the answer holds a control character (U+0085), which the board shows as it is"},
        AcceptedRecord{"BellInCategory", "\"ANSWER\",\"Ring\a\"", "the category holds a control character (U+0007)"},
        AcceptedRecord{"DeleteInCategory", "\"ANSWER\",\"Rub\x7F\"", "the category holds a control character (U+007F)"},
        // The five bytes Windows-1252 leaves unassigned read as the C1 controls they stand for.
        AcceptedRecord{"CodePageByte81InCategory", "\"ANSWER\",\"Odd\x81\"",
                       "the category holds a control character (U+0081)"},
        AcceptedRecord{"CodePageByte8DInCategory", "\"ANSWER\",\"Odd\x8D\"",
                       "the category holds a control character (U+008D)"},
        AcceptedRecord{"CodePageByte8FInAnswer", "\"ANSWER\x8F\",\"Odd\"",
                       "the answer holds a control character (U+008F), which the board shows as it is"},
        AcceptedRecord{"CodePageByte90InAnswer", "\"\x90\",\"Odd\"",
                       "the answer holds no letter; its board starts complete; the answer holds a control character "
                       "(U+0090), which the board shows as it is"},
        AcceptedRecord{"CodePageByte9DInCategory", "\"ANSWER\",\"Odd\x9D\"",
                       "the category holds a control character (U+009D)"}),
    [](const ::testing::TestParamInfo<AcceptedRecord>& info) { return std::string(info.param.name); });

// Every answer empty: the library loads, each record is named, and a guess after New Game is answered as before any
// game, without costing a turn.
TEST_F(ProgramFolder, LibraryOfEmptyAnswersPlaysAsBeforeAnyGame) {
  std::string text;
  for (int k = 1; k <= kLibrarySize; ++k) text += "\"\",\"Phrase\"\r\n";
  WriteLibrary(text);
  std::vector<std::string> warnings;
  ASSERT_NO_THROW(warnings = LoadPuzzles(state_, desktop_.services, folder_.string()));
  EXPECT_EQ(warnings.size(), static_cast<std::size_t>(kLibrarySize));

  StartNewGame(state_, desktop_.services);
  EXPECT_EQ(ToUtf8(desktop_.window.Caption(Label::lblpuzz)), "");
  SubmitGuess(state_, desktop_.services, U"t");
  EXPECT_EQ(ToUtf8(state_.status), "You must start a new game before entering a letter");
  EXPECT_EQ(state_.turnsLeft, 5);
}

// Root reads a file whatever its permissions say, so where the test runs as root the load runs in a child process
// that has given up root for the unprivileged user "nobody".
std::optional<std::string> LoadErrorWithoutRoot(const std::function<std::optional<std::string>()>& load) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    close(pipeEnds[0]);
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    const std::optional<std::string> error = load();
    const std::string reply = error ? "E" + *error : "L";
    const bool written = write(pipeEnds[1], reply.data(), reply.size()) == static_cast<ssize_t>(reply.size());
    _exit(written ? 0 : 4);
  }
  close(pipeEnds[1]);
  std::string reply;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    reply.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty()) {
    throw std::runtime_error("the unprivileged load did not finish, status " + std::to_string(status));
  }
  if (reply[0] == 'L') return std::nullopt;
  return reply.substr(1);
}

TEST_F(ProgramFolder, UnreadableLibraryStopsWithAReportNamingTheFile) {
  WriteLibrary(GoodRecords(602));
  fs::permissions(Library(), fs::perms::none);
  // Only the file is closed to the player; the folder stays open to pass through.
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);

  const std::optional<std::string> error = LoadErrorWithoutRoot([this] { return LoadError(); });

  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(Library().string()), std::string::npos) << *error;
  EXPECT_NE(error->find("Permission denied"), std::string::npos) << *error;
}

// Serves a fixed head and then filler bytes up to a limit, counting how many bytes were handed out.
class CountingSource : public std::streambuf {
 public:
  CountingSource(std::string head, char filler, std::uint64_t limit)
      : head_(std::move(head)), filler_(4096, filler), limit_(limit) {}

  std::uint64_t served() const { return served_; }

 protected:
  int_type underflow() override {
    if (served_ >= limit_) return traits_type::eof();
    std::string& block = served_ < head_.size() ? head_ : filler_;
    std::size_t from = served_ < head_.size() ? static_cast<std::size_t>(served_) : 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(block.size() - from, limit_ - served_));
    setg(block.data() + from, block.data() + from, block.data() + from + n);
    served_ += n;
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string head_;
  std::string filler_;
  std::uint64_t limit_;
  std::uint64_t served_ = 0;
};

constexpr std::uint64_t kGigabyte = 1ull << 30;
constexpr std::uint64_t kMegabyte = 1ull << 20;

// Whatever follows the 602 records is never read, so a huge tail costs nothing. Each filler is a different trap:
// field after field, one endless field, one endless quoted field.
TEST(LibraryTail, IsNotReadPastTheLastRecord) {
  for (const char filler : {',', 'X', '"'}) {
    SCOPED_TRACE(std::string("filler ") + filler);
    CountingSource source(GoodRecords(602), filler, kGigabyte);
    std::istream in(&source);

    const std::vector<PuzzleRecord> records = ReadPuzzleRecords(in, kLibrarySize);

    ASSERT_EQ(records.size(), static_cast<std::size_t>(kLibrarySize));
    EXPECT_EQ(ToUtf8(records.back().answer), "PUZZLE NUMBER 602");
    EXPECT_EQ(ToUtf8(records.back().category), "Category 602");
    EXPECT_LT(source.served(), kMegabyte);
  }
}

std::optional<std::uint64_t> BytesReadByThisProcess() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return std::nullopt;
}

TEST_F(ProgramFolder, GigabyteAfterTheRecordsLoadsWithoutReadingIt) {
  WriteLibrary(GoodRecords(602));
  // A hole: a gigabyte of NULs that takes no disk space.
  fs::resize_file(Library(), fs::file_size(Library()) + kGigabyte);
  const std::optional<std::uint64_t> before = BytesReadByThisProcess();
  if (!before) GTEST_SKIP() << "this kernel does not count the bytes a process reads";

  const std::optional<std::string> error = LoadError();
  const std::uint64_t read = *BytesReadByThisProcess() - *before;

  ASSERT_FALSE(error.has_value()) << *error;
  EXPECT_EQ(ToUtf8(state_.puzzles[602]), "PUZZLE NUMBER 602");
  EXPECT_EQ(ToUtf8(state_.categories[602]), "Category 602");
  EXPECT_LT(read, kMegabyte);
}

// Input that never ends where the reader would otherwise hold or read without bound. Each stops at a limit that
// names the record, having read little more than the limit.
struct RunawayInput {
  const char* name;
  std::string head;
  char filler;
  int record;
  const char* problem;
};

TEST(RunawayLibrary, StopsAtALimitNamingTheRecordWithoutReadingOn) {
  const RunawayInput cases[] = {
      {"endless answer", GoodRecords(4), 'X', 5, "the answer of record 5 is longer than 4096 bytes"},
      {"endless quoted category", GoodRecords(4) + "\"ANSWER\",\"", 'X', 5,
       "the category of record 5 is longer than 4096 bytes"},
      {"endless blank lines", GoodRecords(4), '\n', 5, "record 5 does not end within the first 8388608 bytes"},
      {"endless text after a closing quote", GoodRecords(4) + "\"ANSWER\"", 'x', 5,
       "record 5 does not end within the first 8388608 bytes"},
  };
  for (const RunawayInput& c : cases) {
    SCOPED_TRACE(c.name);
    CountingSource source(c.head, c.filler, 64 * kMegabyte);
    std::istream in(&source);
    try {
      ReadPuzzleRecords(in, kLibrarySize);
      ADD_FAILURE() << "read to the end of 64 MiB without stopping";
    } catch (const PuzzleRecordError& e) {
      EXPECT_EQ(e.record(), c.record);
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
    EXPECT_LE(source.served(), kMaxLibraryBytes + 4096 + 1);
  }
}

// Right at each limit a library still loads; one byte over, it does not. What counts is what the record holds: the
// blanks the reader drops after an unquoted field, and the line end after the last record, count for nothing.
TEST(LibraryLimits, HoldAtTheLimitAndStopOneByteOver) {
  const auto read = [](const std::string& bytes) -> std::string {
    std::istringstream in(bytes);
    try {
      return std::to_string(ReadPuzzleRecords(in, kLibrarySize).size()) + " records";
    } catch (const PuzzleRecordError& e) {
      return "record " + std::to_string(e.record());
    }
  };
  const std::string atFieldLimit(kMaxFieldBytes, 'X');
  // Blank lines before the last record fill the file up to exactly the limit.
  const std::string last = "\"LAST\",\"Cat\"";
  const std::string head = GoodRecords(601);
  const std::string filling(kMaxLibraryBytes - head.size() - last.size(), '\n');
  struct Case {
    const char* name;
    std::string bytes;
    const char* result;
  };
  const Case cases[] = {
      {"quoted answer at the field limit", GoodRecords(601) + "\"" + atFieldLimit + "\",C", "602 records"},
      {"quoted answer one byte over", GoodRecords(601) + "\"" + atFieldLimit + "X\",C", "record 602"},
      {"category at the field limit", GoodRecords(601) + "A," + atFieldLimit, "602 records"},
      {"category one byte over", GoodRecords(601) + "A," + atFieldLimit + "X", "record 602"},
      {"category at the limit, then a blank the reader drops", GoodRecords(601) + "A," + atFieldLimit + " \r\n",
       "602 records"},
      {"category at the limit, then blanks and a tab", GoodRecords(601) + "A," + atFieldLimit + " \t ", "602 records"},
      {"category at the limit, a blank, then more of it", GoodRecords(601) + "A," + atFieldLimit + " Y", "record 602"},
      {"last record ends at the input limit", head + filling + last, "602 records"},
      {"last record ends at the input limit, then CR LF", head + filling + last + "\r\n", "602 records"},
      {"last record ends at the input limit, then CR", head + filling + last + "\r", "602 records"},
      {"last record ends at the input limit, then LF", head + filling + last + "\n", "602 records"},
      {"last record one byte past the input limit", head + filling + "\n" + last, "record 602"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.bytes), c.result) << c.name;
}

// Answers are read in capitals and every character keeps its place on the board, so a library in small
// letters or beyond ASCII plays as its answers read.
struct ReadableAnswer {
  const char* name;
  std::string bytes;  // the answer in the file, the same in all 602 records
  Text board;         // at the start
  Text letter;        // typed as the player types it
  Text boardAfter;    // once that letter is found
  Text whole;         // the whole answer, typed as it reads in the file
};

void PrintTo(const ReadableAnswer& answer, std::ostream* os) { *os << answer.name; }

class ReadableLibrary : public ProgramFolder, public ::testing::WithParamInterface<ReadableAnswer> {};

TEST_P(ReadableLibrary, PlaysAsItsAnswersRead) {
  const ReadableAnswer& c = GetParam();
  std::string text;
  for (int k = 1; k <= kLibrarySize; ++k) text += "\"" + c.bytes + "\",\"Phrase\"\r\n";
  WriteLibrary(text);
  ASSERT_FALSE(LoadError().has_value()) << *LoadError();

  StartNewGame(state_, desktop_.services);
  EXPECT_EQ(ToUtf8(desktop_.window.Caption(Label::lblpuzz)), ToUtf8(c.board));

  state_.spinValue = Money::Whole(500);
  SubmitGuess(state_, desktop_.services, c.letter);
  EXPECT_EQ(ToUtf8(desktop_.window.Caption(Label::lblpuzz)), ToUtf8(c.boardAfter));

  SubmitGuess(state_, desktop_.services, c.whole);
  EXPECT_EQ(ToUtf8(desktop_.window.Caption(Label::lblStat)),
            "Congratulations, you have guessed the word. Click Next Puzzle to continue");
  EXPECT_TRUE(desktop_.window.IsEnabled(Control::cmdNext));
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, ReadableLibrary,
    ::testing::Values(
        ReadableAnswer{"SmallLetters", "hello world", U"----- -----", U"l", U"--LL- ---L-", U"hello world"},
        ReadableAnswer{"AccentInUtf8", "caf\xC3\xA9 test", U"---- ----", U"t", U"---- T--T", U"caf\u00e9 test"},
        ReadableAnswer{"AccentInWindows1252", "CAF\xC9 TEST", U"---- ----", U"\u00e9", U"---\u00c9 ----",
                       U"CAF\u00c9 TEST"},
        ReadableAnswer{"SharpS",
                       "stra\xC3\x9F"
                       "e",
                       U"------", U"\u00df", U"----\u1E9E-", U"stra\u00dfe"},
        ReadableAnswer{"LettersWithoutCapitals", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", U"----", U"\u05DC", U"-\u05DC--",
                       U"\u05E9\u05DC\u05D5\u05DD"},
        ReadableAnswer{"Emoji", "BIG \xF0\x9F\x8E\xA1 WHEEL", U"--- \U0001F3A1 -----", U"l", U"--- \U0001F3A1 ----L",
                       U"big \U0001F3A1 wheel"}),
    [](const ::testing::TestParamInfo<ReadableAnswer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvello
