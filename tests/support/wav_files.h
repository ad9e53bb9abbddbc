// Writes test WAV files of a chosen sample encoding, so the tests need no sound files of their own.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tarvello::tests {

enum class WavEncoding { U8, S16, S24, S32, F32, S16Extensible };

inline const char* NameOf(WavEncoding e) {
  switch (e) {
    case WavEncoding::U8: return "U8";
    case WavEncoding::S16: return "S16";
    case WavEncoding::S24: return "S24";
    case WavEncoding::S32: return "S32";
    case WavEncoding::F32: return "F32";
    case WavEncoding::S16Extensible: return "S16Extensible";
  }
  return "?";
}

struct WavShape {
  WavEncoding encoding = WavEncoding::S16;
  int channels = 1;
  int rate = 22050;
  int frames = 22050;
};

namespace detail {
inline void Put(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Byte by byte: GCC 12 misreads a four-byte insert into an empty vector as an overflow.
inline void PutTag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}
}  // namespace detail

// A WAVE file's format fields, for the one writer below.
struct WaveFormat {
  std::uint16_t formatTag = 1;
  int channels = 1;
  int rate = 8000;
  int blockAlign = 1;
  int bits = 8;
  std::vector<unsigned char> fmtExtension;  // after the 16 common bytes, its size field included
};

// Everything before the samples: the RIFF header, the format chunk and the data chunk's header. The RIFF size counts
// `dataBytes` of samples; the data chunk claims `claimedDataBytes` where that is to lie, else the same.
inline std::vector<unsigned char> WaveHeader(const WaveFormat& f, std::uint32_t dataBytes,
                                             std::optional<std::uint32_t> claimedDataBytes = std::nullopt) {
  using detail::Put;
  using detail::PutTag;
  const std::uint32_t fmtBytes = 16 + static_cast<std::uint32_t>(f.fmtExtension.size());
  std::vector<unsigned char> out;
  PutTag(out, "RIFF");
  Put(out, 4 + 8 + fmtBytes + 8 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, fmtBytes, 4);
  Put(out, f.formatTag, 2);
  Put(out, f.channels, 2);
  Put(out, f.rate, 4);
  Put(out, f.rate * f.blockAlign, 4);
  Put(out, f.blockAlign, 2);
  Put(out, f.bits, 2);
  out.insert(out.end(), f.fmtExtension.begin(), f.fmtExtension.end());
  PutTag(out, "data");
  Put(out, claimedDataBytes.value_or(dataBytes), 4);
  return out;
}

// A quiet 440 Hz tone in the given shape.
inline std::vector<unsigned char> MakeWav(const WavShape& s) {
  using detail::Put;
  const bool extensible = s.encoding == WavEncoding::S16Extensible;
  const int bits = s.encoding == WavEncoding::U8                                      ? 8
                   : s.encoding == WavEncoding::S24                                   ? 24
                   : s.encoding == WavEncoding::S32 || s.encoding == WavEncoding::F32 ? 32
                                                                                      : 16;
  const int blockAlign = s.channels * bits / 8;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.frames) * blockAlign;
  WaveFormat format{static_cast<std::uint16_t>(extensible                       ? 0xFFFE
                                               : s.encoding == WavEncoding::F32 ? 3
                                                                                : 1),
                    s.channels,
                    s.rate,
                    blockAlign,
                    bits,
                    {}};
  if (extensible) {
    Put(format.fmtExtension, 22, 2);                           // size of the extension
    Put(format.fmtExtension, bits, 2);                         // valid bits
    Put(format.fmtExtension, s.channels == 1 ? 0x4 : 0x3, 4);  // front centre, or front left and right
    static const unsigned char kPcmGuid[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                               0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    format.fmtExtension.insert(format.fmtExtension.end(), kPcmGuid, kPcmGuid + 16);
  }

  std::vector<unsigned char> out = WaveHeader(format, dataBytes);
  for (int f = 0; f < s.frames; ++f) {
    const double x = 0.2 * std::sin(2 * 3.14159265358979 * 440.0 * f / s.rate);
    for (int c = 0; c < s.channels; ++c) {
      switch (s.encoding) {
        case WavEncoding::U8: Put(out, static_cast<std::uint32_t>(128 + std::lround(x * 127)), 1); break;
        case WavEncoding::S16:
        case WavEncoding::S16Extensible: Put(out, static_cast<std::uint32_t>(std::lround(x * 32767)), 2); break;
        case WavEncoding::S24: Put(out, static_cast<std::uint32_t>(std::lround(x * 8388607)), 3); break;
        case WavEncoding::S32: Put(out, static_cast<std::uint32_t>(std::lround(x * 2147483647.0)), 4); break;
        case WavEncoding::F32: {
          const float v = static_cast<float>(x);
          std::uint32_t u;
          std::memcpy(&u, &v, 4);
          Put(out, u, 4);
          break;
        }
      }
    }
  }
  return out;
}

// 16-bit PCM of the samples given, interleaved.
inline std::vector<unsigned char> MakePcm16Wav(const std::vector<std::int16_t>& samples, int channels, int rate) {
  std::vector<unsigned char> out =
      WaveHeader({1, channels, rate, channels * 2, 16, {}}, static_cast<std::uint32_t>(samples.size() * 2));
  for (const std::int16_t sample : samples) detail::Put(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

// A WAVE file of any format fields, for encodings the writers above do not make and for fields that lie.
struct RawWave {
  std::uint16_t formatTag = 1;
  int channels = 1;
  int rate = 8000;
  int blockAlign = 1;
  int bits = 8;
  std::vector<unsigned char> fmtExtension;  // after the 16 common bytes, its size field included
  std::vector<unsigned char> data;
};

// `claimedDataBytes`: what the data chunk's size field says, when not the truth.
inline std::vector<unsigned char> MakeRawWave(const RawWave& w,
                                              std::optional<std::uint32_t> claimedDataBytes = std::nullopt) {
  std::vector<unsigned char> out = WaveHeader({w.formatTag, w.channels, w.rate, w.blockAlign, w.bits, w.fmtExtension},
                                              static_cast<std::uint32_t>(w.data.size()), claimedDataBytes);
  out.insert(out.end(), w.data.begin(), w.data.end());
  return out;
}

// IMA ADPCM, mono, 256-byte blocks of 505 samples each, all of them silent.
inline std::vector<unsigned char> MakeImaAdpcm(int rate, int blocks) {
  RawWave w{0x11, 1, rate, 256, 4, {2, 0, 0xF9, 0x01}, std::vector<unsigned char>(256 * blocks, 0)};
  return MakeRawWave(w);
}

// MS ADPCM, mono, 256-byte blocks of 500 samples each, with the seven standard coefficient pairs, all silent.
inline std::vector<unsigned char> MakeMsAdpcm(int rate, int blocks) {
  std::vector<unsigned char> ext = {32, 0, 0xF4, 0x01, 7, 0};
  const int coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
  for (const auto& c : coefficients)
    for (int v : c) detail::Put(ext, static_cast<std::uint32_t>(v) & 0xFFFF, 2);
  std::vector<unsigned char> data;
  for (int b = 0; b < blocks; ++b) {
    std::vector<unsigned char> block(256, 0);
    block[1] = 16;  // the first step size: a predictor of 0, then the smallest delta the decoder accepts
    data.insert(data.end(), block.begin(), block.end());
  }
  return MakeRawWave({0x02, 1, rate, 256, 4, ext, data});
}

inline void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tarvello::tests
