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

  if (!audio_.Start(path) || mode == SND_ASYNC) return;

  PlaybackProgress last = audio_.Progress();
  auto lastMoved = clock_.Now();
  wait_.WaitUntil([&] {
    const PlaybackProgress now = audio_.Progress();
    if (now.playedOut) return true;
    if (now.framesPlayed != last.framesPlayed) {
      last = now;
      lastMoved = clock_.Now();
      return false;
    }
    return clock_.Now() - lastMoved >= kCueStallLimit;
  });
  // Given up on, the cue is still not halted: a server that takes its samples in rare large gulps plays it whole,
  // and one that wakes up again plays the rest, until the next cue takes its place.
}

}  // namespace tarvello
