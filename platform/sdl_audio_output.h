// The sound device behind the cues: one SDL_mixer channel, so a new cue always cuts off the one before.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>

#include "sound/sound_cues.h"

struct Mix_Chunk;

namespace tarvello {

class SdlAudioOutput : public AudioOutput {
 public:
  // Opens the default output; without one, every Start plays nothing.
  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool HasOutput() const { return open_; }

  std::optional<std::chrono::milliseconds> Start(const std::string& path) override;
  bool IsPlaying() override;
  void Stop() override;

  // Decodes a whole cue file held in memory, as Start would, without playing it.
  std::optional<std::chrono::milliseconds> DecodedLength(std::span<const unsigned char> fileBytes) const;

 private:
  std::chrono::milliseconds PlayingTime(const Mix_Chunk& chunk) const;
  void HaltAndFree();

  bool open_ = false;
  int bytesPerSecond_ = 0;  // of the mixer's own format, which every loaded chunk is converted to
  Mix_Chunk* playing_ = nullptr;
  // The mixer lets go of a chunk up to one buffer before the device has sounded it: until this moment
  // the cue counts as playing, so waiting for it never ends ahead of the sound.
  std::chrono::steady_clock::time_point soundsUntil_{};
};

}  // namespace tarvello
