// Lays every shipped answer and category out in the real window's labels, with their real fonts, and checks it fits.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <map>
#include <string>
#include <vector>

#include "library_rules.h"
#include "ui/form1.h"

namespace tarvello::content {
namespace {

// The most lines of the board's font that its label can show.
constexpr int kMaxBoardLines = 4;
// Blank pixels a player needs between two hidden letters to count them, at a scale of 1.
constexpr int kMinHiddenLetterGap = 3;

bool IsLetter(char32_t c) { return c >= U'A' && c <= U'Z'; }

// The answer with the letters not in `found` hidden, as the board stands once those letters are guessed.
Text BoardWith(const Text& answer, const Text& found) {
  Text board = answer;
  for (char32_t& c : board) {
    if (IsLetter(c) && found.find(c) == Text::npos) c = U'-';
  }
  return board;
}

// Boards a game can pass through: none found, all found, one letter found, and all but one found.
// A line break inside a word can only come where a dash meets a letter, and these states put
// dash-letter pairs at every place the answer can have one.
std::vector<std::pair<std::string, Text>> BoardStates(const Text& answer) {
  Text letters;
  for (char32_t c : answer) {
    if (IsLetter(c) && letters.find(c) == Text::npos) letters.push_back(c);
  }
  std::vector<std::pair<std::string, Text>> states = {{"hidden", BoardWith(answer, U"")}, {"solved", answer}};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    Text allBut = letters;
    allBut.erase(i, 1);
    states.push_back({"only " + ToUtf8(letters.substr(i, 1)) + " found", BoardWith(answer, letters.substr(i, 1))});
    states.push_back({"all but " + ToUtf8(letters.substr(i, 1)) + " found", BoardWith(answer, allBut)});
  }
  return states;
}

// The lines a word-wrapping label breaks `text` into, laid out the way its painter does.
QStringList WrappedLines(const QString& text, const QFont& font, int width, std::vector<qreal>& widths) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength());
    widths.push_back(line.naturalTextWidth());
  }
  layout.endLayout();
  return lines;
}

// What is wrong with the label's text shown in `font`: too many lines, a line too wide, a word broken apart,
// or more height than the label has. Empty when it fits.
std::vector<std::string> FitProblems(QLabel& label, const QFont& font, int maxLines) {
  label.setFont(font);
  const QString text = label.text();
  const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
  std::vector<qreal> widths;
  const QStringList lines = WrappedLines(text, font, room.width(), widths);
  std::vector<std::string> problems;
  const std::string laidOut = "\"" + lines.join(QLatin1Char('|')).toStdString() + "\"";
  if (lines.size() > maxLines) {
    problems.push_back("takes " + std::to_string(lines.size()) + " lines, more than " + std::to_string(maxLines) +
                       ": " + laidOut);
  }
  for (int i = 0; i < lines.size(); ++i) {
    if (widths[static_cast<std::size_t>(i)] > room.width()) {
      problems.push_back("line \"" + lines[i].trimmed().toStdString() + "\" is wider than the label");
    }
    if (i + 1 < lines.size() && !lines[i].endsWith(QLatin1Char(' '))) {
      problems.push_back("a word is cut at a line end: " + laidOut);
    }
  }
  const int needed = label.heightForWidth(label.width());
  if (needed > label.height()) {
    problems.push_back("needs " + std::to_string(needed) + " px of height, the label has " +
                       std::to_string(label.height()));
  }
  return problems;
}

// The blank columns between neighbouring marks of a row of hidden letters, as the board's label paints it
// in `font`. Any pixel off the background counts as ink, antialiased edges included.
std::vector<int> HiddenLetterGaps(Form1& window, QLabel& board, const QFont& font, int letters) {
  board.setFont(font);
  window.SetCaption(Label::lblpuzz, Text(static_cast<std::size_t>(letters), U'-'));
  const QImage image = board.grab().toImage();
  const QRect inside = board.contentsRect();
  const QRgb background = image.pixel(inside.topLeft());
  std::vector<bool> ink(static_cast<std::size_t>(image.width()), false);
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (image.pixel(x, y) != background) ink[static_cast<std::size_t>(x)] = true;
    }
  }
  std::vector<int> gaps;
  int lastInk = -1;
  for (int x = inside.left(); x <= inside.right(); ++x) {
    if (!ink[static_cast<std::size_t>(x)]) continue;
    if (lastInk >= 0 && x > lastInk + 1) gaps.push_back(x - lastInk - 1);
    lastInk = x;
  }
  return gaps;
}

class ShippedContentInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    records_ = ReadShippedLibrary();
    board_ = window_.findChild<QLabel*>("lblpuzz");
    category_ = window_.findChild<QLabel*>("lblCat");
    ASSERT_NE(board_, nullptr);
    ASSERT_NE(category_, nullptr);
  }

  // The label's own font, and the same size and weight in DejaVu Sans, the widest fallback a desktop
  // without the chosen families ends up with.
  static std::vector<QFont> FontsFor(const QLabel& label) {
    QFont dejaVu = label.font();
    dejaVu.setFamilies({"DejaVu Sans"});
    return {label.font(), dejaVu};
  }

  static std::string FontName(const QFont& font) {
    const QFontInfo info(font);
    return info.family().toStdString() + " " + std::to_string(info.pixelSize()) + " px" + (info.bold() ? " bold" : "");
  }

  Form1 window_;
  std::vector<PuzzleRecord> records_;
  QLabel* board_ = nullptr;
  QLabel* category_ = nullptr;
};

TEST_F(ShippedContentInWindow, EveryAnswerFitsTheBoardWithNoWordCut) {
  std::vector<std::string> problems;
  for (const QFont& font : FontsFor(*board_)) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
      for (const auto& [state, board] : {std::pair<std::string, Text>{"hidden", BoardWith(records_[i].answer, U"")},
                                         std::pair<std::string, Text>{"solved", records_[i].answer}}) {
        window_.SetCaption(Label::lblpuzz, board);
        for (const std::string& p : FitProblems(*board_, font, kMaxBoardLines)) {
          problems.push_back(Describe(static_cast<int>(i + 1), records_[i]) + ", " + state + ", " + FontName(font) +
                             ": " + p);
        }
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << Listing(problems);
}

// Hidden letters are what the player counts: each must read as a mark of its own, in every board font.
TEST_F(ShippedContentInWindow, HiddenLettersStandApartOnTheBoard) {
  ASSERT_EQ(board_->devicePixelRatio(), 1);
  constexpr int kLetters = 8;
  for (const QFont& font : FontsFor(*board_)) {
    const std::vector<int> gaps = HiddenLetterGaps(window_, *board_, font, kLetters);
    ASSERT_EQ(gaps.size(), kLetters - 1u) << FontName(font) << ": the marks run together";
    for (int gap : gaps) EXPECT_GE(gap, kMinHiddenLetterGap) << FontName(font);
  }
}

// Mid-game the board mixes dashes and letters, and a text layout may break a line after a dash.
TEST_F(ShippedContentInWindow, PartlySolvedBoardsKeepEveryWordOnOneLine) {
  std::vector<std::string> problems;
  for (const QFont& font : FontsFor(*board_)) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
      for (const auto& [state, board] : BoardStates(records_[i].answer)) {
        window_.SetCaption(Label::lblpuzz, board);
        const std::vector<std::string> found = FitProblems(*board_, font, kMaxBoardLines);
        if (!found.empty()) {
          problems.push_back(Describe(static_cast<int>(i + 1), records_[i]) + ", " + state + ", " + FontName(font) +
                             ": " + found.front());
          break;  // one state is enough to show the puzzle
        }
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " puzzles:" << Listing(problems);
}

TEST_F(ShippedContentInWindow, EveryCategoryFitsItsLabel) {
  std::map<Text, int> firstUse;
  for (std::size_t i = 0; i < records_.size(); ++i) firstUse.emplace(records_[i].category, static_cast<int>(i + 1));
  const int lines = category_->height() / QFontMetrics(category_->font()).lineSpacing();
  std::vector<std::string> problems;
  for (const QFont& font : FontsFor(*category_)) {
    for (const auto& [category, number] : firstUse) {
      window_.SetCaption(Label::lblCat, category);
      for (const std::string& p : FitProblems(*category_, font, lines)) {
        problems.push_back("category " + ToUtf8(category) + " (first in puzzle " + std::to_string(number) + "), " +
                           FontName(font) + ": " + p);
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << Listing(problems);
}

// The fit check itself has to refuse what does not fit, or the two checks above prove nothing.
TEST_F(ShippedContentInWindow, FitCheckRefusesTextsThatDoNotFit) {
  const struct {
    const char* text;
    const char* expectedProblem;
  } cases[] = {
      {"A PENNY FOR YOUR THOUGHTS", ""},
      {"WHEN MONDAY COMES AROUND WE WILL WALK DOWN TO THE MARKET AND BUY MANY MORE APPLES", "lines, more than 4"},
      {"MWMWMWMWMWMWMWMWMWMW", "wider than the label"},
      {"CA--LE-CA--LE-CA--LE-CA--LE-CA--LE-CA--LE", "a word is cut"},  // too long for a line: breaks at a dash
  };
  for (const auto& c : cases) {
    QFont dejaVu = board_->font();
    dejaVu.setFamilies({"DejaVu Sans"});
    board_->setText(QString::fromUtf8(c.text));  // raw, so the hyphens stay breakable and the cut case shows
    EXPECT_EQ(Verdict(FitProblems(*board_, dejaVu, kMaxBoardLines), c.expectedProblem), "") << c.text;
  }
}

}  // namespace
}  // namespace tarvello::content
