// The five sound cues by name, and the interface through which the rules play them.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvello {

enum class CueMode : std::uint32_t {
  Sync = 0,   // play to the end before returning
  Async = 1,  // start and return at once
};

namespace cue {
inline constexpr std::string_view kStartup = "tarvello98a.wav";
inline constexpr std::string_view kNewPuzzle = "sn00036a.wav";
inline constexpr std::string_view kBuzzer = "buzzer.wav";
inline constexpr std::string_view kDing = "ding.wav";
inline constexpr std::string_view kCrowd = "crowd.wav";
inline constexpr std::string_view kAll[] = {kStartup, kNewPuzzle, kBuzzer, kDing, kCrowd};
}  // namespace cue

class CuePlayer {
 public:
  virtual ~CuePlayer() = default;
  // Never fails: a cue that cannot be played is silence.
  virtual void PlayCue(std::string_view fileName, CueMode mode) = 0;
};

}  // namespace tarvello
