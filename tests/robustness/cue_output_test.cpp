// The real sound output faced with broken cue files, and what it does to the rest of the process.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/sdl_audio_output.h"
#include "wav_files.h"

namespace tarvello {
namespace {

namespace fs = std::filesystem;

int OpenFileDescriptors() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

struct BrokenCue {
  const char* name;
  std::string bytes;
};

void PrintTo(const BrokenCue& cue, std::ostream* os) { *os << cue.name; }

class BrokenCueFile : public ::testing::TestWithParam<BrokenCue> {
 protected:
  void SetUp() override {
    // A silent driver gives a real device on a machine without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string templ = (fs::temp_directory_path() / "tarvello-cues-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    folder_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  fs::path folder_;
};

// The game plays the same cue again and again, so anything a failed load keeps open piles up until no file,
// cue or library, can be opened any more.
TEST_P(BrokenCueFile, PlayedOverAndOverLeavesNoFileOpen) {
  const fs::path cue = folder_ / "ding.wav";
  std::ofstream(cue, std::ios::binary) << GetParam().bytes;
  SdlAudioOutput output;
  ASSERT_TRUE(output.HasOutput());
  const int before = OpenFileDescriptors();

  for (int i = 0; i < 20; ++i) EXPECT_FALSE(output.Start(cue.string()).has_value());

  EXPECT_EQ(OpenFileDescriptors(), before);
}

INSTANTIATE_TEST_SUITE_P(Robustness, BrokenCueFile,
                         ::testing::Values(BrokenCue{"Empty", ""},
                                           BrokenCue{"PlainText", "this is not a sound at all\n"},
                                           BrokenCue{"FourStrayBytes", std::string("(2\x08\xfd", 4)},
                                           BrokenCue{"RiffMisspelt", std::string("RIF\x8e\xb4\x01VEft", 10)},
                                           BrokenCue{"HeaderOnly", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)}),
                         [](const ::testing::TestParamInfo<BrokenCue>& info) { return std::string(info.param.name); });

// 8-bit mono PCM with the given rate, `frames` samples of silence, and a data size that may claim more.
std::string EightBitWave(std::uint32_t rate, std::uint32_t frames, std::uint32_t claimedBytes) {
  const std::vector<unsigned char> bytes = tests::MakeRawWave(
      {1, 1, static_cast<int>(rate), 1, 8, {}, std::vector<unsigned char>(frames, 0x80)}, claimedBytes);
  return std::string(bytes.begin(), bytes.end());
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Tiny files that once made the decoder hold the game for minutes and claim gigabytes.
TEST(HostileCueFile, PlaysNothingAndHoldsNothing) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  struct Hostile {
    const char* name;
    std::string bytes;
  };
  const Hostile cases[] = {
      // 3,000 frames at 1 Hz: 50 minutes of sound from 3 KB.
      {"one hertz", EightBitWave(1, 3000, 3000)},
      // 4,194,299 Hz and a data chunk claiming 2.97 GB, in 48 bytes.
      {"huge rate and claimed data", EightBitWave(4194299, 4, 0xB1000000u)},
  };
  const fs::path folder = fs::temp_directory_path() / ("tarvello-hostile-" + std::to_string(getpid()));
  fs::create_directories(folder);
  SdlAudioOutput output;
  ASSERT_TRUE(output.HasOutput());
  for (const auto& c : cases) {
    const fs::path cue = folder / "ding.wav";
    std::ofstream(cue, std::ios::binary) << c.bytes;
    const long before = PeakResidentKiB();
    EXPECT_FALSE(output.Start(cue.string()).has_value()) << c.name;
    EXPECT_TRUE(output.Progress().playedOut) << c.name;
    EXPECT_LT(PeakResidentKiB() - before, 16 * 1024) << c.name << ": memory grew by more than 16 MB";
  }
  fs::remove_all(folder);
}

// Opening the sound device must leave the desktop's usual ways of ending a program working: a SIGTERM from
// `kill` or a logging-out session, and Ctrl+C in the terminal the game was started from.
TEST(SoundOutput, LeavesTerminationSignalsToEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    EXPECT_EXIT(
        {
          SdlAudioOutput output;
          if (!output.HasOutput()) std::_Exit(2);
          std::raise(signal);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), "");
  }
}

}  // namespace
}  // namespace tarvello
