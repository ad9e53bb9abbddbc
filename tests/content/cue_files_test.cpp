// Holds the five shipped cues to the format the player plays, their length limits, a peak and ends without clicks.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cue_checks.h"
#include "library_rules.h"

namespace tarvello::content {
namespace {

struct ShippedCue {
  const char* file;
  double maxSeconds;
};

// The synchronous cues hold the game while they play, so each is kept short for what it marks.
constexpr ShippedCue kShippedCues[] = {
    {"tarvello98a.wav", 2.5},                     // start-up jingle
    {"sn00036a.wav", 1.5},                        // new puzzle
    {"buzzer.wav", 0.7},      {"ding.wav", 0.4},  // heard once for every letter found
    {"crowd.wav", 2.5},
};

TEST(ShippedCues, ArePlayablePcmWithinTheirLengthAndLevel) {
  for (const ShippedCue& cue : kShippedCues) {
    const std::string path = std::string(TARVELLO_DATA_DIR) + "/" + cue.file;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot open " << path;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CueMeasure measure;
    const std::vector<std::string> problems = CueProblems(bytes, CueLimits{cue.maxSeconds}, measure);
    EXPECT_TRUE(problems.empty()) << cue.file << Listing(problems);
    std::printf("%-16s %d ch, %d Hz, %d-bit, %.3f s, peak %.2f dBFS\n", cue.file, measure.channels, measure.sampleRate,
                measure.bitsPerSample, measure.seconds, measure.peakDbfs);
  }
}

// A 440 Hz tone of the given peak with linear fades, mono.
std::vector<std::int16_t> Tone(double seconds, int rate, double peak, double fadeIn, double fadeOut) {
  const int n = static_cast<int>(seconds * rate);
  std::vector<std::int16_t> samples;
  for (int i = 0; i < n; ++i) {
    double gain = 1.0;
    if (fadeIn > 0) gain = std::min(gain, i / (fadeIn * rate));
    if (fadeOut > 0) gain = std::min(gain, (n - 1 - i) / (fadeOut * rate));
    // A cosine of whole periods: without a fade, the first and the last sample stand near full size.
    const double v = peak * gain * std::cos(2 * M_PI * 440.0 * i / rate);
    samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767)));
  }
  return samples;
}

std::vector<std::int16_t> Stereo(const std::vector<std::int16_t>& mono) {
  std::vector<std::int16_t> both;
  for (std::int16_t s : mono) both.insert(both.end(), {s, s});
  return both;
}

void Patch16(std::string& wav, std::size_t at, std::uint16_t value) {
  wav[at] = static_cast<char>(value & 0xFF);
  wav[at + 1] = static_cast<char>(value >> 8);
}

struct BadCue {
  const char* what;
  std::string bytes;
  const char* expectedProblem;  // "" when the file should pass
};

TEST(CueChecks, CatchFilesThatWouldPlayBadly) {
  const double minus3dB = std::pow(10.0, -3.0 / 20);
  const std::string good = MakeWav(Tone(0.2, 44100, minus3dB, 0.005, 0.02), 1, 44100);
  std::string floatFormat = good;
  Patch16(floatFormat, 20, 3);
  std::string eightBit = good;
  Patch16(eightBit, 34, 8);
  const BadCue cases[] = {
      {"a faded -3 dBFS tone", good, ""},
      {"stereo at 22050 Hz", MakeWav(Stereo(Tone(0.1, 22050, minus3dB, 0.005, 0.02)), 2, 22050), ""},
      {"48 kHz", MakeWav(Tone(0.2, 48000, minus3dB, 0.005, 0.02), 1, 48000), "sample rate 48000"},
      {"float samples", floatFormat, "not integer PCM"},
      {"8-bit samples", eightBit, "8-bit"},
      {"too long", MakeWav(Tone(0.5, 44100, minus3dB, 0.005, 0.02), 1, 44100), "longer than"},
      {"at full scale", MakeWav(Tone(0.2, 44100, 1.0, 0.005, 0.02), 1, 44100), "peaks at -0.0"},
      {"no fade in", MakeWav(Tone(0.2, 44100, minus3dB, 0, 0.02), 1, 44100), "starts with a click"},
      {"no fade out", MakeWav(Tone(0.2, 44100, minus3dB, 0.005, 0), 1, 44100), "ends with a click"},
      {"cut short", good.substr(0, good.size() - 100), "runs past the end"},
      {"no header", std::string(64, '\0'), "not a RIFF WAVE"},
  };
  for (const BadCue& c : cases) {
    CueMeasure measure;
    EXPECT_EQ(Verdict(CueProblems(c.bytes, CueLimits{0.3}, measure), c.expectedProblem), "") << c.what;
  }
}

}  // namespace
}  // namespace tarvello::content
