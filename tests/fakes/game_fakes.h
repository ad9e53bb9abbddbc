// Recording stand-ins for the game's window, and one of every stand-in wired together as main() wires the real ones.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core_fakes.h"
#include "game/game_services.h"
#include "game/game_state.h"
#include "platform/system/regular_file.h"

namespace tarvello::fakes {

// Every puzzle of the library the same, so that no draw of the random puzzle changes what a test sees.
inline void FillLibrary(GameState& state, const Text& answer, const Text& category) {
  for (int k = 1; k <= kLibrarySize; ++k) {
    state.puzzles[k] = answer;
    state.categories[k] = category;
  }
}

inline const char* NameOf(Label label) {
  switch (label) {
    case Label::lblpuzz: return "lblpuzz";
    case Label::lblCat: return "lblCat";
    case Label::lblscore: return "lblscore";
    case Label::lblT: return "lblT";
    case Label::lblStat: return "lblStat";
    case Label::Label5: return "Label5";
  }
  return "?";
}

inline const char* NameOf(Control control) {
  switch (control) {
    case Control::cmdSpin: return "cmdSpin";
    case Control::cmdGo: return "cmdGo";
    case Control::cmdNext: return "cmdNext";
    case Control::tmrTimer: return "tmrTimer";
  }
  return "?";
}

inline const char* NameOf(Refusal reason) {
  switch (reason) {
    case Refusal::noGameYet: return "no game yet";
    case Refusal::spinFirst: return "spin first";
    case Refusal::okCameOn: return "OK came on";
    case Refusal::wheelTurning: return "wheel turning";
    case Refusal::guessFirst: return "guess first";
    case Refusal::spinCameOn: return "Spin came on";
    case Refusal::solveFirst: return "solve first";
    case Refusal::nextCameOn: return "Next Puzzle came on";
  }
  return "?";
}

inline const char* NameOf(Verdict verdict) {
  switch (verdict) {
    case Verdict::notALetter: return "not a letter";
    case Verdict::noGame: return "no game";
    case Verdict::vowelUnaffordable: return "vowel unaffordable";
    case Verdict::alreadyShown: return "already shown";
    case Verdict::found: return "found";
    case Verdict::noneFound: return "none found";
    case Verdict::rightAnswer: return "right answer";
    case Verdict::wrongAnswer: return "wrong answer";
  }
  return "?";
}

// Whole units alone where there are no fractions, as the journal is read: "600", "1234.5678".
inline std::string AmountOf(Money amount) {
  const std::int64_t t = amount.tenThousandths;
  std::string whole = std::to_string(t / 10000);
  const std::int64_t fraction = t % 10000 < 0 ? -(t % 10000) : t % 10000;
  if (fraction == 0) return whole;
  if (t < 0 && t > -10000) whole = "-" + whole;
  std::string digits = std::to_string(fraction);
  return whole + "." + std::string(4 - digits.size(), '0') + digits;
}

// One line for the journal, "told " and what was told, texts last: "told guess \"N\" judged found (score 1800):
// There are 3 N's in the puzzle".
inline std::string Described(const GameEvent& told) {
  struct Describe {
    std::string operator()(const event::PuzzleStarted& e) const {
      return "puzzle started (score " + AmountOf(e.score) + "): " + ToUtf8(e.status);
    }
    std::string operator()(const event::WheelSpinning&) const { return "wheel spinning"; }
    std::string operator()(const event::WheelLanded& e) const {
      return "wheel landed (score " + AmountOf(e.score) + "): " + ToUtf8(e.result);
    }
    std::string operator()(const event::GuessJudged& e) const {
      return std::string("guess \"") + ToUtf8(e.guess) + "\"" +
             (e.source == GuessSource::vowelButton ? " from a vowel button" : "") + " judged " + NameOf(e.verdict) +
             " (score " + AmountOf(e.score) + "): " + ToUtf8(e.reply);
    }
    std::string operator()(const event::ActionRefused& e) const {
      return std::string("refused, ") + NameOf(e.reason) + ", the box holding \"" + ToUtf8(e.boxHolds) + "\"";
    }
    std::string operator()(const event::PuzzleWon& e) const { return "won: " + ToUtf8(e.status); }
    std::string operator()(const event::PuzzleLost& e) const { return "lost: " + ToUtf8(e.status); }
  };
  return "told " + std::visit(Describe{}, told);
}

// The window's controls, starting as the window starts: Spin, OK, Next Puzzle and the timer off. It remembers what
// it was told, for the tests to look at; the rules never ask.
class FakeWindow : public GameWindow {
 public:
  explicit FakeWindow(Journal& journal) : journal_(journal) {}

  RecordingPicture picture;
  int focusCount = 0;
  // Everything the rules told, in order; the journal has each as a "told" line too.
  std::vector<GameEvent> told;

  Text Caption(Label label) const {
    auto it = captions_.find(label);
    if (it != captions_.end()) return it->second;
    return label == Label::Label5 ? U"Label5" : U"";
  }
  void SetCaption(Label label, const Text& text) override {
    captions_[label] = text;
    journal_.push_back(std::string(NameOf(label)) + " = " + ToUtf8(text));
  }
  bool IsEnabled(Control control) const {
    auto it = enabled_.find(control);
    return it != enabled_.end() && it->second;
  }
  void SetEnabled(Control control, bool enabled) override {
    enabled_[control] = enabled;
    journal_.push_back(std::string(enabled ? "enable " : "disable ") + NameOf(control));
  }
  Text GuessText() const { return guess_; }
  void SetGuessText(const Text& text) override {
    guess_ = text;
    journal_.push_back("txtGuess = " + ToUtf8(text));
  }
  void FocusGuess() override { ++focusCount; }
  void Tell(const GameEvent& event) override {
    told.push_back(event);
    journal_.push_back(Described(event));
  }
  Picture& picWindow() override { return picture; }

  // Sets the captions a test starts from, without journalling them.
  void Preset(Label label, const Text& text) { captions_[label] = text; }
  // The player's typing: the box's text changes without the rules having set it.
  void PresetGuess(const Text& text) { guess_ = text; }

 private:
  Journal& journal_;
  std::map<Label, Text> captions_;
  std::map<Control, bool> enabled_;
  Text guess_;
};

// One of each stand-in, wired together the way main() wires the real ones.
struct FakeDesktop {
  Journal journal;
  FakeWindow window{journal};
  RecordingCues cues{journal};
  FixedRandom random{journal};
  FakeLocale locale;
  // Real files: the tests of the library reader need the system's own answers for pipes, devices and links.
  SystemFiles files;
  GameServices services{window, cues, random, locale, files};

  // The journal's entries that start with the prefix, e.g. "cue " or "lblpuzz".
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : journal)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
};

}  // namespace tarvello::fakes
