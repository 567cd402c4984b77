#include "app/audio/sdl_library.h"

#include <dlfcn.h>

#include <optional>

namespace vozi {
namespace {

// The run-time names of the Debian packages libsdl2-mixer-2.0-0 and
// libsdl2-2.0-0; SDL2_mixer brings SDL2 with it.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

std::optional<SdlLibrary> loadFunctions() {
  // Kept loaded until the program ends: SDL's threads run its code.
  void* mixer = ::dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
  if (mixer == nullptr) return std::nullopt;
  SdlLibrary library;
  bool complete = true;
  // A handle's look-up covers the libraries it brought: SDL2's functions too.
#define VOZI_SDL_LOOK_UP(name)                                               \
  library.name = reinterpret_cast<decltype(&::name)>(::dlsym(mixer, #name)); \
  complete = complete && library.name != nullptr;
  VOZI_SDL_FUNCTIONS(VOZI_SDL_LOOK_UP)
#undef VOZI_SDL_LOOK_UP
  if (!complete) return std::nullopt;
  return library;
}

}  // namespace

const SdlLibrary* SdlLibrary::load() {
  static const std::optional<SdlLibrary> library = loadFunctions();
  return library ? &*library : nullptr;
}

}  // namespace vozi
