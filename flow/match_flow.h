// The flow of a match: the program's start and stop as the game sees them,
// 开始牌局(&B), each hand from the deal to its score, and the champion at the
// end. With trick_flow.h this is the one place that decides what comes next:
// after the exchange, after a hand, at the match's end.
#pragma once

#include "game/game.h"

namespace vozi {

// The window's created handler: the no-match state, the master deck, the
// caption, the ranking, both settings checked and the music "begin".
void onWindowCreated(Game& game);
// The window's destroyed handler: a ranking with a first place is saved.
void onWindowDestroyed(Game& game);

// The 开始牌局(&B) command.
void startMatch(Game& game);
// Shuffles, deals and sorts, clears the hand's state and opens the hand with
// the exchange or with the first trick.
void startHand(Game& game);
// The exchange is over: the hand's first trick begins.
void beginPlay(Game& game);
// Scores the hand after its thirteenth trick, then deals the next hand or
// ends the match.
void scoreHand(Game& game);
// Names the champion, enters it into the ranking, saves the ranking and
// closes the match.
void endMatch(Game& game);

}  // namespace vozi
