// Feeds arbitrary bytes to the cue decoder, as if they were one of the five WAV files beside the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/sdl_audio_output.h"

namespace {

tarvello::SdlAudioOutput* Output() {
  // A silent driver gives a real mixer with no sound device.
  static tarvello::SdlAudioOutput* output = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* out = new tarvello::SdlAudioOutput();
    if (!out->HasOutput()) std::abort();
    return out;
  }();
  return output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto length = Output()->DecodedLength(std::span<const unsigned char>(data, size));
  if (length && length->count() < 0) std::abort();
  return 0;
}
