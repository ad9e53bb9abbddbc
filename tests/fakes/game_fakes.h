// Recording stand-ins for the game's window, and one of every stand-in wired together as main() wires the real ones.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core_fakes.h"
#include "game/game_services.h"
#include "platform/system/regular_file.h"

namespace tarvello::fakes {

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

// The window's controls, starting as the window starts: Spin, OK, Next Puzzle and the timer off. It remembers what
// it was told, for the tests to look at; the rules never ask.
class FakeWindow : public GameWindow {
 public:
  explicit FakeWindow(Journal& journal) : journal_(journal) {}

  RecordingPicture picture;
  int focusCount = 0;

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
