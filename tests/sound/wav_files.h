// Writes test WAV files of a chosen sample encoding, so the tests need no sound files of their own.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace tarvello::tests {

// Builds a complete wave file in memory from a short description of its shape, and can save bytes
// to disk. MakeWav works out all sizes first, because the header that states them comes before the
// samples. It then appends header fields and samples in file order through two small helpers that
// write numbers and tags.
enum class WavEncoding { U8, S16, S24, S32, F32, S16Extensible };

// There is no default case, so a compiler that checks switches can point out an encoding without a
// name.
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

// The defaults give one second of 16-bit mono. Tests fill this in by position, so the order of the
// fields matters. A frame holds one sample for every channel.
struct WavShape {
  WavEncoding encoding = WavEncoding::S16;
  int channels = 1;
  int rate = 22050;
  int frames = 22050;
};

namespace detail {
// Writes the lowest byte first, as wave files need on any machine: 44100 is 0xAC44, so four bytes
// come out as 44 AC 00 00. Negative samples arrive converted to unsigned, and their low bytes are
// the two's complement form: -2 in two bytes is FE FF. Use at most 4 bytes, as shifting a 32-bit
// value further is undefined.
inline void Put(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Byte by byte: GCC 12 misreads a four-byte insert into an empty vector as an overflow.
inline void PutTag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}
}  // namespace detail

// A quiet 440 Hz tone in the given shape.
inline std::vector<unsigned char> MakeWav(const WavShape& s) {
  using detail::Put;
  using detail::PutTag;
  const bool extensible = s.encoding == WavEncoding::S16Extensible;
  const int bits = s.encoding == WavEncoding::U8 ? 8
                   : s.encoding == WavEncoding::S24 ? 24
                   : s.encoding == WavEncoding::S32 || s.encoding == WavEncoding::F32 ? 32
                                                                                        : 16;
  // Bytes in one frame: 16-bit stereo gives 2 * 16 / 8 = 4, so 4410 frames take 17,640 bytes.
  const int blockAlign = s.channels * bits / 8;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.frames) * blockAlign;
  const std::uint32_t fmtBytes = extensible ? 40 : 16;
  const std::uint16_t formatTag = extensible ? 0xFFFE : s.encoding == WavEncoding::F32 ? 3 : 1;

  std::vector<unsigned char> out;
  PutTag(out, "RIFF");
  // Counts everything after this field: the WAVE tag, then two chunks with 8 bytes of header each.
  // For those 17,640 bytes of samples it is 17,676, which is 8 less than the whole file.
  Put(out, 4 + 8 + fmtBytes + 8 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, fmtBytes, 4);
  Put(out, formatTag, 2);
  Put(out, s.channels, 2);
  Put(out, s.rate, 4);
  Put(out, s.rate * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, bits, 2);
  if (extensible) {
    // 22 is 2 bytes of valid bits, 4 of speaker mask and 16 of GUID. With this size field's own 2
    // bytes, the format chunk grows from 16 to 40.
    Put(out, 22, 2);                             // size of the extension
    Put(out, bits, 2);                           // valid bits
    Put(out, s.channels == 1 ? 0x4 : 0x3, 4);    // front centre, or front left and right
    static const unsigned char kPcmGuid[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                               0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    out.insert(out.end(), kPcmGuid, kPcmGuid + 16);
  }
  PutTag(out, "data");
  Put(out, dataBytes, 4);
  for (int f = 0; f < s.frames; ++f) {
    // The factor 0.2 keeps the peak well inside each format's range, about 6553 of 32767 in 16
    // bits. Every channel gets the same value.
    const double x = 0.2 * std::sin(2 * 3.14159265358979 * 440.0 * f / s.rate);
    for (int c = 0; c < s.channels; ++c) {
      switch (s.encoding) {
        // 8-bit samples are unsigned and centred on 128; the wider integer formats are signed
        // around 0.
        case WavEncoding::U8: Put(out, static_cast<std::uint32_t>(128 + std::lround(x * 127)), 1); break;
        case WavEncoding::S16:
        case WavEncoding::S16Extensible: Put(out, static_cast<std::uint32_t>(std::lround(x * 32767)), 2); break;
        case WavEncoding::S24: Put(out, static_cast<std::uint32_t>(std::lround(x * 8388607)), 3); break;
        case WavEncoding::S32: Put(out, static_cast<std::uint32_t>(std::lround(x * 2147483647.0)), 4); break;
        case WavEncoding::F32: {
          const float v = static_cast<float>(x);
          std::uint32_t u;
          // Copies the float's bit pattern; a cast would convert the value and lose the fraction.
          std::memcpy(&u, &v, 4);
          Put(out, u, 4);
          break;
        }
      }
    }
  }
  return out;
}

inline void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be opened straight afterwards. An existing file is replaced. A failed open or write is not
  // reported to the caller.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tarvello::tests
