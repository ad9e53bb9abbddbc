// The sound device behind the cues: one voice of our own on SDL's audio device, so a new cue always cuts off the one
// before and the wait knows exactly how far the device has played.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "sound/sound_cues.h"

namespace tarvello {

// Every cue is decoded to the device's own format up front, so the voice only copies samples.
inline constexpr int kDeviceRate = 44100;
inline constexpr int kDeviceChannels = 2;
// Frames of silence after a cue's last sample before it counts as played out: the samples SDL and the sound server
// still hold once our callback has handed them over.
inline constexpr int kDeviceBufferFrames = 1024;

// A cue file's samples as the device plays them, interleaved stereo; nothing when the file is no playable cue.
std::optional<std::vector<std::int16_t>> DecodeCue(std::span<const unsigned char> fileBytes);

// The whole file, or nothing when it is not a regular file (a FIFO or device beside the program must not hold the
// game) or too large to be a cue. Never blocks.
std::optional<std::vector<unsigned char>> ReadCueFile(const std::string& path);

class SdlAudioOutput : public AudioOutput {
 public:
  // Opens nothing yet: the device is opened on a thread of its own when the first playable cue comes, so that a
  // sound server that does not answer cannot hold the window back, and a game without cue files loads no driver.
  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Whether a device plays the cues, opening it first when that has not been tried; the first try waits for the
  // device at most kCueStartLimit.
  bool HasOutput();

  std::optional<std::chrono::milliseconds> Start(const std::string& path) override;
  PlaybackProgress Progress() override;
  void Stop() override;

  struct Device;
  struct Opening;

 private:
  // Blocks at most kCueStartLimit on the first call, not at all on later ones.
  Device* OpenDevice();

  std::shared_ptr<Opening> opening_;
  std::thread opener_;
  bool waitedForOpening_ = false;
};

}  // namespace tarvello
