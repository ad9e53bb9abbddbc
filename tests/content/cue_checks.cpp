// RIFF WAVE parsing for the cue checks: little-endian chunks, the fmt chunk, then the samples of the data chunk.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "cue_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "wav_files.h"

namespace tarvello::content {

namespace {

// Builds the value from the last byte down to the first, so bytes 44 AC (hex) become 0xAC and then
// 0xAC44, which is 44100. Nothing here checks the bounds: callers must know that `at + bytes` lies
// within `b`, and `bytes` may be at most 4.
std::uint32_t Le(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

std::string Fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

}  // namespace

std::vector<std::string> CueProblems(std::string_view b, const CueLimits& limits, CueMeasure& m) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return {"is not a RIFF WAVE file"};
  std::vector<std::string> problems;
  // The RIFF size leaves out its own 8-byte header. A mismatch doesn't end the check, so a
  // truncated file also gets the chunk that runs past its end named.
  if (Le(b, 4, 4) != b.size() - 8) {
    problems.push_back("RIFF size " + std::to_string(Le(b, 4, 4)) + " does not match the file's " +
                       std::to_string(b.size() - 8) + " bytes after it");
  }
  std::optional<std::string_view> fmt;
  std::optional<std::string_view> data;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string_view id = b.substr(at, 4);
    const std::size_t size = Le(b, at + 4, 4);
    // Compared by subtraction, which can't wrap because the loop condition guarantees 8 bytes from
    // `at`. A huge claimed size is therefore caught before `substr` would silently shorten the
    // body.
    if (size > b.size() - at - 8) {
      problems.push_back("chunk '" + std::string(id) + "' runs past the end of the file");
      break;
    }
    const std::string_view body = b.substr(at + 8, size);
    if (id == "fmt ") fmt = body;
    if (id == "data") data = body;
    // A 5-byte chunk moves `at` on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  // The reads below reach up to byte 16 of this chunk.
  if (!fmt || fmt->size() < 16) return problems.push_back("has no complete fmt chunk"), problems;
  if (!data) return problems.push_back("has no data chunk"), problems;

  const int format = static_cast<int>(Le(*fmt, 0, 2));
  m.channels = static_cast<int>(Le(*fmt, 2, 2));
  m.sampleRate = static_cast<int>(Le(*fmt, 4, 4));
  const std::uint32_t byteRate = Le(*fmt, 8, 4);
  const int blockAlign = static_cast<int>(Le(*fmt, 12, 2));
  m.bitsPerSample = static_cast<int>(Le(*fmt, 14, 2));
  if (format != 1) problems.push_back("format " + std::to_string(format) + " is not integer PCM");
  if (m.bitsPerSample != 16) problems.push_back(std::to_string(m.bitsPerSample) + "-bit samples, not 16-bit");
  if (m.channels != 1 && m.channels != 2) problems.push_back(std::to_string(m.channels) + " channels");
  if (m.sampleRate != 22050 && m.sampleRate != 44100) {
    problems.push_back("sample rate " + std::to_string(m.sampleRate) + " Hz, not 22050 or 44100");
  }
  // The arithmetic below relies on 16-bit samples in one or two channels. Earlier container
  // problems stop here too, leaving `seconds` and `peakDbfs` at their defaults.
  if (!problems.empty()) return problems;
  // Mono at 44100 Hz needs a block of 2 and 88200 bytes per second; stereo needs 4 and 176400.
  if (blockAlign != 2 * m.channels || byteRate != static_cast<std::uint32_t>(m.sampleRate * blockAlign)) {
    problems.push_back("block align or byte rate disagrees with the channels and rate");
    return problems;
  }
  if (data->size() % static_cast<std::size_t>(blockAlign) != 0) problems.push_back("data ends inside a frame");

  const std::size_t samples = data->size() / 2;
  const std::size_t frames = samples / static_cast<std::size_t>(m.channels);
  m.seconds = static_cast<double>(frames) / m.sampleRate;
  // Without this return, `frames - 1` below would wrap around.
  if (frames == 0) return problems.push_back("holds no sound"), problems;
  int peak = 0;
  for (std::size_t i = 0; i < samples; ++i) {
    // The cast to 16 bits restores the sign, and widening to int before `abs` lets -32768 become
    // 32768.
    peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(Le(*data, 2 * i, 2)))));
  }
  // Half scale, 16384, gives about -6.02 dBFS. Silence is set apart because its logarithm has no
  // finite value.
  m.peakDbfs = peak == 0 ? -INFINITY : 20 * std::log10(peak / 32768.0);
  if (m.seconds > limits.maxSeconds) {
    problems.push_back("lasts " + Fixed(m.seconds) + " s, longer than " + Fixed(limits.maxSeconds) + " s");
  }
  if (m.peakDbfs > limits.maxPeakDbfs) {
    problems.push_back("peaks at " + Fixed(m.peakDbfs) + " dBFS, over " + Fixed(limits.maxPeakDbfs) + " dBFS");
  }
  // The default level of 0.02 gives 655.36, so an edge sample of 655 passes and 656 counts as a
  // click.
  const double edgeLimit = limits.maxEdgeLevel * 32768;
  for (int c = 0; c < m.channels; ++c) {
    // Channels are interleaved: in stereo, frame 3 of channel 1 is sample 7, at byte 14.
    const auto sampleAt = [&](std::size_t frame) {
      return std::abs(static_cast<int>(static_cast<std::int16_t>(Le(*data, 2 * (frame * m.channels + c), 2))));
    };
    if (sampleAt(0) > edgeLimit) problems.push_back("starts with a click (no fade in)");
    if (sampleAt(frames - 1) > edgeLimit) problems.push_back("ends with a click (no fade out)");
  }
  return problems;
}

std::string MakeWav(const std::vector<std::int16_t>& samples, int channels, int sampleRate) {
  const std::vector<unsigned char> bytes = tests::MakePcm16Wav(samples, channels, sampleRate);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace tarvello::content
