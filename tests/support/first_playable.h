// The scripted player of the tests that play by the rules: the first card of
// the player's hand that the rules let him put down now.
#pragma once

#include "game/game_state.h"
#include "input/human_play.h"

namespace vozi::test {

// 1-based; 0 when no card may be played (never, while it is his turn).
inline int firstPlayablePosition(GameState& state) {
  const int cursor = state.cursor;
  int playable = 0;
  for (int position = 1; position <= state.human().cardCount() && playable == 0; ++position) {
    state.cursor = position;
    if (refusalText(state).empty()) playable = position;
  }
  state.cursor = cursor;
  return playable;
}

}  // namespace vozi::test
