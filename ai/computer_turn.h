// A computer seat's choice of card: every card of its hand is scored with the
// turn's factor, and the best is played.
#pragma once

#include "game/game_state.h"
#include "game/random.h"

namespace vozi {

struct CardChoice {
  int position = 0;  // 1-based in the seat's hand
  bool drawnAtRandom = false;
};

// The whole decision of a turn: the turn factor drawn for it and the card.
struct ComputerPlay {
  int position = 0;  // 1-based in the seat's hand
  int turnFactor = 0;
  bool drawnAtRandom = false;
};

// The turn of seat 2, 3 or 4: draws the turn factor (8..12), which tempers
// the seat's caution this turn, and chooses the card with it.
[[nodiscard]] ComputerPlay chooseComputerPlay(GameState& state, Random& random, int seat);

// The choice of a turn: the best-scored card, or a card drawn at random when no
// card scores above 0. Marks the seat void in the led suit when it has none.
[[nodiscard]] CardChoice chooseComputerCard(GameState& state, Random& random, int seat,
                                            int turnFactor);

}  // namespace vozi
