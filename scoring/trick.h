// The end of a trick: who took it and where its cards go.
#pragma once

#include "game/game_state.h"

namespace vozi {

// The seat whose card of the led suit is highest; ties go to the lower seat.
[[nodiscard]] int trickWinnerOf(const GameState& state);
// Puts the complete trick on the table away: its winner becomes trickWinner
// and takes its point cards, every card joins its seat's playedCards, and the
// table is ready for the next trick's first card.
void collectTrick(GameState& state);

}  // namespace vozi
