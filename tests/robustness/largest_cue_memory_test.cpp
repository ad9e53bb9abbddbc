// The largest cue the check lets through, converted and played by the real SDL output on its silent driver: the
// memory it takes while it is converted, and what it leaves behind once it has played. A program of its own, so
// that no other test's memory is counted.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_audio_output.h"
#include "sound/cue_file.h"
#include "wav_files.h"

#if defined(__SANITIZE_ADDRESS__)
// Freed memory goes straight back, as it does without the sanitizer: its quarantine would hold the whole file.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0"; }
#endif

namespace tarvello {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr long kMiB = 1024;  // in the KiB that /proc/self/status counts in

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer adds its shadow, an eighth of all memory touched, and keeps the shadow of memory given back and
// caches of its own: the same checks, with room for that, still far below what a conversion in one piece takes.
constexpr long kMostAboveNormal = 64 * kMiB * 9 / 8 + 4 * kMiB;
constexpr long kMostLeftBehind = 8 * kMiB;
#else
constexpr long kMostAboveNormal = 64 * kMiB;
// Less than the played sound alone (1.7 MiB) would hold.
constexpr long kMostLeftBehind = 1 * kMiB;
#endif

// A field of /proc/self/status in KiB, such as VmRSS (resident now) or VmHWM (the most resident since the last reset).
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long value = -1;
  while (status >> name) {
    if (name == field + ":") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

// From here on VmHWM counts from what is resident now.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// 32-bit PCM, 192 kHz, 8 channels: written a block at a time, so the test itself holds none of it in memory.
void WriteCue(const fs::path& path, std::chrono::milliseconds length) {
  constexpr std::uint32_t kRate = kHighestCueRate;
  constexpr std::uint32_t kChannels = kMostCueChannels;
  const std::uint32_t frames = static_cast<std::uint32_t>(kRate * length.count() / 1000);
  const std::uint32_t dataBytes = frames * kChannels * 4;
  std::ofstream out(path, std::ios::binary);
  const std::vector<unsigned char> header = tests::WaveHeader(
      {1, static_cast<int>(kChannels), static_cast<int>(kRate), static_cast<int>(kChannels * 4), 32, {}}, dataBytes);
  out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  std::vector<std::int32_t> block(4096 * kChannels);
  for (std::uint32_t frame = 0; frame < frames;) {
    const std::uint32_t count = std::min<std::uint32_t>(4096, frames - frame);
    for (std::uint32_t i = 0; i < count * kChannels; ++i)
      block[i] = static_cast<std::int32_t>(((frame + i / kChannels) * 2654435761u) >> 4) - (1 << 27);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(count * kChannels * 4));
    frame += count;
  }
}

class LargestCue : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string folderTemplate = (fs::temp_directory_path() / "tarvello-largest-cue-XXXXXX").string();
    ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
    folder_ = folderTemplate;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST_F(LargestCue, IsConvertedInLittleMoreMemoryThanItsFileAndLeavesNothingBehindOnceItHasPlayed) {
  const fs::path largest = folder_ / "largest.wav";
  const fs::path shortOne = folder_ / "short.wav";
  WriteCue(largest, kLongestCue);
  WriteCue(shortOne, 100ms);
  ASSERT_EQ(fs::file_size(largest), 44u + 192000u * 8u * 4u * kLongestCue.count());

  SdlAudioOutput output;
  ASSERT_TRUE(output.HasOutput());
  // A cue of the same shape first, so that the code and the first buffers of the decoder and the converter count
  // as the game's normal memory.
  ASSERT_TRUE(output.Start(shortOne.string()).has_value());
  output.Stop();

  ASSERT_TRUE(ResetPeak()) << "the kernel cannot reset the peak resident memory (Linux 4.0 and later can)";
  const long before = StatusKiB("VmRSS");
  ASSERT_GT(before, 0);
  const auto length = output.Start(largest.string());
  const long peak = StatusKiB("VmHWM");
  ASSERT_TRUE(length.has_value());
  EXPECT_EQ(*length, kLongestCue);
  // The file is read whole (61.44 MB); the conversion adds the sound at the device's format (1.76 MB) and tenths
  // of a second of the rest.
  EXPECT_LE(peak - before, kMostAboveNormal)
      << "converting it took " << (peak - before) / kMiB << " MiB above " << before / kMiB << " MiB";

  // Played to its end in real time on the silent driver; a loaded machine may take longer.
  const auto deadline = std::chrono::steady_clock::now() + kLongestCue + 30s;
  while (!output.Progress().playedOut && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(output.Progress().playedOut) << "the cue did not play to its end";
  const long after = StatusKiB("VmRSS");
  std::cout << "resident before " << before << " KiB, peak while converting +" << peak - before
            << " KiB, after playing +" << after - before << " KiB\n";
  EXPECT_LE(after - before, kMostLeftBehind) << "after playing, " << (after - before) << " KiB more than before stayed";
}

}  // namespace
}  // namespace tarvello
