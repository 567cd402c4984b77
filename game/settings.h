// The player's choices that the game keeps from one run to the next. The
// music and the names switches are not among them: they start the same at
// every run.
#pragma once

namespace vozi {

struct Settings {
  // The player's turn, the trick and a refused card spoken at once instead of
  // shown in a box to close.
  bool quickPlay = false;

  bool operator==(const Settings&) const = default;
};

}  // namespace vozi
