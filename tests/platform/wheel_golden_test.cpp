// The wheel's pictures at every screen ratio held to hashes committed beside this file: one pixel changed fails.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/rounding.h"
#include "platform/qt/picture_box.h"
#include "prize_wheel/draw_wheel.h"
#include "prize_wheel/segments.h"
#include "prize_wheel/spin.h"
#include "scaled_screens.h"

namespace tarvello {
namespace {

// FNV-1a over the image's size and then its pixels row by row, each as four bytes from the lowest, so that the
// hash is the same on any machine. One changed pixel changes it.
class PictureHash {
 public:
  void Add(const QImage& image) {
    AddWord(static_cast<std::uint32_t>(image.width()));
    AddWord(static_cast<std::uint32_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) AddWord(row[x]);
    }
  }

  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  void AddWord(std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
      value_ ^= (word >> shift) & 0xFFu;
      value_ *= 0x100000001B3u;
    }
  }

  std::uint64_t value_ = 0xCBF29CE484222325u;
};

// The committed hashes, one picture a line: its name, then its hash. Lines starting with # are comments.
std::map<std::string, std::string> CommittedHashes() {
  std::map<std::string, std::string> hashes;
  std::ifstream file(TARVELLO_GOLDEN_PICTURES);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    std::string hash;
    fields >> name >> hash;
    hashes[name] = hash;
  }
  return hashes;
}

// With TARVELLO_GOLDEN_UPDATE=1 a picture that differs from its committed hash has the new hash written into the
// committed file, and still fails this once: for a picture that is meant to change. Comments and the other
// pictures' lines stay as they are.
void UpdateCommittedHash(const std::string& name, const std::string& hash) {
  std::vector<std::string> lines;
  bool replaced = false;
  {
    std::ifstream file(TARVELLO_GOLDEN_PICTURES);
    for (std::string line; std::getline(file, line);) {
      if (line.rfind(name + " ", 0) == 0) {
        line = name + " " + hash;
        replaced = true;
      }
      lines.push_back(line);
    }
  }
  if (!replaced) lines.push_back(name + " " + hash);
  std::ofstream file(TARVELLO_GOLDEN_PICTURES, std::ios::trunc);
  for (const std::string& line : lines) file << line << '\n';
}

// The text of the band a landing on the segment paints, as the game shows it in US English.
Text BandText(const WheelSegment& segment) {
  switch (segment.kind) {
    case SegmentKind::Bankrupt: return U"BANKRUPT";
    case SegmentKind::LoseATurn: return U"LOSE A TURN";
    case SegmentKind::Prize: break;
    case SegmentKind::Blank: return U"";
  }
  // The label's digits, with a comma before the last three when there are more.
  Text text = U"$";
  const Text& digits = segment.label;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += U',';
    text += digits[i];
  }
  return text;
}

std::string RatioName(const ::testing::TestParamInfo<double>& info) {
  return "At" + std::to_string(std::lround(info.param * 100)) + "Percent";
}

// Parameterised by the pixel ratio of the screen the picture is on.
class GoldenWheel : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    ASSERT_NE(ScreenWithRatio(GetParam()), nullptr) << "no screen of ratio " << GetParam();
    // The hashes hold for the glyphs of fonts-liberation as golden_fonts.conf renders them, which ctest sets up.
    ASSERT_EQ(QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")).fileName(), "golden_fonts.conf")
        << "run through ctest, which points fontconfig at tests/platform/golden_fonts.conf";
    PictureBox box;
    const QRawFont font = QRawFont::fromFont(box.font());
    ASSERT_EQ(font.familyName(), "Liberation Sans Narrow") << "fonts-liberation is not installed";
    ASSERT_TRUE(QFontInfo(box.font()).bold());
  }

  // A fresh starting wheel on a picture of the size on this test's screen.
  void Place(int width = 361, int height = 413) {
    box_.setScreen(ScreenWithRatio(GetParam()));
    box_.resize(width, height);
    wheel_ = Wheel{};
    BuildSegments(wheel_);
    wheel_.wheelWidth = ToIntHalfEven<std::int32_t>(box_.ScaleWidth());
    wheel_.wheelHeight = ToIntHalfEven<std::int32_t>(box_.ScaleHeight());
  }

  // The picture as it stands now, compared with the committed one of that name at this ratio.
  void ExpectPicture(const std::string& what) {
    PictureHash hash;
    hash.Add(box_.image());
    ExpectHash(what, hash);
  }

  void ExpectHash(const std::string& what, const PictureHash& hash) {
    ASSERT_EQ(box_.image().devicePixelRatio(), GetParam()) << "not drawn at the screen's pixels";
    const std::string name = std::to_string(std::lround(GetParam() * 100)) + "%/" + what;
    static const std::map<std::string, std::string> committed = CommittedHashes();
    const auto found = committed.find(name);
    const std::string expected = found == committed.end() ? "none" : found->second;
    if (hash.Hex() == expected) return;
    // The picture as drawn, to be looked at: for a spin, its last frame with the band.
    std::string file = "golden-" + name + ".png";
    std::replace(file.begin(), file.end(), '/', '-');
    std::replace(file.begin(), file.end(), '%', 'p');
    box_.image().save(QString::fromStdString(file));
    ADD_FAILURE() << name << " differs from its committed picture: " << hash.Hex() << " drawn, " << expected
                  << " committed; drawn as " << file << " in the test's folder";
    if (qEnvironmentVariable("TARVELLO_GOLDEN_UPDATE") == "1") UpdateCommittedHash(name, hash.Hex());
  }

  PictureBox box_;
  Wheel wheel_;
};

TEST_P(GoldenWheel, StartingWheelLooksAsCommittedAtEachSizeAndBeforeTheFirstGame) {
  Place();
  DrawWheel(wheel_, box_);
  ExpectPicture("starting");
  // Odd sizes put the drawn centre and the labels' centre half a pixel apart, one rounding down, one up.
  Place(357, 409);
  DrawWheel(wheel_, box_);
  ExpectPicture("starting-357x409");
  Place(359, 411);
  DrawWheel(wheel_, box_);
  ExpectPicture("starting-359x411");
  Place();
  wheel_ = Wheel{};
  DrawWheel(wheel_, box_);
  ExpectPicture("before-the-first-game");
}

TEST_P(GoldenWheel, TurnedWheelLooksAsCommittedAtEveryPosition) {
  // Fractions of a degree put the spokes, dots and fill points at ever other places on the pixel grid; the rest
  // cover the wheel's quarters and a wrap past 360.
  struct Turn {
    float degrees;
    const char* name;  // written out, since the desktop's locale may put a comma in a number
  };
  const Turn turns[] = {{0.1f, "0.1"},     {1, "1"},          {3.3f, "3.3"},     {7.5f, "7.5"},
                        {11.7f, "11.7"},   {14.9f, "14.9"},   {22.5f, "22.5"},   {45.25f, "45.25"},
                        {90, "90"},        {133.3f, "133.3"}, {181.6f, "181.6"}, {270.05f, "270.05"},
                        {333.3f, "333.3"}, {359.9f, "359.9"}};
  for (const Turn& turn : turns) {
    Place();
    for (int i = 1; i <= kSegmentCount; ++i) {
      float angle = wheel_.segments[i].angle + turn.degrees;
      if (angle > 360) angle -= 360;
      wheel_.segments[i].angle = angle;
    }
    DrawWheel(wheel_, box_);
    ExpectPicture(std::string("turned-") + turn.name);
  }
}

TEST_P(GoldenWheel, SpinLooksAsCommittedFrameByFrameAndInTheBandItLandsOn) {
  // Starting speeds across the range a spin draws from, each spin's frames and its band hashed as one sequence.
  struct Speed {
    float degrees;
    const char* name;
  };
  for (const Speed& speed : {Speed{6, "6"}, Speed{8.85f, "8.85"}, Speed{11.99f, "11.99"}}) {
    Place();
    wheel_.spinSpeed = speed.degrees;
    wheel_.spinCountdown = 30;
    PictureHash frames;
    SpinStep step;
    int ticks = 0;
    for (; !step.stopped && ticks < 1000; ++ticks) {
      step = AdvanceSpin(wheel_, box_);
      if (!step.stopped) frames.Add(box_.image());
    }
    ASSERT_TRUE(step.stopped) << "spin at " << speed.name << " never stopped";
    ASSERT_NE(step.landed, 0) << "spin at " << speed.name;
    PaintBand(wheel_, box_, step.landed, BandText(wheel_.segments[step.landed]));
    frames.Add(box_.image());
    ExpectHash(std::string("spin-") + speed.name + "-" + std::to_string(ticks) + "-ticks", frames);
  }
}

TEST_P(GoldenWheel, EachLandingBandLooksAsCommitted) {
  // Segments 1 to 8 carry every label once: the six prizes, BANKRUPT and LOSE A TURN.
  for (int landed = 1; landed <= 8; ++landed) {
    Place();
    DrawWheel(wheel_, box_);
    const Text text = BandText(wheel_.segments[landed]);
    PaintBand(wheel_, box_, landed, text);
    std::string name;
    for (char32_t c : text) name += c == U' ' ? '-' : static_cast<char>(c);
    ExpectPicture("band-" + name);
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenRatios, GoldenWheel, ::testing::ValuesIn(kDeviceRatios), RatioName);

}  // namespace
}  // namespace tarvello
