// The SDL device on a real PulseAudio server (run through with_private_pulseaudio.sh): many short cues in a row, the
// server's streams while the device plays and once it has rested, and a clean end of the program after them, which
// the sanitizer build checks for leaks.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/sdl/sdl_audio_output.h"
#include "wav_files.h"

namespace tarvello {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(SoundServerCues, AHundredShortCuesEachPlayToTheirEnd) {
  const char* server = std::getenv("PULSE_SERVER");
  ASSERT_NE(server, nullptr) << "no PULSE_SERVER: run this program through tests/sound/with_private_pulseaudio.sh";
  std::string folderTemplate = (fs::temp_directory_path() / "tarvello-short-cues-XXXXXX").string();
  ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
  const fs::path folder = folderTemplate;
  const std::string cue = (folder / "ding.wav").string();
  // 50 ms: each cue ends within a few of the device's buffers.
  tests::WriteFile(cue, tests::MakeWav({tests::WavEncoding::S16, 1, 22050, 1102}));

  {
    SdlAudioOutput audio;
    ASSERT_TRUE(audio.HasOutput()) << "the device did not open on " << server;
    int playedToTheEnd = 0;
    for (int i = 0; i < 100; ++i) {
      ASSERT_TRUE(audio.Start(cue).has_value()) << "cue " << i;
      const auto deadline = std::chrono::steady_clock::now() + 5s;
      while (!audio.Progress().playedOut && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
      if (audio.Progress().playedOut) ++playedToTheEnd;
    }
    EXPECT_EQ(playedToTheEnd, 100);
  }
  fs::remove_all(folder);
}

// The server's playback streams, one line each, as pactl lists them.
int SinkInputs() {
  FILE* listing = popen("pactl list short sink-inputs", "r");
  if (listing == nullptr) return -1;
  int lines = 0;
  for (int c; (c = std::fgetc(listing)) != EOF;) lines += c == '\n';
  return pclose(listing) == 0 ? lines : -1;
}

TEST(SoundServerCues, TheServerHoldsNoStreamOfTheGamesOnceTheDeviceHasRested) {
  ASSERT_NE(std::getenv("PULSE_SERVER"), nullptr) << "run this program through tests/sound/with_private_pulseaudio.sh";
  std::string folderTemplate = (fs::temp_directory_path() / "tarvello-rest-XXXXXX").string();
  ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
  const fs::path folder = folderTemplate;
  const std::string cue = (folder / "crowd.wav").string();
  tests::WriteFile(cue, tests::MakeWav({tests::WavEncoding::S16, 1, 22050, 22050}));  // 1 s
  ASSERT_EQ(SinkInputs(), 0) << "the private server plays something already";

  {
    SdlAudioOutput audio(100ms);
    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      ASSERT_TRUE(audio.Start(cue).has_value());
      EXPECT_EQ(SinkInputs(), 1) << "no stream while the cue plays";
      const auto deadline = std::chrono::steady_clock::now() + 10s;
      while (audio.HoldsDevice() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
      ASSERT_FALSE(audio.HoldsDevice()) << "the device did not rest within 10 s";
      EXPECT_EQ(SinkInputs(), 0) << "a stream stayed on the server while the device rested";
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tarvello
