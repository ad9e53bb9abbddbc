// Recording stand-ins for the ports in core/ (picture, cues, random draw, locale), sharing one journal in order.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/cue_player.h"
#include "core/desktop_locale.h"
#include "core/picture.h"
#include "core/random_source.h"
#include "core/text.h"

namespace tarvello::fakes {

// What the player would have seen and heard, in order: "cue ding.wav sync", "lblpuzz = A--", "enable cmdGo".
using Journal = std::vector<std::string>;

// The size the window shows the wheel's picture at, which the stand-in picture has unless a test asks otherwise.
inline constexpr int kStandPictureWidth = 361;
inline constexpr int kStandPictureHeight = 413;

// A picture that keeps a log of the calls made on it and the drawing state they leave, and draws nothing.
class RecordingPicture : public Picture {
 public:
  explicit RecordingPicture(int width = kStandPictureWidth, int height = kStandPictureHeight)
      : width_(width), height_(height) {}

  std::vector<std::string> calls;
  Color foreColor = kBlack;
  FillStyle fillStyle = FillStyle::Transparent;
  Color fillColor = kBlack;
  int drawWidth = 1;
  float currentX = 0, currentY = 0;
  // Texts printed since the last Clear, with the fore colour they were printed in.
  std::vector<std::pair<Text, Color>> printed;

  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }
  void SetForeColor(Color color) override { foreColor = color; }
  void SetFillStyle(FillStyle style) override { fillStyle = style; }
  void SetFillColor(Color color) override { fillColor = color; }
  void SetDrawWidth(int pixels) override { drawWidth = pixels; }
  void SetCurrentPosition(float x, float y) override { currentX = x, currentY = y; }

  void Clear() override {
    printed.clear();
    calls.push_back("Clear");
  }
  void Line(float x1, float y1, float x2, float y2) override { Line(x1, y1, x2, y2, foreColor); }
  void Line(float, float, float x2, float y2, Color color) override {
    currentX = x2, currentY = y2;
    calls.push_back("Line " + std::to_string(color));
  }
  void Box(float x1, float y1, float x2, float y2, Color color) override {
    calls.push_back("Box " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                    std::to_string(y2) + " " + std::to_string(color));
  }
  void Circle(float, float, float) override { calls.push_back("Circle"); }
  // Eight pixels a character and one line of 22: enough to check where text is placed.
  float TextWidth(const Text& text) override { return 8.0f * static_cast<float>(text.size()); }
  float TextHeight(const Text&) override { return 22.0f; }
  void Print(const Text& text) override {
    printed.emplace_back(text, foreColor);
    calls.push_back("Print " + ToUtf8(text));
  }
  void FillRegion(std::int32_t x, std::int32_t y, Color color) override {
    calls.push_back("FillRegion " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(color));
  }

 private:
  int width_, height_;
};

class RecordingCues : public CuePlayer {
 public:
  explicit RecordingCues(Journal& journal) : journal_(journal) {}
  std::vector<std::pair<std::string, CueMode>> played;
  void PlayCue(std::string_view fileName, CueMode mode) override {
    played.emplace_back(std::string(fileName), mode);
    journal_.push_back("cue " + std::string(fileName) + (mode == CueMode::Sync ? " sync" : " async"));
  }

 private:
  Journal& journal_;
};

// Hands out the draws a test queues, then repeats the last one (0 when none was queued).
class FixedRandom : public RandomSource {
 public:
  explicit FixedRandom(Journal& journal) : journal_(journal) {}
  std::deque<float> draws;
  int reseeds = 0;
  void ReseedFromClock() override {
    ++reseeds;
    journal_.push_back("reseed");
  }
  float Draw() override {
    if (!draws.empty()) {
      last_ = draws.front();
      draws.pop_front();
    }
    journal_.push_back("draw");
    return last_;
  }

 private:
  Journal& journal_;
  float last_ = 0;
};

// A US-English desktop: "$1,200.00", "($50.00)", and upper-casing for ASCII plus the few letters tests use (its
// texts are composed already).
class FakeLocale : public DesktopLocale {
 public:
  Text Currency(Money amount) override { return Format(amount, true); }
  Text CurrencyWithoutDecimals(Money amount) override { return Format(amount, false); }
  Text ToUpper(const Text& text) override {
    Text out;
    for (char32_t c : text) {
      if (c >= U'a' && c <= U'z') {
        out.push_back(c - U'a' + U'A');
      } else if (c == U'\u00DF') {
        out.push_back(U'\u1E9E');
      } else if (c >= U'\u00E0' && c <= U'\u00FE' && c != U'\u00F7') {
        out.push_back(c - 0x20);
      } else {
        out.push_back(c);
      }
    }
    return out;
  }

 private:
  static Text Format(Money amount, bool withCents) {
    const bool negative = amount.tenThousandths < 0;
    // Unsigned, so that the lowest amount negates without overflow.
    std::uint64_t v = negative ? 0 - static_cast<std::uint64_t>(amount.tenThousandths)
                               : static_cast<std::uint64_t>(amount.tenThousandths);
    // Rounded to cents (or whole units) half away from zero, as a currency format shows it.
    const std::uint64_t unit = withCents ? 100 : 10000;
    v = v / unit + (v % unit >= unit / 2 ? 1 : 0);
    const std::uint64_t whole = withCents ? v / 100 : v;
    std::string digits = std::to_string(whole);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
      grouped.push_back(digits[i]);
    }
    std::string s = "$" + grouped;
    if (withCents) {
      const int cents = static_cast<int>(v % 100);
      s += (cents < 10 ? ".0" : ".") + std::to_string(cents);
    }
    if (negative && v != 0) s = "(" + s + ")";
    return FromUtf8(s);
  }
};

}  // namespace tarvello::fakes
