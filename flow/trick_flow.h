// The flow of a trick: who has the lead, whose turn it is, a card going from
// a hand into the trick, and what follows the fourth card. Which card a seat
// plays is chosen elsewhere (the player's keys in input/, the computer's
// scores in ai/); what happens next is decided only here and in
// match_flow.h.
#pragma once

#include <optional>

#include "game/game.h"

namespace vozi {

// Gives the lead to the holder of 梅花2 in a hand's first trick, else to the
// last trick's winner, and starts the trick.
void beginTrick(Game& game);

// The seat has the turn: a computer plays at once, and the player is told
// what lies in the trick and then sees his card list again.
void giveTurnTo(Game& game, int seat);

// Tells the player which cards already lie in the trick, in a box he closes
// or, in quick play, spoken.
void announceHumanTurn(Game& game);

// Plays the turn of seat 2, 3 or 4 and everything that follows it up to the
// player's next turn.
void playComputerTurn(Game& game, int seat);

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

// Puts the complete trick away, shows it, and starts the next trick or scores
// the hand.
void resolveTrick(Game& game);

}  // namespace vozi
