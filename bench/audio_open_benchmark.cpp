// How long the first cue waits for the sound device when there is no sound server or card at all, against SDL's
// dummy driver, measured in the same run. The shutdown that follows is left out: it is not the game's to wait for.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/sdl_audio_output.h"

namespace {

double g_dummySeconds = 0;

void OpenDevice(benchmark::State& state, bool dummy) {
  if (dummy) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
    // A server socket that is not there; this machine has no sound card either.
    setenv("PULSE_SERVER", "unix:/nonexistent/tarvello-bench", 1);
  }
  double total = 0;
  for (auto _ : state) {
    auto output = std::make_unique<tarvello::SdlAudioOutput>();
    const auto start = std::chrono::steady_clock::now();
    const bool has = output->HasOutput();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
  const double mean = total / static_cast<double>(state.iterations());
  if (dummy)
    g_dummySeconds = mean;
  else if (g_dummySeconds > 0) {
    state.counters["vs_dummy_ms"] = (mean - g_dummySeconds) * 1000;
    state.counters["ratio_to_dummy"] = mean / g_dummySeconds;
  }
}

// Dummy first: the other reports its difference to it.
BENCHMARK_CAPTURE(OpenDevice, DummyDriver, true)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenDevice, NoServerNoCard, false)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
