// How soon a cue is heard: from the call that starts it to its first sample on the sound server's sink, when the
// device has rested closed against when it is still open; and how long the first cue waits for a device where
// there is no sound server or card at all, against SDL's dummy driver. Each against its reference in the same run.
//
// Run it against a private PulseAudio with a null sink named "ear":
//   tests/sound/with_private_pulseaudio.sh build/bench/audio_open_benchmark
// The sink's monitor is recorded with parec at 5 ms of latency, and a cue is heard at its first loud sample there.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_audio_output.h"
#include "wav_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRecordRate = 44100;
// Louder than anything the null sink's silence holds, far quieter than the cue.
constexpr int kHeard = 2000;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A cue at a quarter of full scale from its very first sample: a 441 Hz square wave, 16-bit mono at 44.1 kHz.
std::string WriteCue(const fs::path& folder, std::chrono::milliseconds length) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(kRecordRate * length.count() / 1000));
  for (std::size_t f = 0; f < samples.size(); ++f) samples[f] = static_cast<std::int16_t>((f / 50) % 2 ? -8192 : 8192);
  const fs::path path = folder / "cue.wav";
  tarvello::tests::WriteFile(path.string(), tarvello::tests::MakePcm16Wav(samples, 1, kRecordRate));
  return path.string();
}

// The sink's monitor as parec records it, read as it comes, in pieces of about 5 ms.
class Ear {
 public:
  Ear() {
    pipe_ = popen(
        "exec parec -d ear.monitor --latency-msec=5 --rate=44100 --channels=1 --format=s16le --raw 2>/dev/null", "r");
    if (pipe_ != nullptr) reader_ = std::thread([this] { Listen(); });
  }
  ~Ear() {
    stop_ = true;
    // The reader looks at stop_ at least every 50 ms, whether parec writes or not; closed, the pipe ends parec.
    if (reader_.joinable()) reader_.join();
    if (pipe_ != nullptr) pclose(pipe_);
  }
  Ear(const Ear&) = delete;
  Ear& operator=(const Ear&) = delete;

  // Waits until the recorder delivers, and has delivered silence for `quiet`.
  bool WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      {
        std::lock_guard lock(mutex_);
        if (lastRead_ && lastLoud_ < *lastRead_ - quiet && *lastRead_ - firstRead_ >= quiet) return true;
      }
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  // From now on, the first loud sample counts.
  void Arm() {
    std::lock_guard lock(mutex_);
    heard_.reset();
    armed_ = true;
  }

  std::optional<Clock::time_point> WaitForSound(std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      {
        std::lock_guard lock(mutex_);
        if (heard_) return heard_;
      }
      std::this_thread::sleep_for(1ms);
    }
    return std::nullopt;
  }

 private:
  void Listen() {
    std::int16_t buffer[4096];
    const int fd = fileno(pipe_);
    while (!stop_) {
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, 50) == 0) continue;
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got <= 0) return;
      const auto now = Clock::now();
      const std::size_t count = static_cast<std::size_t>(got) / sizeof(std::int16_t);
      std::lock_guard lock(mutex_);
      if (!lastRead_) firstRead_ = now;
      lastRead_ = now;
      // Heard when the piece holding it arrives: no earlier than the sink mixed it, and later by at most a piece.
      if (std::any_of(buffer, buffer + count, [](std::int16_t x) { return std::abs(x) >= kHeard; })) {
        lastLoud_ = now;
        if (armed_ && !heard_) heard_ = now;
      }
    }
  }

  FILE* pipe_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::optional<Clock::time_point> lastRead_;
  Clock::time_point firstRead_;
  Clock::time_point lastLoud_;
  bool armed_ = false;
  std::optional<Clock::time_point> heard_;
};

// Long enough for a cue and the quiet after it, so that the second press of a round finds the device open.
constexpr std::chrono::milliseconds kBenchRest{600};

std::optional<fs::path> g_folder;
std::string g_cue;

bool Prepare(benchmark::State& state) {
  if (std::getenv("PULSE_SERVER") == nullptr) {
    state.SkipWithError("no PULSE_SERVER: run through tests/sound/with_private_pulseaudio.sh");
    return false;
  }
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  if (!g_folder) {
    std::string folder = (fs::temp_directory_path() / "tarvello-audio-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
      state.SkipWithError("cannot make a temporary folder");
      return false;
    }
    g_folder = folder;
    g_cue = WriteCue(*g_folder, 150ms);
  }
  return true;
}

// One key press: the cue started, and how long until it is heard; then waits for it to play out and fall quiet.
std::optional<double> PressKey(tarvello::SdlAudioOutput& output, Ear& ear) {
  ear.Arm();
  const auto pressed = Clock::now();
  if (!output.Start(g_cue)) return std::nullopt;
  const auto heard = ear.WaitForSound(5s);
  if (!heard) return std::nullopt;
  const auto deadline = Clock::now() + 5s;
  while (!output.Progress().playedOut && Clock::now() < deadline) std::this_thread::sleep_for(2ms);
  if (!ear.WaitForQuiet(100ms, 5s)) return std::nullopt;
  return Milliseconds(*heard - pressed);
}

// Key to first sound, interleaved: a press after the device has rested closed, then one while it is still open
// after a cue (the reference: no stream to open). The rest is short here; what it costs afterwards is the same.
void KeyToFirstSound(benchmark::State& state) {
  if (!Prepare(state)) return;
  Ear ear;
  if (!ear.WaitForQuiet(200ms, 10s)) {
    state.SkipWithError("parec recorded nothing from ear.monitor");
    return;
  }
  tarvello::SdlAudioOutput output(kBenchRest);
  std::vector<double> afterRest, whileOpen;
  for (auto _ : state) {
    const auto closeDeadline = Clock::now() + 10s;
    while (output.HoldsDevice() && Clock::now() < closeDeadline) std::this_thread::sleep_for(5ms);
    if (output.HoldsDevice()) {
      state.SkipWithError("the device did not close after its rest");
      return;
    }
    const auto rested = PressKey(output, ear);
    const bool stillOpen = output.HoldsDevice();
    const auto open = rested && stillOpen ? PressKey(output, ear) : std::nullopt;
    if (!rested || !stillOpen || !open) {
      state.SkipWithError(stillOpen ? "a cue was not heard" : "the device closed before its rest was over");
      return;
    }
    afterRest.push_back(*rested);
    whileOpen.push_back(*open);
    state.SetIterationTime(*rested / 1000);
  }
  state.counters["after_rest_median_ms"] = Median(afterRest);
  state.counters["while_open_median_ms"] = Median(whileOpen);
  state.counters["ratio_to_open"] = Median(afterRest) / Median(whileOpen);
}

double g_dummySeconds = 0;

// The first cue's wait for a device that is not there: no server at its socket and, with ALSA given an empty
// configuration, no card on any machine. The failed driver's shutdown that follows is the opening thread's.
void OpenDevice(benchmark::State& state, bool dummy) {
  const std::string server = std::getenv("PULSE_SERVER") != nullptr ? std::getenv("PULSE_SERVER") : "";
  if (dummy) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
    setenv("PULSE_SERVER", "unix:/nonexistent/tarvello-bench", 1);
    setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
  }
  double total = 0;
  for (auto _ : state) {
    auto output = std::make_unique<tarvello::SdlAudioOutput>();
    const auto start = Clock::now();
    const bool has = output->HasOutput();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    if (has == !dummy) {
      state.SkipWithError(dummy ? "the dummy driver did not open" : "a sound device opened after all");
      break;
    }
    state.PauseTiming();
    output.reset();
    state.ResumeTiming();
  }
  unsetenv("ALSA_CONFIG_PATH");
  if (!server.empty()) setenv("PULSE_SERVER", server.c_str(), 1);
  const double mean = total / static_cast<double>(state.iterations());
  if (dummy) {
    g_dummySeconds = mean;
  } else if (g_dummySeconds > 0) {
    state.counters["vs_dummy_ms"] = (mean - g_dummySeconds) * 1000;
    state.counters["ratio_to_dummy"] = mean / g_dummySeconds;
  }
}

BENCHMARK(KeyToFirstSound)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);
// Dummy first: the other reports its difference to it.
BENCHMARK_CAPTURE(OpenDevice, DummyDriver, true)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenDevice, NoServerNoCard, false)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_folder) fs::remove_all(*g_folder);
  return 0;
}
