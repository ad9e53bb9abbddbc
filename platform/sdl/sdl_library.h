// SDL2 opened at the first cue rather than linked in, so that the window does not wait for it.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <SDL.h>

namespace tarvello {

// The few SDL calls the cues make. Linked in, SDL2 and the sound server's client libraries it pulls in (libpulse,
// libsndfile and its codecs, ALSA) are loaded and relocated before the window can show, cue files or not.
struct SdlLibrary {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_LockAudioDevice) LockAudioDevice;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
  decltype(&SDL_RWFromConstMem) RWFromConstMem;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
  decltype(&SDL_FreeWAV) FreeWAV;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
  decltype(&SDL_ConvertAudio) ConvertAudio;
  decltype(&SDL_NewAudioStream) NewAudioStream;
  decltype(&SDL_AudioStreamPut) AudioStreamPut;
  decltype(&SDL_AudioStreamGet) AudioStreamGet;
  decltype(&SDL_FreeAudioStream) FreeAudioStream;
  decltype(&SDL_TLSCleanup) TLSCleanup;
  decltype(&SDL_GetError) GetError;
};

// Opens SDL2 the first time, with the game's hints set; nullptr when it cannot be opened (then every cue is silence).
const SdlLibrary* OpenSdl();

}  // namespace tarvello
