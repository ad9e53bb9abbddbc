// What a cue file must be before any decoder sees it: a RIFF/WAVE of a sane shape that sounds for seconds, not hours.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "sound/cue_file.h"

#include <algorithm>
#include <cstring>

namespace tarvello {

namespace {

std::uint32_t Read16(std::span<const unsigned char> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t Read32(std::span<const unsigned char> b, std::size_t at) {
  return Read16(b, at) | (static_cast<std::uint32_t>(Read16(b, at + 2)) << 16);
}
bool TagIs(std::span<const unsigned char> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutChunk(std::vector<unsigned char>& out, const char* tag, std::span<const unsigned char> body) {
  out.insert(out.end(), tag, tag + 4);
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);
}

// The rest of the GUID that WAVE_FORMAT_EXTENSIBLE puts after a plain format tag.
constexpr unsigned char kFormatGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::optional<WaveEncoding> EncodingOf(std::span<const unsigned char> fmt) {
  std::uint32_t tag = Read16(fmt, 0);
  if (tag == 0xFFFE) {
    if (fmt.size() < 40 || Read16(fmt, 16) < 22) return std::nullopt;
    if (std::memcmp(fmt.data() + 26, kFormatGuidTail, sizeof kFormatGuidTail) != 0) return std::nullopt;
    tag = Read16(fmt, 24);
  }
  switch (static_cast<WaveEncoding>(tag)) {
    case WaveEncoding::Pcm:
    case WaveEncoding::MsAdpcm:
    case WaveEncoding::Float:
    case WaveEncoding::ALaw:
    case WaveEncoding::MuLaw:
    case WaveEncoding::ImaAdpcm: return static_cast<WaveEncoding>(tag);
  }
  return std::nullopt;
}

// Decoded frames in `dataBytes`, or nothing when the format's fields do not fit its encoding.
std::optional<std::int64_t> FramesIn(WaveEncoding encoding, std::span<const unsigned char> fmt, int channels,
                                     std::int64_t dataBytes) {
  const std::int64_t blockAlign = Read16(fmt, 12);
  const std::uint32_t bits = Read16(fmt, 14);
  if (blockAlign == 0) return std::nullopt;
  switch (encoding) {
    case WaveEncoding::Pcm:
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
      if (blockAlign != channels * static_cast<std::int64_t>(bits / 8)) return std::nullopt;
      return dataBytes / blockAlign;
    case WaveEncoding::Float:
      if (bits != 32 || blockAlign != channels * 4) return std::nullopt;
      return dataBytes / blockAlign;
    case WaveEncoding::ALaw:
    case WaveEncoding::MuLaw:
      if (bits != 8 || blockAlign != channels) return std::nullopt;
      return dataBytes / blockAlign;
    case WaveEncoding::MsAdpcm:
    case WaveEncoding::ImaAdpcm: {
      if (bits != 4) return std::nullopt;
      // Every block starts with a header per channel, then holds samples at four bits each.
      const std::int64_t header = (encoding == WaveEncoding::MsAdpcm ? 7 : 4) * channels;
      if (blockAlign <= header) return std::nullopt;
      std::int64_t perBlock = (blockAlign - header) * 2 / channels + (encoding == WaveEncoding::MsAdpcm ? 2 : 1);
      if (fmt.size() >= 20 && Read16(fmt, 16) >= 2 && Read16(fmt, 18) != 0)
        perBlock = std::min<std::int64_t>(perBlock, Read16(fmt, 18));
      return (dataBytes + blockAlign - 1) / blockAlign * perBlock;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<CheckedCue> CheckCue(std::span<const unsigned char> file) {
  if (file.size() < 12 || file.size() > kLargestCueFile || !TagIs(file, 0, "RIFF") || !TagIs(file, 8, "WAVE"))
    return std::nullopt;

  std::optional<std::span<const unsigned char>> fmt, data;
  for (std::size_t at = 12; at + 8 <= file.size() && !(fmt && data);) {
    const std::size_t left = file.size() - at - 8;
    const std::size_t claimed = Read32(file, at + 4);
    const auto body = file.subspan(at + 8, std::min(claimed, left));
    if (TagIs(file, at, "fmt ") && !fmt) {
      if (claimed > left) return std::nullopt;  // a format cut short is no format
      fmt = body;
    } else if (TagIs(file, at, "data") && !data) {
      data = body;  // samples cut short are played as far as they go
    }
    if (claimed >= left) break;
    at += 8 + claimed + (claimed % 2);
  }
  if (!fmt || !data || fmt->size() < 16) return std::nullopt;

  const auto encoding = EncodingOf(*fmt);
  const int channels = static_cast<int>(Read16(*fmt, 2));
  const std::uint32_t rate = Read32(*fmt, 4);
  if (!encoding || channels < 1 || channels > kMostCueChannels) return std::nullopt;
  if (rate < static_cast<std::uint32_t>(kLowestCueRate) || rate > static_cast<std::uint32_t>(kHighestCueRate))
    return std::nullopt;
  const auto frames = FramesIn(*encoding, *fmt, channels, static_cast<std::int64_t>(data->size()));
  if (!frames || *frames == 0 || *frames > kLongestCue.count() * static_cast<std::int64_t>(rate)) return std::nullopt;

  // PCM-like samples end on a whole frame; ADPCM keeps its last short block, which its decoder reads as such.
  std::size_t keep = data->size();
  if (*encoding != WaveEncoding::MsAdpcm && *encoding != WaveEncoding::ImaAdpcm)
    keep = static_cast<std::size_t>(*frames) * Read16(*fmt, 12);

  return CheckedCue{*encoding, channels,         static_cast<int>(rate), *frames, static_cast<int>(Read16(*fmt, 12)),
                    *fmt,      data->first(keep)};
}

std::vector<unsigned char> WaveFile(std::span<const unsigned char> format, std::span<const unsigned char> samples) {
  // The RIFF header is written last, once the size it gives is known.
  std::vector<unsigned char> wave(12);
  wave.reserve(12 + 8 + format.size() + 1 + 8 + samples.size() + 1);
  PutChunk(wave, "fmt ", format);
  PutChunk(wave, "data", samples);
  const auto riffSize = static_cast<std::uint32_t>(wave.size() - 8);
  constexpr char kHeader[] = "RIFF....WAVE";
  std::copy_n(kHeader, 12, wave.begin());
  for (int i = 0; i < 4; ++i) wave[4 + i] = static_cast<unsigned char>(riffSize >> (8 * i));
  return wave;
}

}  // namespace tarvello
