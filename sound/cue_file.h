// What a cue file must be before any decoder sees it: a RIFF/WAVE of a sane shape that sounds for seconds, not hours.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarvello {

// Far beyond every cue, and a bound on what a stray file can make the game wait for or hold in memory.
inline constexpr std::chrono::seconds kLongestCue{10};
inline constexpr int kLowestCueRate = 8000;
inline constexpr int kHighestCueRate = 192000;
inline constexpr int kMostCueChannels = 8;
// The largest file worth reading: the longest cue at the highest rate, most channels and 32-bit samples, with room
// for other chunks.
inline constexpr std::size_t kLargestCueFile = 64u << 20;

// The sample encodings by their WAVE format tag.
enum class WaveEncoding : std::uint16_t {
  Pcm = 0x0001,
  MsAdpcm = 0x0002,
  Float = 0x0003,
  ALaw = 0x0006,
  MuLaw = 0x0007,
  ImaAdpcm = 0x0011,
};

struct CheckedCue {
  WaveEncoding encoding;
  int channels;
  int rate;
  std::int64_t frames;  // as decoded; for ADPCM from whole blocks, so a bound from above
  // Bytes of one frame, or of one ADPCM block: the samples decode the same when cut into pieces of whole blocks.
  int blockAlign;
  // The format chunk and the samples that are there, as views into the checked file (valid while its bytes are):
  // the decoder is given these alone (WaveFile), never other chunks nor a length promising more than the file holds.
  std::span<const unsigned char> format;
  std::span<const unsigned char> samples;
};

// nullopt for anything that is not a playable cue: another container, a broken or missing chunk, an encoding
// outside the list above, a rate or channel count out of range, or a sound longer than kLongestCue.
std::optional<CheckedCue> CheckCue(std::span<const unsigned char> file);

// A WAVE file of the format chunk and these samples alone, with every size true to them.
std::vector<unsigned char> WaveFile(std::span<const unsigned char> format, std::span<const unsigned char> samples);

}  // namespace tarvello
