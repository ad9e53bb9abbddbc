// The SDL device on a real PulseAudio server (run through with_private_pulseaudio.sh): many short cues in a row, and
// a clean end of the program after them, which the sanitizer build checks for leaks.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
}  // namespace tarvello
