// The sound device behind the cues: one SDL_mixer channel, so a new cue always cuts off the one before.
#include "platform/sdl_audio_output.h"

#include <climits>
#include <fstream>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

namespace tarvello {

namespace {

constexpr int kChannel = 0;

// Six minutes of CD-quality stereo: far beyond any cue, and a limit on what a stray file can make us hold.
constexpr std::streamoff kLargestCueFile = 64 << 20;

// The whole file, read by us and closed again at once: some of SDL_mixer's format probes leave a file they
// were handed open when it turns out not to be a sound, one descriptor per attempt.
std::optional<std::vector<unsigned char>> ReadCueFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0 || size > kLargestCueFile) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

// Decodes a whole cue held in memory. The stream is ours to close: the mixer copies what it decodes.
Mix_Chunk* DecodeChunk(std::span<const unsigned char> bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
  SDL_RWclose(stream);
  return chunk;
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tarvello");
  // SDL would turn Ctrl+C and SIGTERM into quit events that nothing here reads, and the game could not be ended.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
  const auto bytes = ReadCueFile(path);
  Mix_Chunk* next = bytes ? DecodeChunk(*bytes) : nullptr;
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
  if (!open_) return std::nullopt;
  Mix_Chunk* chunk = DecodeChunk(fileBytes);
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
