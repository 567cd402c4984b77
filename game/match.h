// The steps of a new match and a new hand that need nothing but the table:
// the seats and their names, the deal, the exchange partner. The order in
// which they are taken is flow/match_flow.h's.
#pragma once

#include "game/game.h"

namespace vozi {

// Asks the player's name until one is given and names the computer seats; the
// totals of a new match start at 0.
void seatNewPlayers(Game& game);
// Shuffles, deals and sorts four hands and clears what the last hand left.
void dealHand(Game& game);
void enableTableControls(Game& game);
// Seat 2, 3 or 4: the partner of the hand's exchange.
[[nodiscard]] int exchangePartner(const GameState& state);

}  // namespace vozi
