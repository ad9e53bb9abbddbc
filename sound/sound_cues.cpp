// PlayCue: plays a cue file from the program's folder, to its end or in the background, one sound at a time.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "sound/sound_cues.h"

#include <utility>

namespace tarvello {

SoundCues::SoundCues(std::string programFolder, AudioOutput& audio, Clock& clock, CueWait& wait)
    : folder_(std::move(programFolder)), audio_(audio), clock_(clock), wait_(wait) {}

void SoundCues::PlayCue(std::string_view fileName, CueMode mode) {
  // Always the program's own folder: a cue must not depend on where the game was started from.
  std::string path = folder_;
  path += '/';
  path += fileName;

  // The start limit counts from the request, so that opening the device is part of it.
  const auto requested = clock_.Now();
  if (!audio_.Start(path) || mode == CueMode::Async) return;

  bool started = false;
  std::int64_t lastFrames = 0;
  auto lastMoved = requested;
  wait_.WaitUntil([&] {
    const PlaybackProgress now = audio_.Progress();
    if (now.playedOut) return true;
    const auto time = clock_.Now();
    if (!now.deviceStarted) return time - requested >= kCueStartLimit;
    if (!started || now.framesPlayed != lastFrames) {
      started = true;
      lastFrames = now.framesPlayed;
      lastMoved = time;
      return false;
    }
    return time - lastMoved >= kCueStallLimit;
  });
  // Given up on, the cue is still not halted: a server that takes its samples in rare large gulps plays it whole,
  // and one that wakes up again plays the rest, until the next cue takes its place.
}

}  // namespace tarvello
