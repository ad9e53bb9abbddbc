// SDL2 opened at the first cue rather than linked in, so that the window does not wait for it.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#include "platform/sdl/sdl_library.h"

#include <dlfcn.h>

#include <optional>

namespace tarvello {

namespace {

// The name the runtime package installs; the development link is not on a player's machine.
constexpr char kSdlLibraryName[] = "libSDL2-2.0.so.0";

void DropAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

// ALSA's library writes every step of a failed look for a device to standard error: eight lines each time SDL tries
// it on a machine without a sound card. Its messages go nowhere instead; what SDL makes of the failure is the game's
// to tell. The library is held open for good, so that SDL's unloading it never takes the handler away.
void QuietenAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
  using SetHandler = int (*)(Handler);
  const auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler == nullptr) return;
  setHandler(&DropAlsaMessage);
}

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<SdlLibrary> Open() {
  void* library = dlopen(kSdlLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  SdlLibrary sdl{};
  const bool found =
      Find(library, "SDL_SetHint", sdl.SetHint) && Find(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
      Find(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
      Find(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
      Find(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
      Find(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
      Find(library, "SDL_LockAudioDevice", sdl.LockAudioDevice) &&
      Find(library, "SDL_UnlockAudioDevice", sdl.UnlockAudioDevice) &&
      Find(library, "SDL_RWFromConstMem", sdl.RWFromConstMem) && Find(library, "SDL_LoadWAV_RW", sdl.LoadWAV_RW) &&
      Find(library, "SDL_FreeWAV", sdl.FreeWAV) && Find(library, "SDL_BuildAudioCVT", sdl.BuildAudioCVT) &&
      Find(library, "SDL_ConvertAudio", sdl.ConvertAudio) && Find(library, "SDL_NewAudioStream", sdl.NewAudioStream) &&
      Find(library, "SDL_AudioStreamPut", sdl.AudioStreamPut) &&
      Find(library, "SDL_AudioStreamGet", sdl.AudioStreamGet) &&
      Find(library, "SDL_FreeAudioStream", sdl.FreeAudioStream) && Find(library, "SDL_TLSCleanup", sdl.TLSCleanup) &&
      Find(library, "SDL_GetError", sdl.GetError);
  // An SDL older than the game needs is not used at all; it stays loaded, as a library that is in use would.
  if (!found) return std::nullopt;
  QuietenAlsa();
  sdl.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tarvello");
  // SDL would turn Ctrl+C and SIGTERM into quit events that nothing here reads, and the game could not be ended.
  sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return sdl;
}

}  // namespace

const SdlLibrary* OpenSdl() {
  static const std::optional<SdlLibrary> sdl = Open();
  return sdl ? &*sdl : nullptr;
}

}  // namespace tarvello
