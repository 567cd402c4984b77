// SDL2 and SDL2_mixer, loaded while the program runs rather than when it
// starts. Linked in, they and the forty-odd libraries they bring (the MIDI
// synthesiser, JACK, Wayland, ...) are loaded and relocated before main() on
// the thread that must show the window; loaded here, that happens on the
// sound's own thread, beside the window being built.
//
// The functions are those of SDL's headers, called through this table:
// `sdl.Mix_PlayMusic(music, -1)`.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace vozi {

// Every SDL function the sound uses.
#define VOZI_SDL_FUNCTIONS(X)  \
  X(SDL_SetHint)               \
  X(SDL_ResetHint)             \
  X(SDL_InitSubSystem)         \
  X(SDL_QuitSubSystem)         \
  X(SDL_GetCurrentAudioDriver) \
  X(SDL_OpenAudioDevice)       \
  X(SDL_CloseAudioDevice)      \
  X(SDL_PauseAudioDevice)      \
  X(SDL_MixAudioFormat)        \
  X(SDL_TLSCleanup)            \
  X(Mix_Init)                  \
  X(Mix_Quit)                  \
  X(Mix_OpenAudioDevice)       \
  X(Mix_QuerySpec)             \
  X(Mix_CloseAudio)            \
  X(Mix_SetPostMix)            \
  X(Mix_LoadWAV)               \
  X(Mix_FreeChunk)             \
  X(Mix_LoadMUS)               \
  X(Mix_FreeMusic)             \
  X(Mix_PlayMusic)             \
  X(Mix_HaltMusic)             \
  X(Mix_PlayingMusic)          \
  X(Mix_VolumeMusic)           \
  X(Mix_GetMusicPosition)      \
  X(Mix_MusicDuration)

struct SdlLibrary {
#define VOZI_SDL_POINTER(name) decltype(&::name) name = nullptr;
  VOZI_SDL_FUNCTIONS(VOZI_SDL_POINTER)
#undef VOZI_SDL_POINTER

  // Loads SDL2_mixer (and with it SDL2) once for the whole program; null when
  // it is not installed or lacks one of the functions: then there is no sound.
  // Safe to call from any thread; the first call does the work.
  [[nodiscard]] static const SdlLibrary* load();
};

}  // namespace vozi
