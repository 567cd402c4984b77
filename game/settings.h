// The player's choices that the game keeps from one run to the next. The
// music and the names switches are not among them: they start the same at
// every run.
#pragma once

#include <optional>

#include "game/language.h"

namespace vozi {

// Volume levels run from 0, silent, to this, the sounds as they were recorded.
inline constexpr int kLoudestVolume = 10;

struct Settings {
  // The player's turn, the trick and a refused card spoken at once instead of
  // shown in a box to close.
  bool quickPlay = false;
  int musicVolume = kLoudestVolume;
  int cueVolume = kLoudestVolume;
  // The language the player chose from the menu; none until he does, and the
  // desktop follows the system's.
  std::optional<Language> language;

  bool operator==(const Settings&) const = default;
};

}  // namespace vozi
