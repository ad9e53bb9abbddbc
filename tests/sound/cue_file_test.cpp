// Which files pass the cue check before any decoder sees them, and what the check hands the decoder.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "sound/cue_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "wav_files.h"

namespace tarvello {
namespace {

using tests::MakeImaAdpcm;
using tests::MakeMsAdpcm;
using tests::MakeRawWave;
using tests::MakeWav;
using tests::RawWave;
using tests::WavEncoding;
using Bytes = std::vector<unsigned char>;

// Builds small sound files in memory, whole, odd or damaged, and gives them to CheckCue. Each row
// of the table names a file and the number of frames the check should find, or 0 where it should
// refuse. The helpers make a plain file that a row can then retag or cut short. A last test takes
// the accepted format and samples, writes them out again with WaveFile and compares the result
// byte for byte.
Bytes AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

// One byte a sample makes the block align equal to the channel count, and the data channels *
// frames bytes long. 0x80 is the middle of unsigned 8-bit samples, which is silence.
Bytes Pcm8(int channels, int rate, int frames) {
  return MakeRawWave({1, channels, rate, channels, 8, {}, Bytes(static_cast<std::size_t>(channels * frames), 0x80)});
}

// A second of silence in an 8-bit format with the given tag and bits.
Bytes EightBit(std::uint16_t tag, int bits) { return MakeRawWave({tag, 1, 8000, 1, bits, {}, Bytes(8000, 0xD5)}); }

// Zero frames stands for refusal, so the table cannot ask for a cue that is accepted and empty;
// the NoSamples row expects a refusal.
struct CueCase {
  const char* name;
  Bytes file;
  std::int64_t frames;  // 0: refused
};

// GoogleTest uses this to show the row's name instead of a dump of the struct's bytes.
void PrintTo(const CueCase& c, std::ostream* os) { *os << c.name; }

class CueCheck : public ::testing::TestWithParam<CueCase> {};

TEST_P(CueCheck, AcceptsOnlyShortWaveCuesOfASaneShape) {
  const CueCase& c = GetParam();
  const auto cue = CheckCue(c.file);
  // Refused rows return here, since there is no cue whose frames could be read.
  if (c.frames == 0) {
    EXPECT_FALSE(cue.has_value());
    return;
  }
  ASSERT_TRUE(cue.has_value());
  EXPECT_EQ(cue->frames, c.frames);
}

// The file is taken by value, so the caller's copy stays as it was. Exactly four bytes are
// overwritten, without the closing zero, so the file must reach at least to at + 4. Offset 0 holds
// the RIFF tag and offset 8 the kind of RIFF file.
Bytes WithTag(Bytes file, std::size_t at, const char* tag) {
  std::memcpy(file.data() + at, tag, 4);
  return file;
}

// Eight-bit PCM at 4,194,299 Hz claiming a 2.97 GB data chunk, in 48 bytes: once a crash in the old decoder.
Bytes HugeRateAndClaimedData() { return MakeRawWave({1, 1, 4194299, 1, 8, {}, Bytes(4, 0x80)}, 0xB1000000u); }

// A list chunk before the format, and an odd-sized one, as editors write them.
Bytes WithLeadingChunks() {
  Bytes tone = Pcm8(1, 8000, 100);
  // The first 12 bytes are the RIFF tag, the size and the WAVE tag; the format chunk starts right
  // after them, so the list goes in between.
  Bytes out(tone.begin(), tone.begin() + 12);
  // The chunk states 3 bytes of content but takes up 4, because RIFF pads odd chunks to an even
  // length. A reader that skipped only 3 would look for the format one byte too early.
  const unsigned char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  out.insert(out.end(), list, list + sizeof list);
  out.insert(out.end(), tone.begin() + 12, tone.end());
  return out;
}

// Accepted files come first, refused ones after the blank line. Limits are taken from the
// constants and tried on both sides: the longest cue at 8000 Hz passes and one frame more does
// not. The ADPCM rows hold 3 blocks, so 505 frames a block gives 1515 and 500 gives 1500.
INSTANTIATE_TEST_SUITE_P(
    Cues, CueCheck,
    ::testing::Values(
        CueCase{"Pcm16", MakeWav({WavEncoding::S16, 2, 44100, 4410}), 4410},
        CueCase{"Pcm24", MakeWav({WavEncoding::S24, 1, 48000, 480}), 480},
        CueCase{"Pcm32", MakeWav({WavEncoding::S32, 1, 22050, 100}), 100},
        CueCase{"Float", MakeWav({WavEncoding::F32, 2, 48000, 960}), 960},
        CueCase{"Extensible", MakeWav({WavEncoding::S16Extensible, 2, 44100, 441}), 441},
        CueCase{"ALaw", EightBit(6, 8), 8000},
        CueCase{"MuLaw", EightBit(7, 8), 8000},
        CueCase{"ImaAdpcm", MakeImaAdpcm(22050, 3), 3 * 505},
        CueCase{"MsAdpcm", MakeMsAdpcm(22050, 3), 3 * 500},
        CueCase{"LowestRate", Pcm8(1, kLowestCueRate, 10), 10},
        CueCase{"HighestRate", Pcm8(8, kHighestCueRate, 10), 10},
        CueCase{"LongestCue", Pcm8(1, 8000, 8000 * kLongestCue.count()), 8000 * kLongestCue.count()},
        CueCase{"OtherChunksFirst", WithLeadingChunks(), 100},
        CueCase{"DataCutShortPlaysWhatIsThere", [] {
                  Bytes b = Pcm8(1, 8000, 300);
                  // One byte a frame: 200 of the 300 frames remain, while the header still
                  // promises 300.
                  b.resize(b.size() - 100);
                  return b;
                }(), 200},

        CueCase{"Empty", {}, 0},
        CueCase{"Text", AsBytes("this is not a sound\n"), 0},
        CueCase{"Flac", AsBytes("fLaC and the rest of a stream"), 0},
        CueCase{"Ogg", AsBytes("OggS and the rest of a stream"), 0},
        CueCase{"BigEndianRiff", WithTag(Pcm8(1, 8000, 100), 0, "RIFX"), 0},
        CueCase{"RiffOfAnotherKind", WithTag(Pcm8(1, 8000, 100), 8, "AVI "), 0},
        CueCase{"RateTooLow", Pcm8(1, kLowestCueRate - 1, 10), 0},
        CueCase{"RateTooHigh", Pcm8(1, kHighestCueRate + 1, 10), 0},
        CueCase{"OneHertz", Pcm8(1, 1, 3000), 0},
        CueCase{"HugeRateAndClaimedData", HugeRateAndClaimedData(), 0},
        CueCase{"NoChannels", Pcm8(0, 8000, 10), 0},
        CueCase{"TooManyChannels", Pcm8(kMostCueChannels + 1, 8000, 10), 0},
        CueCase{"OneFrameTooLong", Pcm8(1, 8000, 8000 * kLongestCue.count() + 1), 0},
        CueCase{"NoSamples", Pcm8(1, 8000, 0), 0},
        CueCase{"Mp3InWave", MakeRawWave({0x55, 1, 8000, 1, 0, {}, Bytes(100, 0)}), 0},
        CueCase{"TwelveBitPcm", MakeRawWave({1, 1, 8000, 2, 12, {}, Bytes(100, 0)}), 0},
        CueCase{"BlockAlignLies", MakeRawWave({1, 2, 8000, 1, 16, {}, Bytes(100, 0)}), 0},
        CueCase{"NoDataChunk", [] {
                  Bytes b = Pcm8(1, 8000, 100);
                  // 12 bytes of RIFF header, 8 of chunk header and 16 of format make 36, so the
                  // format is whole and nothing follows it.
                  b.resize(36);
                  return b;
                }(), 0},
        CueCase{"FormatCutShort", [] {
                  Bytes b = Pcm8(1, 8000, 100);
                  // The format's content starts at byte 20, so only 10 of its 16 bytes are left.
                  b.resize(30);
                  return b;
                }(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CueCheckHandsOn, OnlyTheFormatAndTheSamplesThatAreThere) {
  Bytes file = WithLeadingChunks();
  file.resize(file.size() - 40);  // 60 of the 100 frames left
  const auto cue = CheckCue(file);
  ASSERT_TRUE(cue.has_value());

  // The expected file is built from scratch for 60 frames, with lengths to match. Equal bytes
  // therefore show that the list chunk is gone and that the sizes describe the samples present,
  // not the 100 first promised.
  const Bytes expected = Pcm8(1, 8000, 60);
  EXPECT_EQ(WaveFile(cue->format, cue->samples), expected)
      << "the list chunk, or a length promising more than is there, reached the decoder";
}

}  // namespace
}  // namespace tarvello
