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

// SDL's audio subsystem must not be started on one thread while another shuts it down, so opening and closing take
// turns; only the threads that open and close the device wait for this, never the game's. Never destroyed: a close
// left waiting for a stopped server may hold it while the process ends.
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
  // A sound server fills its buffer as soon as the device opens, one buffer after another, and asks for more only
  // once it plays, in the buffers' own time: seconds later when its sink wakes from suspension or was just made.
  // The device has started when a buffer is asked for half a buffer's time or more after the first.
  std::optional<std::chrono::steady_clock::time_point> firstBuffer;
  bool started = false;

  static void Fill(void* self, Uint8* stream, int len) { static_cast<Device*>(self)->Fill(stream, len); }

  void Fill(Uint8* stream, int len) {
    if (!started) {
      constexpr std::chrono::microseconds kHalfABuffer{kDeviceBufferFrames * 500'000LL / kDeviceRate};
      const auto now = std::chrono::steady_clock::now();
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
    }
    std::fill(out + copied, out + wanted, std::int16_t{0});
  }

  bool PlayedOut() const { return stopped || silenceAfterEnd >= 2 * kDeviceBufferFrames; }
};

// The device as the opening thread leaves it; shared with the threads that open and close it, which may outlive the
// output.
struct SdlAudioOutput::Opening {
  enum class State { Opening, Open, Failed };
  std::mutex mutex;
  std::condition_variable changed;
  State state = State::Opening;
  bool abandoned = false;  // the output is gone: whoever finishes last closes the device
  bool closed = false;
  Device device;
};

namespace {

using Opening = SdlAudioOutput::Opening;

void Silence(const SdlLibrary& sdl, SdlAudioOutput::Device& device) {
  sdl.LockAudioDevice(device.id);
  device.stopped = true;
  sdl.UnlockAudioDevice(device.id);
}

// SDL's close waits for its audio thread, and that thread for the sound server: on a stopped or slow server this
// returns when the server answers, if ever.
void CloseOnThisThread(const std::shared_ptr<Opening>& opening) {
  const SdlLibrary* sdl = OpenSdl();
  {
    std::lock_guard turn(SdlAudioTurns());
    sdl->CloseAudioDevice(opening->device.id);
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
  }
  {
    std::lock_guard lock(opening->mutex);
    opening->closed = true;
  }
  opening->changed.notify_all();
  // SDL keeps its error text in storage of each thread, which only its own threads free when they end.
  sdl->TLSCleanup();
}

void OpenOnThisThread(const std::shared_ptr<Opening>& opening) {
  using State = Opening::State;
  SDL_AudioDeviceID id = 0;
  const SdlLibrary* sdl = OpenSdl();
  bool initialised = false;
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
      want.userdata = &opening->device;
      // No changes allowed: SDL converts to whatever the driver takes, so cues are decoded once, to this format.
      id = sdl->OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    }
    if (id != 0) {
      opening->device.id = id;
      // From now on the device streams silence, so a cue needs no new stream of the server and starts at once.
      sdl->PauseAudioDevice(id, 0);
    } else if (initialised) {
      // Shutting a failed audio subsystem down waits for driver threads (ALSA's device watcher takes up to a tenth
      // of a second): that wait is this thread's, not the game's.
      sdl->QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  bool abandoned;
  {
    std::lock_guard lock(opening->mutex);
    opening->state = id != 0 ? State::Open : State::Failed;
    abandoned = opening->abandoned;
  }
  opening->changed.notify_all();
  if (id != 0 && abandoned) {
    Silence(*sdl, opening->device);
    CloseOnThisThread(opening);
  } else if (sdl != nullptr) {
    sdl->TLSCleanup();
  }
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
  if (opening_->state != Opening::State::Open) return;
  Silence(*OpenSdl(), opening_->device);
  // The game ends as soon as the window closes, whatever the sound server does: the device is closed on a thread of
  // its own, waited for only a moment, and a close still waiting then is left to the end of the process.
  std::thread closer(CloseOnThisThread, opening_);
  std::unique_lock lock(opening_->mutex);
  const bool closed = opening_->changed.wait_for(lock, kCloseWait, [&] { return opening_->closed; });
  lock.unlock();
  if (closed) {
    closer.join();
  } else {
    closer.detach();
  }
}

SdlAudioOutput::Device* SdlAudioOutput::OpenDevice() {
  if (!opener_.joinable()) opener_ = std::thread(OpenOnThisThread, opening_);
  std::unique_lock lock(opening_->mutex);
  if (!waitedForOpening_) {
    waitedForOpening_ = true;
    opening_->changed.wait_for(lock, kCueStartLimit, [&] { return opening_->state != Opening::State::Opening; });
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
  std::vector<std::int16_t> old;
  const SdlLibrary* sdl = OpenSdl();
  sdl->LockAudioDevice(device.id);
  const PlaybackProgress progress{device.framesPlayed, device.PlayedOut(), device.started};
  // A sound played out is not kept: a long one holds megabytes.
  if (progress.playedOut) {
    old.swap(device.samples);
    device.next = 0;
  }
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
