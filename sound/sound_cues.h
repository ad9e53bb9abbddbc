// PlayCue: plays a cue file from the program's folder, to its end or in the background, one sound at a time.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/cue_player.h"

namespace tarvello {

// How far the device has got with the sound it was last given.
struct PlaybackProgress {
  // Grows while the device takes samples, the silence after the sound's end included; stands still when the
  // device (or the sound server behind it) does.
  std::int64_t framesPlayed = 0;
  // The whole sound has gone through the device, or it was stopped, or nothing was started.
  bool playedOut = true;
  // The device plays: its sound server takes samples as it plays them, not only to fill its buffer before it starts.
  bool deviceStarted = false;
};

// A device that plays one sound at a time.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Stops whatever plays and starts the file. Returns the sound's length, or nothing when it cannot be played.
  virtual std::optional<std::chrono::milliseconds> Start(const std::string& path) = 0;
  virtual PlaybackProgress Progress() = 0;
  virtual void Stop() = 0;
};

// Holds the game while a synchronous cue plays; returns once `finished` is true.
class CueWait {
 public:
  virtual ~CueWait() = default;
  virtual void WaitUntil(const std::function<bool()>& finished) = 0;
};

// A synchronous cue is waited for as long as the device keeps playing it; a device that has started and then makes
// no progress for this long (a stalled or vanished sound server) is given up on.
inline constexpr std::chrono::milliseconds kCueStallLimit{1000};
// How long after a cue was asked for the device may still not have started: opening it, or a sound server waking a
// sink it suspended while idle. PulseAudio's null sink asked for its second buffer up to 2.0 s after its first here,
// and a server that stalls for a moment as the game starts adds its stall to that.
inline constexpr std::chrono::milliseconds kCueStartLimit{5000};

class SoundCues : public CuePlayer {
 public:
  SoundCues(std::string programFolder, AudioOutput& audio, Clock& clock, CueWait& wait);
  void PlayCue(std::string_view fileName, CueMode mode) override;

 private:
  std::string folder_;
  AudioOutput& audio_;
  Clock& clock_;
  CueWait& wait_;
};

}  // namespace tarvello
