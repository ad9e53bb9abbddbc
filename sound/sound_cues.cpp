// PlayCue: plays a cue file from the program's folder, to its end or in the background, one sound at a time.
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

  const auto length = audio_.Start(path);
  if (!length || mode == SND_ASYNC) return;

  // A device that never reports the end must not hold the game for ever.
  const auto deadline = clock_.Now() + *length + kCueDeadlineMargin;
  bool timedOut = false;
  wait_.WaitUntil([&] {
    if (!audio_.IsPlaying()) return true;
    timedOut = clock_.Now() >= deadline;
    return timedOut;
  });
  if (timedOut) audio_.Stop();
}

}  // namespace tarvello
