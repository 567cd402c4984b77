// Who leads each trick.
#pragma once

#include "game/game_state.h"

namespace vozi {

// The holder of 梅花2 in a hand's first trick, else the last trick's winner.
[[nodiscard]] int trickLeaderOf(const GameState& state);

}  // namespace vozi
