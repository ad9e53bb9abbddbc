// Feeds arbitrary bytes to the cue check and decoder, as if they were one of the five WAV files beside the program.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/sdl/sdl_audio_output.h"
#include "sound/cue_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  const auto samples = tarvello::DecodeCue(bytes);
  if (!samples) return 0;
  // The check's length comes from the file's fields alone; the decoder must never produce more than it promised,
  // or a file could slip a long sound past the limit.
  const auto checked = tarvello::CheckCue(bytes);
  if (!checked) std::abort();
  const std::int64_t decoded = static_cast<std::int64_t>(samples->size() / tarvello::kDeviceChannels);
  const std::int64_t promised = checked->frames * tarvello::kDeviceRate / checked->rate + 64;
  if (decoded > promised) std::abort();
  return 0;
}
