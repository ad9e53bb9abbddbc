// The sound device behind the cues: one voice of our own on SDL's audio device, so a new cue always cuts off the one
// before and the wait knows exactly how far the device has played.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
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

// How long the device stays open once its last sound has played out. Then it is closed, so that the sound server
// holds no stream of the game's and can let its sink and the sound card sleep; the next cue opens it again, which
// takes a few milliseconds.
inline constexpr std::chrono::milliseconds kDeviceRest{3000};

class SdlAudioOutput : public AudioOutput {
 public:
  // Opens nothing yet: the device is opened on a thread of its own when the first playable cue comes, so that a
  // sound server that does not answer cannot hold the window back, and a game without cue files loads no driver.
  explicit SdlAudioOutput(std::chrono::milliseconds rest = kDeviceRest);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Whether a device plays the cues, opening it first when it is closed; waits for the opening at most
  // kCueStartLimit, and not at all for one that another call has waited for already.
  bool HasOutput();
  // Whether the game holds a device of the sound server's (or the card's): from the start of its opening until its
  // close, a rest after the last sound, has ended.
  bool HoldsDevice();
  // What SDL said when the device first failed to open, or nothing while it never has.
  std::optional<std::string> OpenFailure();

  std::optional<std::chrono::milliseconds> Start(const std::string& path) override;
  PlaybackProgress Progress() override;
  void Stop() override;

  struct Device;
  struct Keeper;

 private:
  // With the keeper's lock held: the device, once open, after waiting for it as HasOutput does. `sound`, when
  // given, is taken and plays on the device from its first buffer; it is dropped when the device does not open.
  Device* OpenedDevice(std::unique_lock<std::mutex>& lock, std::vector<std::int16_t>* sound);

  std::shared_ptr<Keeper> keeper_;
  std::thread thread_;
};

}  // namespace tarvello
