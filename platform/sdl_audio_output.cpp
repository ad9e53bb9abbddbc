// The sound device behind the cues: one SDL_mixer channel, so a new cue always cuts off the one before.
#include "platform/sdl_audio_output.h"

#include <climits>

#include <SDL.h>
#include <SDL_mixer.h>

namespace tarvello {

namespace {
constexpr int kChannel = 0;
}

SdlAudioOutput::SdlAudioOutput() {
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tarvello");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  bytesPerSecond_ = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  Mix_AllocateChannels(1);
  open_ = bytesPerSecond_ > 0;
  if (!open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

SdlAudioOutput::~SdlAudioOutput() {
  if (!open_) return;
  HaltAndFree();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::chrono::milliseconds> SdlAudioOutput::Start(const std::string& path) {
  if (!open_) return std::nullopt;
  // Decoding first keeps an earlier sound going for that moment; it is cut off whether or not this one loads.
  Mix_Chunk* next = Mix_LoadWAV(path.c_str());
  HaltAndFree();
  if (!next) return std::nullopt;
  playing_ = next;
  if (Mix_PlayChannel(kChannel, next, 0) < 0) {
    HaltAndFree();
    return std::nullopt;
  }
  const auto length = PlayingTime(*next);
  soundsUntil_ = std::chrono::steady_clock::now() + length;
  return length;
}

bool SdlAudioOutput::IsPlaying() {
  return open_ && (Mix_Playing(kChannel) != 0 || std::chrono::steady_clock::now() < soundsUntil_);
}

void SdlAudioOutput::Stop() {
  if (!open_) return;
  Mix_HaltChannel(kChannel);
  soundsUntil_ = {};
}

std::optional<std::chrono::milliseconds> SdlAudioOutput::DecodedLength(std::span<const unsigned char> fileBytes) const {
  if (!open_ || fileBytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
  if (!stream) return std::nullopt;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
  if (!chunk) return std::nullopt;
  const auto length = PlayingTime(*chunk);
  Mix_FreeChunk(chunk);
  return length;
}

std::chrono::milliseconds SdlAudioOutput::PlayingTime(const Mix_Chunk& chunk) const {
  // Rounded up, so that waiting this long never cuts the end off.
  const long long bytes = chunk.alen;
  return std::chrono::milliseconds((bytes * 1000 + bytesPerSecond_ - 1) / bytesPerSecond_);
}

void SdlAudioOutput::HaltAndFree() {
  // The mixer may still read a chunk until its channel is halted.
  Mix_HaltChannel(kChannel);
  if (playing_) Mix_FreeChunk(playing_);
  playing_ = nullptr;
  soundsUntil_ = {};
}

}  // namespace tarvello
