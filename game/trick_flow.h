// The flow of a trick, shared by every seat: a card goes from a hand into the
// trick, then the turn goes on round the table until the fourth card, when the
// trick is resolved. Who chooses the card, and by which rules, is the caller's
// business (the player's keys, a computer's scores); what a play does to the
// table is the same for all and is written only here.
#pragma once

#include <optional>

#include "game/game.h"

namespace vozi {

// Puts the card at `position` (1-based) of the seat's hand into the trick
// under way: the first card sets the led suit, 黑桃Q and the hand's first heart
// sound their cue, and the card leaves the hand. A computer seat gives the
// turnFactor of its turn and whether its card was drawn at random; the
// observers hear them with the play.
void putCardInTrick(Game& game, int seat, int position, std::optional<int> turnFactor = {},
                    bool drawnAtRandom = false);

// After the seat's card: the fourth card has the trick resolved; otherwise the
// next seat round the table has the turn.
void passTurnOn(Game& game, int seat);

// The seat has the turn: a computer plays at once, and the player is told
// what lies in the trick and then sees his card list again.
void giveTurnTo(Game& game, int seat);

}  // namespace vozi
