// The sound device behind the cues: one voice of our own on SDL's audio device, so a new cue always cuts off the one
// before and the wait knows exactly how far the device has played.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/sdl_audio_output.h"

#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>

#include "platform/regular_file.h"
#include "platform/sdl_library.h"
#include "sound/cue_file.h"

namespace tarvello {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t kLongestCueFrames = kLongestCue.count() * std::int64_t{kDeviceRate};

std::int64_t NowTicks() { return Clock::now().time_since_epoch().count(); }

}  // namespace

// What the audio thread's callback reads and writes; everything but `lastCallback` under SDL's device lock.
struct SdlAudioOutput::Device {
  SDL_AudioDeviceID id = 0;
  std::vector<std::int16_t> samples;  // the voice: interleaved stereo
  std::size_t next = 0;               // the next sample to hand over
  std::int64_t framesPlayed = 0;      // of this voice, the silence after its end included
  std::int64_t silenceAfterEnd = 0;
  bool stopped = true;
  std::atomic<std::int64_t> lastCallback{0};

  static void Fill(void* self, Uint8* stream, int len) { static_cast<Device*>(self)->Fill(stream, len); }

  void Fill(Uint8* stream, int len) {
    lastCallback.store(NowTicks(), std::memory_order_relaxed);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t wanted = static_cast<std::size_t>(len) / sizeof(std::int16_t);
    std::size_t copied = 0;
    if (!stopped) {
      copied = std::min(wanted, samples.size() - next);
      std::copy_n(samples.data() + next, copied, out);
      next += copied;
      framesPlayed += static_cast<std::int64_t>(wanted / kDeviceChannels);
      silenceAfterEnd += static_cast<std::int64_t>((wanted - copied) / kDeviceChannels);
    }
    std::fill(out + copied, out + wanted, std::int16_t{0});
  }

  bool PlayedOut() const { return stopped || silenceAfterEnd >= 2 * kDeviceBufferFrames; }
};

// The device as the opening thread leaves it; shared with that thread, which may outlive the output.
struct SdlAudioOutput::Opening {
  enum class State { Opening, Open, Failed };
  std::mutex mutex;
  std::condition_variable changed;
  State state = State::Opening;
  bool abandoned = false;  // the output is gone: whoever finishes last closes the device
  Device device;
};

namespace {

void CloseDevice(SdlAudioOutput::Device& device) {
  // A device whose sound server has stopped answering cannot be closed: SDL would wait for ever for its audio
  // thread. It is left as it is, silenced, for the end of the process to take away.
  const auto quiet = Clock::duration(NowTicks() - device.lastCallback.load(std::memory_order_relaxed));
  const SdlLibrary* sdl = OpenSdl();
  sdl->LockAudioDevice(device.id);
  device.stopped = true;
  sdl->UnlockAudioDevice(device.id);
  if (quiet > kCueStallLimit) return;
  sdl->CloseAudioDevice(device.id);
  sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

void OpenOnThisThread(const std::shared_ptr<SdlAudioOutput::Opening>& opening) {
  using State = SdlAudioOutput::Opening::State;
  SDL_AudioDeviceID id = 0;
  const SdlLibrary* sdl = OpenSdl();
  bool initialised = sdl != nullptr && sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (initialised) {
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    want.samples = kDeviceBufferFrames;
    want.callback = &SdlAudioOutput::Device::Fill;
    want.userdata = &opening->device;
    // No changes allowed: SDL converts to whatever the driver takes, so cues are decoded once, to this format.
    id = sdl->OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  }
  if (id != 0) {
    opening->device.lastCallback.store(NowTicks());
    opening->device.id = id;
    // From now on the device streams silence, so a cue needs no new stream of the server and starts at once.
    sdl->PauseAudioDevice(id, 0);
  }
  bool abandoned;
  {
    std::lock_guard lock(opening->mutex);
    opening->state = id != 0 ? State::Open : State::Failed;
    abandoned = opening->abandoned;
  }
  opening->changed.notify_all();
  // Shutting a failed audio subsystem down waits for driver threads (ALSA's device watcher takes up to a tenth of a
  // second): that wait is this thread's, not the game's.
  if (id == 0) {
    if (initialised) sdl->QuitSubSystem(SDL_INIT_AUDIO);
  } else if (abandoned) {
    CloseDevice(opening->device);
  }
  // SDL keeps its error text in storage of each thread, which only its own threads free when they end.
  if (sdl != nullptr) sdl->TLSCleanup();
}

}  // namespace

std::optional<std::vector<std::int16_t>> DecodeCue(std::span<const unsigned char> fileBytes) {
  const auto cue = CheckCue(fileBytes);
  if (!cue || cue->wave.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const SdlLibrary* sdl = OpenSdl();
  if (sdl == nullptr) return std::nullopt;

  SDL_RWops* stream = sdl->RWFromConstMem(cue->wave.data(), static_cast<int>(cue->wave.size()));
  if (!stream) return std::nullopt;
  SDL_AudioSpec decoded{};
  Uint8* raw = nullptr;
  Uint32 rawBytes = 0;
  const bool loaded = sdl->LoadWAV_RW(stream, 1, &decoded, &raw, &rawBytes) != nullptr;
  if (!loaded) return std::nullopt;

  // Converted in one piece: SDL's audio stream keeps the last few hundred frames of a resampled sound to itself.
  std::optional<std::vector<std::int16_t>> result;
  SDL_AudioCVT cvt;
  if (sdl->BuildAudioCVT(&cvt, decoded.format, decoded.channels, decoded.freq, AUDIO_S16SYS, kDeviceChannels,
                         kDeviceRate) >= 0) {
    const std::size_t room = static_cast<std::size_t>(rawBytes) * static_cast<std::size_t>(cvt.len_mult);
    constexpr std::size_t kMostSamples =
        static_cast<std::size_t>(kLongestCueFrames + kDeviceRate / 100) * kDeviceChannels;
    std::vector<std::int16_t> samples((room + sizeof(std::int16_t) - 1) / sizeof(std::int16_t));
    std::copy_n(raw, rawBytes, reinterpret_cast<Uint8*>(samples.data()));
    cvt.buf = reinterpret_cast<Uint8*>(samples.data());
    cvt.len = static_cast<int>(rawBytes);
    if (room <= static_cast<std::size_t>(INT_MAX) && (cvt.needed == 0 || sdl->ConvertAudio(&cvt) == 0)) {
      const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : rawBytes;
      samples.resize(bytes / (sizeof(std::int16_t) * kDeviceChannels) * kDeviceChannels);
      // The check above bounds the length from the file's own fields; this holds the decoder to it.
      if (!samples.empty() && samples.size() <= kMostSamples) result = std::move(samples);
    }
  }
  sdl->FreeWAV(raw);
  return result;
}

std::optional<std::vector<unsigned char>> ReadCueFile(const std::string& path) {
  return ReadSmallRegularFile(path, kLargestCueFile);
}

SdlAudioOutput::SdlAudioOutput() : opening_(std::make_shared<Opening>()) {}

SdlAudioOutput::~SdlAudioOutput() {
  if (!opener_.joinable()) return;
  {
    std::lock_guard lock(opening_->mutex);
    if (opening_->state == Opening::State::Opening) {
      // Still waiting for a sound server that does not answer: the thread closes what it opens, if it ever does.
      opening_->abandoned = true;
      opener_.detach();
      return;
    }
  }
  opener_.join();
  if (opening_->state == Opening::State::Open) CloseDevice(opening_->device);
}

SdlAudioOutput::Device* SdlAudioOutput::OpenDevice() {
  if (!opener_.joinable()) opener_ = std::thread(OpenOnThisThread, opening_);
  std::unique_lock lock(opening_->mutex);
  if (!waitedForOpening_) {
    waitedForOpening_ = true;
    opening_->changed.wait_for(lock, kCueStallLimit, [&] { return opening_->state != Opening::State::Opening; });
  }
  return opening_->state == Opening::State::Open ? &opening_->device : nullptr;
}

bool SdlAudioOutput::HasOutput() { return OpenDevice() != nullptr; }

std::optional<std::chrono::milliseconds> SdlAudioOutput::Start(const std::string& path) {
  // Decoding first keeps an earlier sound going for that moment; it is cut off whether or not this one plays.
  const auto bytes = ReadCueFile(path);
  auto samples = bytes ? DecodeCue(*bytes) : std::nullopt;
  Stop();
  if (!samples) return std::nullopt;
  Device* device = OpenDevice();
  if (!device) return std::nullopt;

  const auto frames = static_cast<std::int64_t>(samples->size() / kDeviceChannels);
  const SdlLibrary* sdl = OpenSdl();
  sdl->LockAudioDevice(device->id);
  device->samples = std::move(*samples);
  device->next = 0;
  device->framesPlayed = 0;
  device->silenceAfterEnd = 0;
  device->stopped = false;
  sdl->UnlockAudioDevice(device->id);
  // Rounded up, so that the length never promises less than the sound.
  return std::chrono::milliseconds((frames * 1000 + kDeviceRate - 1) / kDeviceRate);
}

PlaybackProgress SdlAudioOutput::Progress() {
  std::unique_lock lock(opening_->mutex);
  if (opening_->state != Opening::State::Open) return {};
  lock.unlock();
  Device& device = opening_->device;
  const SdlLibrary* sdl = OpenSdl();
  sdl->LockAudioDevice(device.id);
  const PlaybackProgress progress{device.framesPlayed, device.PlayedOut()};
  sdl->UnlockAudioDevice(device.id);
  return progress;
}

void SdlAudioOutput::Stop() {
  {
    std::lock_guard lock(opening_->mutex);
    if (opening_->state != Opening::State::Open) return;
  }
  Device& device = opening_->device;
  std::vector<std::int16_t> old;
  const SdlLibrary* sdl = OpenSdl();
  sdl->LockAudioDevice(device.id);
  device.stopped = true;
  old.swap(device.samples);  // freed outside the lock, where the audio thread does not wait for it
  device.next = 0;
  sdl->UnlockAudioDevice(device.id);
}

}  // namespace tarvello
