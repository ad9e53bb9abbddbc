// Reads a cue's RIFF header and samples and names whatever would make it play badly or not at all.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello::content {

// How loud a cue is beside the others is its loudness, which tests/content/cue_loudness.py measures; here the
// samples' peak is only held under the true-peak ceiling that no sample may reach.
struct CueLimits {
  double maxSeconds;
  double maxPeakDbfs = -1.0;
  // A first or last sample louder than this is heard as a click.
  double maxEdgeLevel = 0.02;
};

struct CueMeasure {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  double seconds = 0;
  double peakDbfs = 0;
};

// Fills `measure` as far as the file allows; each entry of the result names one fault.
std::vector<std::string> CueProblems(std::string_view bytes, const CueLimits& limits, CueMeasure& measure);

// A minimal 16-bit PCM WAV file holding `samples` (interleaved when stereo).
std::string MakeWav(const std::vector<std::int16_t>& samples, int channels, int sampleRate);

}  // namespace tarvello::content
