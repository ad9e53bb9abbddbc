// The SDL device on SDL's silent real-time driver: what it decodes, refuses, how one cue replaces another, and that
// a FIFO in a cue's place gives silence at once.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/sdl/sdl_audio_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <random>

#include "event_loop_helpers.h"
#include "platform/qt/event_loop_cue_wait.h"
#include "platform/sdl/sdl_library.h"
#include "platform/system/clock_random.h"
#include "sound/cue_file.h"
#include "sound/sound_cues.h"
#include "wav_files.h"

namespace tarvello {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::steady_clock;
using tests::MakeWav;
using tests::ServeEventsUntil;
using tests::WavEncoding;
using tests::WavShape;

// Plays generated sounds through SDL's silent real-time driver and judges them from outside, by
// polling Progress() while ServeEventsUntil keeps the event loop running. The fixture gives each
// test its own temporary folder and open device, and tests write their WAV bytes into that folder
// and start them by path. The DecodeCue tests need no device: they decode bytes in memory and
// compare them with expected frame counts or with SDL's own conversion. Tests of the device's
// rest, and of a missing driver, build their own SdlAudioOutput, because they need another rest
// time or another environment.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // SDL takes the driver's name from the environment when audio starts up, so this must come
    // before the device is made. The last argument overwrites a value already set by whoever runs
    // the tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = std::make_unique<SdlAudioOutput>();
    ASSERT_TRUE(audio->HasOutput());
  }

  // Returns the full path, ready for Start(). The file lasts as long as the fixture's folder,
  // which QTemporaryDir removes with everything in it.
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    tests::WriteFile(path, bytes);
    return path;
  }

  // Mono at 22,050 Hz; the division drops a fraction of a frame. 100 ms gives 22050 * 100 / 1000 =
  // 2205 frames, 300 ms gives 6615.
  static std::vector<unsigned char> Tone(milliseconds length) {
    return MakeWav({WavEncoding::S16, 1, 22050, static_cast<int>(22050 * length.count() / 1000)});
  }

  // Declared before the device, so it is destroyed after it: the folder is still there while the
  // device shuts down.
  QTemporaryDir dir;
  std::unique_ptr<SdlAudioOutput> audio;
};

// The length is written out by hand rather than computed, as frames over rate: 6615 frames at
// 22,050 Hz last 300 ms.
struct EncodingCase {
  WavShape shape;
  milliseconds length;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case, so it
// must stay in the namespace of EncodingCase.
void PrintTo(const EncodingCase& c, std::ostream* os) {
  *os << tests::NameOf(c.shape.encoding) << ", " << c.shape.channels << " channel(s), " << c.shape.rate << " Hz, "
      << c.shape.frames << " frames";
}

class SdlAudioEncodingTest : public SdlAudioTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(SdlAudioEncodingTest, DecodesTheFileAndReportsItsLength) {
  const EncodingCase& c = GetParam();
  const auto bytes = MakeWav(c.shape);
  const std::string path = Write("cue.wav", bytes);

  const auto length = audio->Start(path);
  ASSERT_TRUE(length.has_value());
  // Start() reports whole milliseconds, and resampling need not end on the exact frame, hence 2 ms
  // of slack.
  EXPECT_NEAR(length->count(), c.length.count(), 2);

  EXPECT_FALSE(audio->Progress().playedOut);
}

INSTANTIATE_TEST_SUITE_P(SdlAudioOutput, SdlAudioEncodingTest,
                         ::testing::Values(EncodingCase{{WavEncoding::U8, 1, 22050, 6615}, 300ms},
                                           EncodingCase{{WavEncoding::S16, 1, 22050, 4410}, 200ms},
                                           EncodingCase{{WavEncoding::S16, 2, 44100, 4410}, 100ms},
                                           EncodingCase{{WavEncoding::S16, 1, 11025, 2205}, 200ms},
                                           EncodingCase{{WavEncoding::S24, 2, 48000, 24000}, 500ms},
                                           EncodingCase{{WavEncoding::S32, 1, 44100, 13230}, 300ms},
                                           EncodingCase{{WavEncoding::F32, 2, 48000, 9600}, 200ms},
                                           EncodingCase{{WavEncoding::S16Extensible, 2, 44100, 8820}, 200ms}),
                         [](const auto& info) {
                           // Suite names must be unique and hold only letters, digits and
                           // underscores. Two cases are S16 mono and differ by rate alone; S16 and
                           // S16Extensible share 2 channels and 44,100 Hz, so only the encoding's
                           // name tells them apart.
                           const WavShape& s = info.param.shape;
                           return std::string(tests::NameOf(s.encoding)) + "_" + std::to_string(s.channels) + "ch_" +
                                  std::to_string(s.rate);
                         });

// The frame count serves the test of compressed encodings; the piece-by-piece test leaves it 0 and
// takes its expectation from ConvertedInOnePiece.
struct DecodeCase {
  const char* name;
  std::vector<unsigned char> file;
  std::int64_t frames;  // at the device's rate
};

TEST(DecodeCue, DecodesTheCompressedEncodingsToTheDeviceFormat) {
  // Counts follow from the duration. 8000 one-byte A-law frames at 8 kHz last a second, so
  // kDeviceRate frames; the same bytes in two mu-law channels last half of that. The ADPCM sounds
  // have 4 blocks of 505 or 500 samples, doubled because 22,050 Hz is half the device's rate.
  const DecodeCase cases[] = {
      {"A-law", tests::MakeRawWave({6, 1, 8000, 1, 8, {}, std::vector<unsigned char>(8000, 0xD5)}), kDeviceRate},
      {"mu-law", tests::MakeRawWave({7, 2, 8000, 2, 8, {}, std::vector<unsigned char>(8000, 0xFF)}), kDeviceRate / 2},
      {"IMA ADPCM", tests::MakeImaAdpcm(22050, 4), 4 * 505 * 2},
      {"MS ADPCM", tests::MakeMsAdpcm(22050, 4), 4 * 500 * 2},
  };
  for (const auto& c : cases) {
    const auto samples = DecodeCue(c.file);
    ASSERT_TRUE(samples.has_value()) << c.name;
    // Samples are interleaved, so dividing by the channels gives frames. The slack of 64 frames
    // allows for what resampling adds or drops at the ends.
    EXPECT_NEAR(static_cast<double>(samples->size() / kDeviceChannels), static_cast<double>(c.frames), 64) << c.name;
  }
}

// SDL's own conversion of the whole sound at once: what the decoder, which converts it piece by piece, must give
// sample for sample.
std::vector<std::int16_t> ConvertedInOnePiece(const std::vector<unsigned char>& file) {
  // The reference starts from the same checked format and samples as a cue, put back into a WAV
  // for SDL to load. An empty result stands for any failure, which the caller must rule out before
  // comparing.
  const auto cue = CheckCue(file);
  const SdlLibrary* sdl = OpenSdl();
  if (!cue || sdl == nullptr) return {};
  const auto wave = WaveFile(cue->format, cue->samples);
  SDL_AudioSpec sampleFormat{};
  Uint8* raw = nullptr;
  Uint32 rawBytes = 0;
  // SDL reads straight from the memory of wave, which must therefore stay alive during the load.
  // The argument 1 has SDL close the stream itself, whether or not loading succeeds.
  if (!sdl->LoadWAV_RW(sdl->RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1, &sampleFormat, &raw,
                       &rawBytes))
    return {};
  SDL_AudioCVT cvt;
  std::vector<std::int16_t> samples;
  // Negative is an error, 0 means the formats already match and 1 means there is work to do; both
  // of the latter go on.
  if (sdl->BuildAudioCVT(&cvt, sampleFormat.format, sampleFormat.channels, sampleFormat.freq, AUDIO_S16SYS,
                         kDeviceChannels, kDeviceRate) >= 0) {
    // SDL converts in place and may need more room than the input on the way, so the buffer is
    // len_mult times as large as the sound.
    std::vector<Uint8> buffer(static_cast<std::size_t>(rawBytes) * static_cast<std::size_t>(cvt.len_mult));
    std::copy_n(raw, rawBytes, buffer.data());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(rawBytes);
    if (sdl->ConvertAudio(&cvt) == 0) {
      // len_cvt is filled in by an actual conversion only; when none was needed, the length is
      // still that of the raw sound.
      const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : rawBytes;
      // Rounds down to whole frames. With two channels a frame takes 4 bytes, so 10 bytes would
      // give 2 frames, which is 4 samples.
      const std::size_t count = bytes / (sizeof(std::int16_t) * kDeviceChannels) * kDeviceChannels;
      samples.resize(count);
      std::memcpy(samples.data(), buffer.data(), count * sizeof(std::int16_t));
    }
  }
  // SDL allocated the sound, so SDL must free it, also when the conversion failed and samples is
  // empty.
  sdl->FreeWAV(raw);
  return samples;
}

// A fixed seed gives the same bytes in every run, so a failure can be repeated. Each byte is the
// low 8 bits of one draw.
std::vector<unsigned char> NoiseBytes(std::size_t count, unsigned seed) {
  std::mt19937 bits(seed);
  std::vector<unsigned char> out(count);
  for (auto& b : out) b = static_cast<unsigned char>(bits());
  return out;
}

// Full-scale noise in PCM or an 8-bit companding code: every sample value, so clipping and rounding are compared.
std::vector<unsigned char> NoiseWave(std::uint16_t tag, int bits, int channels, int rate, int frames) {
  // Bytes in one frame: 6 channels of 24 bits take 6 * 24 / 8 = 18. Bits must be a multiple of 8
  // for this to describe whole samples.
  const int blockAlign = channels * bits / 8;
  return tests::MakeRawWave({tag,
                             channels,
                             rate,
                             blockAlign,
                             bits,
                             {},
                             NoiseBytes(static_cast<std::size_t>(blockAlign) * frames, 7u * rate + channels)});
}

// Floats up to half as loud again as full scale, so the conversion clips.
std::vector<unsigned char> FloatNoiseWave(int channels, int rate, int frames) {
  std::mt19937 bits(11);
  std::uniform_real_distribution<float> value(-1.5f, 1.5f);
  std::vector<unsigned char> data(static_cast<std::size_t>(channels) * frames * 4);
  for (std::size_t at = 0; at < data.size(); at += 4) {
    const float v = value(bits);
    std::memcpy(data.data() + at, &v, 4);
  }
  return tests::MakeRawWave({3, channels, rate, channels * 4, 32, {}, data});
}

// IMA ADPCM, mono, 256-byte blocks of noise behind valid headers; the last block cut short.
std::vector<unsigned char> ImaAdpcmNoise(int rate, int blocks) {
  // Taking 100 bytes off leaves the last block with 156 of its 256: 120 blocks give 30,620 bytes,
  // 119 whole ones and the short one. It still has room for the header bytes written below.
  std::vector<unsigned char> data = NoiseBytes(256u * blocks - 100, 13);
  std::mt19937 bits(17);
  for (std::size_t at = 0; at < data.size(); at += 256) {
    // The IMA step table has 89 entries, so the index must stay within 0 to 88. The two bytes
    // before it, the block's first sample, may be any noise.
    data[at + 2] = static_cast<unsigned char>(bits() % 89);  // step index
    data[at + 3] = 0;
  }
  return tests::MakeRawWave({0x11, 1, rate, 256, 4, {2, 0, 0xF9, 0x01}, data});
}

// MS ADPCM, mono, 256-byte blocks of noise behind valid headers, with the seven standard coefficient pairs.
std::vector<unsigned char> MsAdpcmNoise(int rate, int blocks) {
  auto file = tests::MakeMsAdpcm(rate, blocks);
  // The - 1 leaves out the literal's closing zero, which the file does not have after the tag. The
  // 8 skips the tag and the 4-byte size after it, landing on the first block.
  const auto data = std::search(file.begin(), file.end(), std::begin("data"), std::end("data") - 1) + 8;
  const auto noise = NoiseBytes(256u * blocks, 19);
  // Overwrites the blocks in place, so the sizes in the header stay true. MakeMsAdpcm must have
  // laid out the same 256 bytes a block.
  std::copy(noise.begin(), noise.end(), data);
  std::mt19937 bits(23);
  for (auto block = data; block < file.end(); block += 256) {
    // The predictor picks one of the seven coefficient pairs, so it stays within 0 to 6. With the
    // high byte zeroed, delta lies between 16, the smallest the format uses, and 215.
    block[0] = static_cast<unsigned char>(bits() % 7);         // predictor
    block[1] = static_cast<unsigned char>(16 + bits() % 200);  // delta, low byte
    block[2] = 0;
  }
  return file;
}

TEST(DecodeCue, ConvertsPieceByPieceToExactlyWhatSdlMakesOfTheWholeSound) {
  // The shapes cover rates above, below and equal to the device's. 44,101 and 44,100 have no
  // common factor, so the resampling pattern repeats only after a full second; 110,000 frames run
  // through it more than twice. The largest case holds 192,000 * 32 = 6,144,000 bytes.
  const DecodeCase cases[] = {
      {"32-bit, 8 channels, 192 kHz: the largest cue's shape", NoiseWave(1, 32, 8, 192000, 192000), 0},
      {"24-bit, 6 channels, 96 kHz", NoiseWave(1, 24, 6, 96000, 120000), 0},
      {"16-bit, 3 channels, 32 kHz", NoiseWave(1, 16, 3, 32000, 50000), 0},
      {"16-bit mono, 22,050 Hz: upsampled", NoiseWave(1, 16, 1, 22050, 50000), 0},
      {"8-bit stereo, 11,025 Hz", NoiseWave(1, 8, 2, 11025, 30000), 0},
      {"16-bit stereo, 44,101 Hz: no common period shorter than a second", NoiseWave(1, 16, 2, 44101, 110000), 0},
      {"16-bit stereo at the device's rate: no conversion", NoiseWave(1, 16, 2, 44100, 50000), 0},
      {"16-bit mono at the device's rate", NoiseWave(1, 16, 1, 44100, 50000), 0},
      {"float stereo, 48 kHz, clipping", FloatNoiseWave(2, 48000, 60000), 0},
      {"A-law, 8 kHz", NoiseWave(6, 8, 1, 8000, 20000), 0},
      {"mu-law stereo, 8 kHz", NoiseWave(7, 8, 2, 8000, 20000), 0},
      {"IMA ADPCM, a short last block", ImaAdpcmNoise(22050, 120), 0},
      {"MS ADPCM", MsAdpcmNoise(22050, 120), 0},
      {"a sound shorter than one piece", NoiseWave(1, 16, 1, 22050, 100), 0},
  };
  for (const auto& c : cases) {
    const auto expected = ConvertedInOnePiece(c.file);
    // Without this, a failed reference would be compared as if it were a sound with no samples.
    ASSERT_FALSE(expected.empty()) << c.name;
    const auto samples = DecodeCue(c.file);
    ASSERT_TRUE(samples.has_value()) << c.name;
    // Must be fatal and come first: std::mismatch reads as many samples from expected as the
    // decoder returned.
    ASSERT_EQ(samples->size(), expected.size()) << c.name;
    const auto differ = std::mismatch(samples->begin(), samples->end(), expected.begin());
    EXPECT_TRUE(differ.first == samples->end())
        << c.name << ": first differs at sample " << (differ.first - samples->begin()) << " of " << samples->size();
  }
}

// The name also becomes the file's name, so it must hold no slash.
struct UnplayableCase {
  const char* name;
  std::vector<unsigned char> bytes;
};

std::vector<unsigned char> Garbage() {
  std::mt19937 bits(99);
  std::vector<unsigned char> out(4000);
  for (auto& b : out) b = static_cast<unsigned char>(bits());
  return out;
}

// Takes its own copy, so the caller's bytes stay whole. A count beyond the length would pad with
// zeros instead of cutting. The 20 bytes used below end inside the header, as even a plain PCM
// header takes 44.
std::vector<unsigned char> Prefix(std::vector<unsigned char> bytes, std::size_t n) {
  bytes.resize(n);
  return bytes;
}

// Leaves out the closing zero, and would stop at an earlier one, so it suits text only.
std::vector<unsigned char> AsBytes(const char* text) { return {text, text + std::strlen(text)}; }

TEST_F(SdlAudioTest, UnplayableFilesPlayNothing) {
  const UnplayableCase cases[] = {
      {"empty", {}},
      {"garbage", Garbage()},
      {"text", AsBytes("this is not a sound\n")},
      {"riff-header-cut-short", Prefix(Tone(100ms), 20)},
      {"riff-without-wave", {'R', 'I', 'F', 'F', 0x24, 0, 0, 0, 'W', 'A', 'V', 'X'}},
  };
  for (const auto& c : cases) {
    const std::string path = Write(std::string(c.name) + ".wav", c.bytes);
    // A refused file must leave the device reading as played out, or a caller waiting for the end
    // would wait for a sound that never started.
    EXPECT_EQ(audio->Start(path), std::nullopt) << c.name;
    EXPECT_TRUE(audio->Progress().playedOut) << c.name;
    EXPECT_EQ(DecodeCue(c.bytes), std::nullopt) << c.name;
  }
  EXPECT_EQ(audio->Start(dir.filePath("missing.wav").toStdString()), std::nullopt);
  EXPECT_EQ(audio->Start(dir.path().toStdString()), std::nullopt) << "a folder";
  // A device is no regular file: a link to one must not be read without end.
  const std::string zeros = dir.filePath("zeros.wav").toStdString();
  ASSERT_EQ(symlink("/dev/zero", zeros.c_str()), 0);
  EXPECT_EQ(audio->Start(zeros), std::nullopt) << "a link to /dev/zero";
  EXPECT_TRUE(audio->Progress().playedOut);
}

TEST_F(SdlAudioTest, PlaysInRealTimeUntilItsEnd) {
  const std::string path = Write("tone.wav", Tone(300ms));

  // Taken before Start(), so the measured time includes the whole sound and cannot come out
  // shorter than it.
  const auto start = steady_clock::now();
  const auto length = audio->Start(path);
  ASSERT_TRUE(length.has_value());
  EXPECT_FALSE(audio->Progress().playedOut);
  ASSERT_TRUE(ServeEventsUntil([&] { return audio->Progress().playedOut; }, 3s));
  EXPECT_GE(steady_clock::now() - start, *length);
  // Frames are counted at the device's rate, not the file's: 300 ms at 44,100 Hz are 13,230.
  EXPECT_GE(audio->Progress().framesPlayed, length->count() * kDeviceRate / 1000);
}

TEST_F(SdlAudioTest, ANewCueCutsOffTheOneStillPlaying) {
  const std::string longCue = Write("long.wav", Tone(3s));
  const std::string shortCue = Write("short.wav", Tone(100ms));

  ASSERT_TRUE(audio->Start(longCue));
  ASSERT_TRUE(audio->Start(shortCue));
  // The limit lies below the long cue's 3 s, so playing out in time is possible only if the short
  // one replaced it.
  EXPECT_TRUE(ServeEventsUntil([&] { return audio->Progress().playedOut; }, 2s)) << "the long cue went on playing";
}

TEST_F(SdlAudioTest, StopAndAnUnplayableCueBothSilenceThePlayingOne) {
  const std::string longCue = Write("long.wav", Tone(3s));

  ASSERT_TRUE(audio->Start(longCue));
  audio->Stop();
  // Checked without serving events in between: the silence must not depend on the event loop
  // running.
  EXPECT_TRUE(audio->Progress().playedOut);

  ASSERT_TRUE(audio->Start(longCue));
  // A cue that cannot play still ends the one before it.
  EXPECT_EQ(audio->Start(dir.filePath("missing.wav").toStdString()), std::nullopt);
  EXPECT_TRUE(audio->Progress().playedOut);

  // The device is still usable afterwards.
  EXPECT_TRUE(audio->Start(longCue));
  EXPECT_FALSE(audio->Progress().playedOut);
}

// Opening a FIFO for reading waits for a writer; a cue must not. Should the read block, a writer is opened so the
// test can report instead of hanging.
TEST_F(SdlAudioTest, AFifoInPlaceOfACueGivesSilenceAtOnce) {
  const std::string fifo = dir.filePath("ding.wav").toStdString();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  auto started = std::async(std::launch::async, [&] { return audio->Start(fifo); });
  const bool returned = started.wait_for(2s) == std::future_status::ready;
  if (!returned) {
    // Opening the writing end releases a reader stuck in open(), and closing it gives that reader
    // an end of file. Only then can get() below return.
    const int unblock = open(fifo.c_str(), O_WRONLY);
    if (unblock >= 0) close(unblock);
  }
  EXPECT_TRUE(returned) << "opening the FIFO blocked";
  EXPECT_EQ(started.get(), std::nullopt);
  EXPECT_TRUE(audio->Progress().playedOut);
}

// With a rest of nothing, the device closes as soon as a sound has played out: never while one plays, and the next
// cue opens it again and plays to its end.
TEST(SdlAudioOutput, ClosesTheDeviceARestAfterTheLastSoundAndOpensItAgainForTheNext) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("tone.wav").toStdString();
  tests::WriteFile(path, MakeWav({WavEncoding::S16, 1, 22050, 4410}));  // 200 ms
  SdlAudioOutput audio(0ms);

  for (int cue = 1; cue <= 3; ++cue) {
    SCOPED_TRACE("cue " + std::to_string(cue));
    const auto length = audio.Start(path);
    ASSERT_TRUE(length.has_value());
    bool heldThroughout = true;
    std::int64_t frames = 0;
    ASSERT_TRUE(ServeEventsUntil(
        [&] {
          const PlaybackProgress progress = audio.Progress();
          // The poll that first sees the end counts too: the device must still be held then, and
          // frames keeps that poll's count, at least 200 * 44100 / 1000 = 8820.
          heldThroughout = heldThroughout && audio.HoldsDevice();
          frames = progress.framesPlayed;
          return progress.playedOut;
        },
        3s));
    EXPECT_TRUE(heldThroughout) << "the device closed while its sound played";
    EXPECT_GE(frames, length->count() * kDeviceRate / 1000) << "played out before its end";
    EXPECT_TRUE(ServeEventsUntil([&] { return !audio.HoldsDevice(); }, 5s)) << "the device stayed open";
    EXPECT_TRUE(audio.Progress().playedOut);
  }
  EXPECT_EQ(audio.OpenFailure(), std::nullopt);
}

TEST(SdlAudioOutput, AStoppedSoundLeavesTheDeviceToRest) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("long.wav").toStdString();
  tests::WriteFile(path, MakeWav({WavEncoding::S16, 1, 22050, 22050 * 5}));
  SdlAudioOutput audio(0ms);

  ASSERT_TRUE(audio.Start(path));
  EXPECT_FALSE(audio.Progress().playedOut);
  audio.Stop();
  EXPECT_TRUE(ServeEventsUntil([&] { return !audio.HoldsDevice(); }, 5s)) << "the device stayed open";
  // Opened again, it plays the sound from its start.
  ASSERT_TRUE(audio.Start(path));
  EXPECT_TRUE(audio.HoldsDevice());
  EXPECT_FALSE(audio.Progress().playedOut);
}

TEST(SdlAudioOutput, WithoutAnAudioOutputNothingPlays) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("tone.wav").toStdString();
  const auto bytes = MakeWav({WavEncoding::S16, 1, 22050, 2205});
  tests::WriteFile(path, bytes);

  // The inner block destroys the device before the variable changes back, so every attempt inside
  // it meets the unknown driver.
  setenv("SDL_AUDIODRIVER", "tarvello-no-such-driver", 1);
  {
    SdlAudioOutput audio;
    EXPECT_FALSE(audio.HasOutput());
    // Every cue tries the device again, and finds none.
    for (int cue = 0; cue < 3; ++cue) {
      EXPECT_EQ(audio.Start(path), std::nullopt);
      EXPECT_TRUE(audio.Progress().playedOut);
    }
    audio.Stop();
    EXPECT_FALSE(audio.HoldsDevice());
    EXPECT_NE(audio.OpenFailure(), std::nullopt);
  }
  // The environment belongs to the whole process, and tests that build their own device do not set
  // the driver, so the silent one is put back.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Passes every call on to a real device and counts the stops, which shows whether a waiting caller
// cut a sound off or let it end. It does not own the device, which must outlive it.
class CountingStops : public AudioOutput {
 public:
  explicit CountingStops(AudioOutput& real) : real_(real) {}
  int stops = 0;
  std::optional<milliseconds> Start(const std::string& path) override { return real_.Start(path); }
  PlaybackProgress Progress() override { return real_.Progress(); }
  void Stop() override {
    ++stops;
    real_.Stop();
  }

 private:
  AudioOutput& real_;
};

TEST_F(SdlAudioTest, SyncCueFromTheProgramFolderPlaysToItsEndWhateverTheCurrentFolder) {
  // Two files share the name: a real tone in the program's folder and plain text in the current
  // one. Looking in the wrong folder would find the unplayable text and fall short of the 300 ms
  // wait.
  Write("ding.wav", Tone(300ms));
  QTemporaryDir elsewhere;
  tests::WriteFile(elsewhere.filePath("ding.wav").toStdString(), AsBytes("not a sound"));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

  CountingStops device(*audio);
  SteadyClock clock;
  TickTimer gameTimer(1ms);
  EventLoopCueWait wait(gameTimer);
  SoundCues cues(dir.path().toStdString(), device, clock, wait);

  const auto start = steady_clock::now();
  cues.PlayCue(cue::kDing, CueMode::Sync);
  const auto waited = steady_clock::now() - start;
  // Put back before the checks, and before elsewhere removes the folder that was current.
  QDir::setCurrent(previous);

  EXPECT_GE(waited, 300ms);
  EXPECT_EQ(device.stops, 0) << "given up on instead of played out";
  EXPECT_TRUE(audio->Progress().playedOut);

  // The same cue without waiting: the call returns while the 300 ms tone is still playing.
  cues.PlayCue(cue::kDing, CueMode::Async);
  EXPECT_FALSE(audio->Progress().playedOut);
}

}  // namespace
}  // namespace tarvello
