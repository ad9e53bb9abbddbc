// The sound device behind the cues: one voice of our own on SDL's audio device, so a new cue always cuts off the one
// before and the wait knows exactly how far the device has played.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/sdl/sdl_audio_output.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <numeric>

#include "platform/sdl/sdl_library.h"
#include "platform/system/regular_file.h"
#include "sound/cue_file.h"

namespace tarvello {

namespace {

constexpr std::int64_t kLongestCueFrames = kLongestCue.count() * std::int64_t{kDeviceRate};
constexpr std::size_t kMostSamples = static_cast<std::size_t>(kLongestCueFrames + kDeviceRate / 100) * kDeviceChannels;

// How long the end of the game waits for the device to close before it leaves that to the end of the process.
// Closing takes a few tens of milliseconds on a sound server that answers.
constexpr std::chrono::milliseconds kCloseWait{300};

// SDL's audio subsystem must not be started on one thread while another shuts it down: each output's own thread
// does both in turn, but one left closing for a stopped server may still be at it while another output opens (in
// the tests). Only those threads wait for this, never the game's. Never destroyed: a close left waiting for a
// stopped server may hold it while the process ends.
std::mutex& SdlAudioTurns() {
  static auto* turns = new std::mutex;
  return *turns;
}

}  // namespace

// What the audio thread's callback reads and writes, under SDL's device lock.
struct SdlAudioOutput::Device {
  SDL_AudioDeviceID id = 0;
  std::vector<std::int16_t> samples;  // the voice: interleaved stereo
  std::size_t next = 0;               // the next sample to hand over
  std::int64_t framesPlayed = 0;      // of this voice, the silence after its end included
  std::int64_t silenceAfterEnd = 0;
  bool stopped = true;
  // Since when the device has had nothing to play: the voice played out or stopped. Nothing while it plays.
  std::optional<std::chrono::steady_clock::time_point> idleSince;
  // A sound server fills its buffer as soon as the device opens, one buffer after another, and asks for more only
  // once it plays, in the buffers' own time: seconds later when its sink wakes from suspension or was just made.
  // The device has started when a buffer is asked for half a buffer's time or more after the first.
  std::optional<std::chrono::steady_clock::time_point> firstBuffer;
  bool started = false;

  static void Fill(void* self, Uint8* stream, int len) { static_cast<Device*>(self)->Fill(stream, len); }

  void Fill(Uint8* stream, int len) {
    const auto now = std::chrono::steady_clock::now();
    if (!started) {
      constexpr std::chrono::microseconds kHalfABuffer{kDeviceBufferFrames * 500'000LL / kDeviceRate};
      if (!firstBuffer) {
        firstBuffer = now;
      } else if (now - *firstBuffer >= kHalfABuffer) {
        started = true;
      }
    }
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t wanted = static_cast<std::size_t>(len) / sizeof(std::int16_t);
    std::size_t copied = 0;
    if (!stopped) {
      copied = std::min(wanted, samples.size() - next);
      std::copy_n(samples.data() + next, copied, out);
      next += copied;
      framesPlayed += static_cast<std::int64_t>(wanted / kDeviceChannels);
      silenceAfterEnd += static_cast<std::int64_t>((wanted - copied) / kDeviceChannels);
      if (!idleSince && PlayedOut()) idleSince = now;
    }
    std::fill(out + copied, out + wanted, std::int16_t{0});
  }

  bool PlayedOut() const { return stopped || silenceAfterEnd >= 2 * kDeviceBufferFrames; }

  // Takes `sound` as the voice, from its first sample.
  void Play(std::vector<std::int16_t>& sound) {
    samples.swap(sound);
    next = 0;
    framesPlayed = 0;
    silenceAfterEnd = 0;
    stopped = false;
    idleSince.reset();
  }

  // Silences the voice; hands its samples to `old`, to be freed outside the lock, where the audio thread does not
  // wait for them.
  void Halt(std::vector<std::int16_t>& old) {
    if (!stopped) idleSince = std::chrono::steady_clock::now();
    stopped = true;
    old.swap(samples);
    next = 0;
  }
};

// The device and the thread that opens and closes it; shared with that thread, which may outlive the output. Every
// field is guarded by `mutex`, the device's by SDL's device lock too while it is open.
//
// Only the keeper's thread calls SDL's audio subsystem: it opens the device when a cue asks for it, closes it a
// rest after its last sound, and closes it when the output goes. While it opens or closes, nobody else touches the
// device.
struct SdlAudioOutput::Keeper {
  enum class State { Closed, Opening, Open, Closing };
  explicit Keeper(std::chrono::milliseconds restAfterSound) : rest(restAfterSound) {}

  std::mutex mutex;
  std::condition_variable changed;
  const std::chrono::milliseconds rest;
  State state = State::Closed;
  bool openWanted = false;
  std::optional<std::vector<std::int16_t>> soundToOpenWith;
  int attemptsStarted = 0;
  int attemptsEnded = 0;
  int attemptWaitedFor = 0;               // a cue waits for each attempt at most once
  bool shuttingDownAfterFailure = false;  // a failed audio subsystem, which takes its time to end
  std::optional<std::string> failure;
  bool quit = false;  // the output is gone: close what is open and end
  bool ended = false;
  Device device;
};

namespace {

using Keeper = SdlAudioOutput::Keeper;
using State = Keeper::State;
using Lock = std::unique_lock<std::mutex>;

// While a sound plays, the keeper looks again this often, as the audio thread has no way to tell it the sound ended
// (it must not wait for the keeper's lock).
constexpr std::chrono::milliseconds kLeastLookWhilePlaying{100};

// SDL's lock of an open device, which keeps the audio thread's callback away from the voice while it is held.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID id) : sdl_(OpenSdl()), id_(id) { sdl_->LockAudioDevice(id_); }
  ~DeviceLock() { sdl_->UnlockAudioDevice(id_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  const SdlLibrary* sdl_;
  SDL_AudioDeviceID id_;
};

// Opens the device in the cues' format, with the lock released meanwhile. The voice starts with the sound the cue
// that asked for it left, so the device's first buffer already carries the cue.
void OpenDevice(Keeper& keeper, Lock& lock) {
  keeper.state = State::Opening;
  keeper.openWanted = false;
  ++keeper.attemptsStarted;
  keeper.device.firstBuffer.reset();
  keeper.device.started = false;
  lock.unlock();
  const SdlLibrary* sdl = OpenSdl();
  SDL_AudioDeviceID id = 0;
  bool initialised = false;
  std::string failure = "SDL2 could not be loaded";
  if (sdl != nullptr) {
    std::lock_guard turn(SdlAudioTurns());
    initialised = sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (initialised) {
      SDL_AudioSpec want{};
      want.freq = kDeviceRate;
      want.format = AUDIO_S16SYS;
      want.channels = kDeviceChannels;
      want.samples = kDeviceBufferFrames;
      want.callback = &SdlAudioOutput::Device::Fill;
      want.userdata = &keeper.device;
      // No changes allowed: SDL converts to whatever the driver takes, so cues are decoded once, to this format.
      id = sdl->OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    }
    if (id == 0) failure = sdl->GetError();
  }
  lock.lock();
  ++keeper.attemptsEnded;
  if (id != 0) {
    keeper.device.id = id;
    {
      const DeviceLock locked(id);
      // A closed device holds no voice, so one opened without a sound is idle from the start.
      if (keeper.soundToOpenWith) {
        keeper.device.Play(*keeper.soundToOpenWith);
      } else {
        keeper.device.idleSince = std::chrono::steady_clock::now();
      }
    }
    keeper.soundToOpenWith.reset();
    sdl->PauseAudioDevice(id, 0);
    keeper.state = State::Open;
    keeper.changed.notify_all();
    return;
  }
  if (!keeper.failure) keeper.failure = failure;
  keeper.soundToOpenWith.reset();
  keeper.state = initialised ? State::Closing : State::Closed;
  keeper.shuttingDownAfterFailure = initialised;
  keeper.changed.notify_all();
  if (!initialised) return;
  // Shutting a failed audio subsystem down waits for driver threads (ALSA's device watcher takes up to a tenth of a
  // second): that wait is this thread's, not the game's, which has heard of the failure already.
  lock.unlock();
  {
    std::lock_guard turn(SdlAudioTurns());
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
  }
  lock.lock();
  keeper.shuttingDownAfterFailure = false;
  keeper.state = State::Closed;
  keeper.changed.notify_all();
}

// SDL's close waits for its audio thread, and that thread for the sound server: on a stopped or slow server this
// returns when the server answers, if ever. The audio subsystem goes too, and with it SDL's threads that watch for
// devices, so a resting game runs no thread of SDL's at all.
void CloseDevice(Keeper& keeper, Lock& lock) {
  const SdlLibrary* sdl = OpenSdl();
  std::vector<std::int16_t> old;
  {
    const DeviceLock locked(keeper.device.id);
    keeper.device.Halt(old);
  }
  keeper.state = State::Closing;
  lock.unlock();
  old = {};
  {
    std::lock_guard turn(SdlAudioTurns());
    sdl->CloseAudioDevice(keeper.device.id);
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
  }
  lock.lock();
  keeper.device.id = 0;
  keeper.state = State::Closed;
  keeper.changed.notify_all();
}

// When the open device has rested long enough to be closed; nothing while it still plays.
std::optional<std::chrono::steady_clock::time_point> RestEnds(Keeper& keeper) {
  std::optional<std::chrono::steady_clock::time_point> idleSince;
  {
    const DeviceLock locked(keeper.device.id);
    idleSince = keeper.device.idleSince;
  }
  if (!idleSince) return std::nullopt;
  return *idleSince + keeper.rest;
}

// The keeper's thread: opens the device when a cue wants it, closes it a rest after its last sound, and closes it
// for good when the output goes.
void Keep(const std::shared_ptr<Keeper>& keeper) {
  Lock lock(keeper->mutex);
  while (!keeper->quit) {
    if (keeper->state == State::Closed) {
      if (keeper->openWanted) {
        OpenDevice(*keeper, lock);
      } else {
        keeper->changed.wait(lock);
      }
      continue;
    }
    // Open: the device rests, or plays.
    if (const auto restEnds = RestEnds(*keeper)) {
      if (std::chrono::steady_clock::now() >= *restEnds) {
        CloseDevice(*keeper, lock);
      } else {
        keeper->changed.wait_until(lock, *restEnds);
      }
    } else {
      keeper->changed.wait_for(lock, std::max(keeper->rest, kLeastLookWhilePlaying));
    }
  }
  if (keeper->state == State::Open) CloseDevice(*keeper, lock);
  keeper->ended = true;
  keeper->changed.notify_all();
  lock.unlock();
  // SDL keeps its error text in storage of each thread, which only its own threads free when they end.
  if (const SdlLibrary* sdl = OpenSdl()) sdl->TLSCleanup();
}

// A cue's samples in SDL's decoded format, one piece at a time.
class DecodedPiece {
 public:
  DecodedPiece(const SdlLibrary& sdl, std::span<const unsigned char> format, std::span<const unsigned char> samples)
      : sdl_(sdl) {
    const std::vector<unsigned char> wave = WaveFile(format, samples);
    if (wave.size() > static_cast<std::size_t>(INT_MAX)) return;
    SDL_RWops* stream = sdl.RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    if (stream != nullptr && sdl.LoadWAV_RW(stream, 1, &sampleFormat_, &bytes_, &length_) == nullptr) bytes_ = nullptr;
  }
  ~DecodedPiece() {
    if (bytes_ != nullptr) sdl_.FreeWAV(bytes_);
  }
  DecodedPiece(const DecodedPiece&) = delete;
  DecodedPiece& operator=(const DecodedPiece&) = delete;

  bool Decoded() const { return bytes_ != nullptr; }
  const SDL_AudioSpec& SampleFormat() const { return sampleFormat_; }
  std::span<const Uint8> Bytes() const { return {bytes_, length_}; }

 private:
  const SdlLibrary& sdl_;
  SDL_AudioSpec sampleFormat_{};
  Uint8* bytes_ = nullptr;
  Uint32 length_ = 0;
};

// Frames SDL's resampler keeps back at the end of each piece given to an audio stream, as the right-hand context of
// the frames before them; SDL 2.26's own reckoning (ResamplerPadding in SDL_audiocvt.c), 512 samples a zero crossing.
std::int64_t ResamplerPadding(std::int64_t inRate, std::int64_t outRate) {
  if (inRate == outRate) return 0;
  if (inRate > outRate) return (512 * inRate + outRate - 1) / outRate;
  return 512;
}

// Converts a cue's decoded samples, given piece by piece, to the device's format: to the very samples SDL's
// converter makes of the whole sound at once, while holding a few tenths of a second of it at a time.
//
// SDL converts to float and to the device's channels frame by frame, so that is done piece by piece. Its resampler
// places each output frame by integer arithmetic from the first frame of each piece it is given, so an SDL audio
// stream gives the one-piece result only when every piece it resamples holds a whole number of rate periods (the
// source rate over its greatest common divisor with the device's): the pieces given to it are sized for that. It
// keeps the last frames of every piece back as the next one's context, and the sound's last frames need silence
// after them to come out, as the one-piece conversion pads the sound's end with silence. The last step, float to
// 16 bits, rounds in SDL's vector code and truncates in its plain code, which does an unaligned start and the last
// few samples of each call: it is done on an aligned buffer, in runs of whole vectors, as on the whole sound.
class CueConverter {
 public:
  // `expectedFrames`: what the check promised, at the device's rate; room for it is made at once.
  CueConverter(const SdlLibrary& sdl, std::int64_t expectedFrames) : sdl_(sdl) {
    out_.reserve(static_cast<std::size_t>(expectedFrames) * kDeviceChannels);
  }
  ~CueConverter() {
    if (stream_ != nullptr) sdl_.FreeAudioStream(stream_);
  }
  CueConverter(const CueConverter&) = delete;
  CueConverter& operator=(const CueConverter&) = delete;

  bool Add(const SDL_AudioSpec& sampleFormat, std::span<const Uint8> bytes) {
    if (!ready_ && !Begin(sampleFormat)) return false;
    if (sampleFormat.format != format_ || sampleFormat.channels != channels_ || sampleFormat.freq != rate_) {
      return false;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX / 16)) return false;
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
    const auto whole = bytes.first(bytes.size() / frameBytes * frameBytes);
    if (unchanged_) return Append(whole);
    std::span<const Uint8> floats = whole;
    if (toFloat_.needed) {
      work_.resize(whole.size() * static_cast<std::size_t>(toFloat_.len_mult));
      std::copy(whole.begin(), whole.end(), work_.begin());
      toFloat_.buf = work_.data();
      toFloat_.len = static_cast<int>(whole.size());
      if (sdl_.ConvertAudio(&toFloat_) != 0) return false;
      floats = std::span<const Uint8>(work_.data(), static_cast<std::size_t>(toFloat_.len_cvt));
    }
    auto& into = stream_ != nullptr ? toResample_ : resampled_;
    const auto* first = reinterpret_cast<const float*>(floats.data());
    into.insert(into.end(), first, first + floats.size() / sizeof(float));
    if (stream_ != nullptr) {
      while (Frames(toResample_) >= nextPut_) {
        if (!Resample(nextPut_)) return false;
        nextPut_ = piece_;
      }
    }
    return ToDevice(false);
  }

  // The whole sound, or nothing when any of it could not be converted or it came out longer than promised.
  std::optional<std::vector<std::int16_t>> Finish() {
    if (!ready_) return std::nullopt;
    if (stream_ != nullptr) {
      toResample_.resize(toResample_.size() + static_cast<std::size_t>(padding_) * kDeviceChannels, 0.0f);
      if (!Resample(Frames(toResample_))) return std::nullopt;
    }
    if (!ToDevice(true)) return std::nullopt;
    out_.resize(out_.size() / kDeviceChannels * kDeviceChannels);
    if (out_.empty()) return std::nullopt;
    // Room reserved for ADPCM's bound from above: what a shorter sound leaves over is handed back.
    if (out_.capacity() - out_.size() > out_.size() / 8) out_.shrink_to_fit();
    return std::move(out_);
  }

 private:
  // Samples converted to 16 bits at a time: whole vectors of any width SDL uses.
  static constexpr std::size_t kRunSamples = 16384;
  struct alignas(64) Run {
    float samples[kRunSamples];
  };

  bool Begin(const SDL_AudioSpec& sampleFormat) {
    ready_ = true;
    format_ = sampleFormat.format;
    channels_ = sampleFormat.channels;
    rate_ = sampleFormat.freq;
    SDL_AudioCVT whole;
    const int conversion =
        sdl_.BuildAudioCVT(&whole, format_, channels_, rate_, AUDIO_S16SYS, kDeviceChannels, kDeviceRate);
    if (conversion < 0) return false;
    unchanged_ = conversion == 0;
    if (unchanged_) return true;
    // The one-piece conversion's own order: to float and to the device's channels, resampling, then 16 bits.
    if (sdl_.BuildAudioCVT(&toFloat_, format_, channels_, rate_, AUDIO_F32SYS, kDeviceChannels, rate_) < 0 ||
        sdl_.BuildAudioCVT(&toDevice_, AUDIO_F32SYS, kDeviceChannels, kDeviceRate, AUDIO_S16SYS, kDeviceChannels,
                           kDeviceRate) < 0)
      return false;
    run_ = std::make_unique<Run>();
    if (rate_ == kDeviceRate) return true;
    stream_ = sdl_.NewAudioStream(AUDIO_F32SYS, kDeviceChannels, rate_, AUDIO_F32SYS, kDeviceChannels, kDeviceRate);
    if (stream_ == nullptr) return false;
    padding_ = ResamplerPadding(rate_, kDeviceRate);
    const std::int64_t period = rate_ / std::gcd(std::int64_t{rate_}, std::int64_t{kDeviceRate});
    constexpr std::int64_t kLeastPieceFrames = 16384;
    piece_ = (std::max(kLeastPieceFrames, padding_) + period - 1) / period * period;
    // The stream resamples the first piece but for the frames it keeps back.
    nextPut_ = piece_ + padding_;
    return true;
  }

  static std::int64_t Frames(const std::vector<float>& floats) {
    return static_cast<std::int64_t>(floats.size() / kDeviceChannels);
  }

  bool Resample(std::int64_t frames) {
    const std::size_t count = static_cast<std::size_t>(frames) * kDeviceChannels;
    if (count * sizeof(float) > static_cast<std::size_t>(INT_MAX / 16)) return false;
    if (sdl_.AudioStreamPut(stream_, toResample_.data(), static_cast<int>(count * sizeof(float))) != 0) return false;
    toResample_.erase(toResample_.begin(), toResample_.begin() + static_cast<std::ptrdiff_t>(count));
    float got[4096];
    for (;;) {
      const int bytes = sdl_.AudioStreamGet(stream_, got, static_cast<int>(sizeof got));
      if (bytes < 0) return false;
      if (bytes == 0) return true;
      resampled_.insert(resampled_.end(), got, got + static_cast<std::size_t>(bytes) / sizeof(float));
    }
  }

  // Converts whole runs of what has been resampled, and at the end the rest.
  bool ToDevice(bool toTheEnd) {
    std::size_t done = 0;
    while (resampled_.size() - done >= kRunSamples || (toTheEnd && done < resampled_.size())) {
      const std::size_t count = std::min(kRunSamples, resampled_.size() - done);
      std::copy_n(resampled_.data() + done, count, run_->samples);
      done += count;
      toDevice_.buf = reinterpret_cast<Uint8*>(run_->samples);
      toDevice_.len = static_cast<int>(count * sizeof(float));
      if (sdl_.ConvertAudio(&toDevice_) != 0) return false;
      if (!Append({toDevice_.buf, static_cast<std::size_t>(toDevice_.len_cvt)})) return false;
    }
    resampled_.erase(resampled_.begin(), resampled_.begin() + static_cast<std::ptrdiff_t>(done));
    return true;
  }

  bool Append(std::span<const Uint8> bytes) {
    const std::size_t count = bytes.size() / sizeof(std::int16_t);
    // The check bounds the length from the file's own fields; this holds the decoder to it.
    if (out_.size() + count > kMostSamples) return false;
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data());
    out_.insert(out_.end(), samples, samples + count);
    return true;
  }

  const SdlLibrary& sdl_;
  bool ready_ = false;
  bool unchanged_ = false;  // already in the device's format
  SDL_AudioFormat format_ = 0;
  int channels_ = 0;
  int rate_ = 0;
  SDL_AudioCVT toFloat_{};
  SDL_AudioCVT toDevice_{};
  SDL_AudioStream* stream_ = nullptr;  // only when resampling
  std::int64_t padding_ = 0;
  std::int64_t piece_ = 0;
  std::int64_t nextPut_ = 0;
  std::vector<Uint8> work_;
  std::vector<float> toResample_;  // float at the source's rate, not yet given to the resampler
  std::vector<float> resampled_;   // float at the device's rate, not yet in 16 bits
  std::unique_ptr<Run> run_;
  std::vector<std::int16_t> out_;
};

// Source bytes decoded at a time: little beside the largest cue, much beside the work of one decoder call.
constexpr std::size_t kPieceBytes = 64 * 1024;

}  // namespace

std::optional<std::vector<std::int16_t>> DecodeCue(std::span<const unsigned char> fileBytes) {
  const auto cue = CheckCue(fileBytes);
  if (!cue) return std::nullopt;
  const SdlLibrary* sdl = OpenSdl();
  if (sdl == nullptr) return std::nullopt;

  // In pieces of whole blocks, which decode as they do inside the whole: frames of PCM, A-law and mu-law, and
  // ADPCM blocks, each of which starts afresh from a header of its own.
  const auto block = static_cast<std::size_t>(cue->blockAlign);
  const std::size_t pieceBytes = std::max(block, kPieceBytes / block * block);
  const std::int64_t expectedFrames = std::min<std::int64_t>(cue->frames * kDeviceRate / cue->rate + 1,
                                                             static_cast<std::int64_t>(kMostSamples / kDeviceChannels));
  CueConverter converter(*sdl, expectedFrames);
  std::size_t at = 0;
  do {
    const auto piece = cue->samples.subspan(at, std::min(pieceBytes, cue->samples.size() - at));
    at += piece.size();
    const DecodedPiece decoded(*sdl, cue->format, piece);
    if (!decoded.Decoded() || !converter.Add(decoded.SampleFormat(), decoded.Bytes())) return std::nullopt;
  } while (at < cue->samples.size());
  return converter.Finish();
}

std::optional<std::vector<unsigned char>> ReadCueFile(const std::string& path) {
  return ReadSmallRegularFile(path, kLargestCueFile);
}

SdlAudioOutput::SdlAudioOutput(std::chrono::milliseconds rest) : keeper_(std::make_shared<Keeper>(rest)) {}

SdlAudioOutput::~SdlAudioOutput() {
  if (!thread_.joinable()) return;
  Lock lock(keeper_->mutex);
  keeper_->quit = true;
  keeper_->soundToOpenWith.reset();
  keeper_->changed.notify_all();
  if (keeper_->state == State::Opening) {
    // Still waiting for a sound server that does not answer: the thread closes what it opens, if it ever does.
    lock.unlock();
    thread_.detach();
    return;
  }
  // The game ends as soon as the window closes, whatever the sound server does: the device is closed on the
  // keeper's thread, waited for only a moment, and a close still waiting then is left to the end of the process.
  const bool ended = keeper_->changed.wait_for(lock, kCloseWait, [&] { return keeper_->ended; });
  lock.unlock();
  if (ended) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

SdlAudioOutput::Device* SdlAudioOutput::OpenedDevice(Lock& lock, std::vector<std::int16_t>* sound) {
  Keeper& keeper = *keeper_;
  if (keeper.state == State::Open) {
    if (sound != nullptr) {
      const DeviceLock locked(keeper.device.id);
      keeper.device.Play(*sound);
    }
    return &keeper.device;
  }
  // A failed subsystem still ending would hold the cue back for nothing: it is silence.
  if (keeper.shuttingDownAfterFailure) return nullptr;
  // The attempt this call would wait for: the one under way, or the next one, asked for now.
  const bool underWay = keeper.state == State::Opening;
  const int attempt = keeper.attemptsStarted + (underWay ? 0 : 1);
  if (keeper.attemptWaitedFor >= attempt) return nullptr;
  keeper.attemptWaitedFor = attempt;
  if (sound != nullptr) keeper.soundToOpenWith = std::move(*sound);
  if (!underWay) keeper.openWanted = true;
  if (!thread_.joinable()) thread_ = std::thread(Keep, keeper_);
  keeper.changed.notify_all();
  keeper.changed.wait_for(lock, kCueStartLimit, [&] { return keeper.attemptsEnded >= attempt; });
  // Given up on, the sound does not start late, when the device opens after all.
  keeper.soundToOpenWith.reset();
  return keeper.state == State::Open ? &keeper.device : nullptr;
}

bool SdlAudioOutput::HasOutput() {
  Lock lock(keeper_->mutex);
  return OpenedDevice(lock, nullptr) != nullptr;
}

bool SdlAudioOutput::HoldsDevice() {
  std::lock_guard lock(keeper_->mutex);
  return keeper_->state != State::Closed;
}

std::optional<std::string> SdlAudioOutput::OpenFailure() {
  std::lock_guard lock(keeper_->mutex);
  return keeper_->failure;
}

std::optional<std::chrono::milliseconds> SdlAudioOutput::Start(const std::string& path) {
  // Decoding first keeps an earlier sound going for that moment; it is cut off whether or not this one plays.
  const auto bytes = ReadCueFile(path);
  auto samples = bytes ? DecodeCue(*bytes) : std::nullopt;
  Stop();
  if (!samples) return std::nullopt;
  const auto frames = static_cast<std::int64_t>(samples->size() / kDeviceChannels);
  Lock lock(keeper_->mutex);
  if (OpenedDevice(lock, &*samples) == nullptr) return std::nullopt;
  // Wakes the keeper from a wait for the end of the last rest, which this sound has put off.
  keeper_->changed.notify_all();
  // Rounded up, so that the length never promises less than the sound.
  return std::chrono::milliseconds((frames * 1000 + kDeviceRate - 1) / kDeviceRate);
}

PlaybackProgress SdlAudioOutput::Progress() {
  std::vector<std::int16_t> old;
  Lock lock(keeper_->mutex);
  if (keeper_->state != State::Open) return {};
  Device& device = keeper_->device;
  // Both locks are released before `old` goes, in the reverse order of their taking.
  const DeviceLock locked(device.id);
  const PlaybackProgress progress{device.framesPlayed, device.PlayedOut(), device.started};
  // A sound played out is not kept: a long one holds megabytes.
  if (progress.playedOut) {
    old.swap(device.samples);
    device.next = 0;
  }
  return progress;
}

void SdlAudioOutput::Stop() {
  std::vector<std::int16_t> old;
  Lock lock(keeper_->mutex);
  if (keeper_->state != State::Open) return;
  const DeviceLock locked(keeper_->device.id);
  keeper_->device.Halt(old);
}

}  // namespace tarvello
