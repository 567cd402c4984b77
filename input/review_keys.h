// Keys of the card list that tell the player about the table without leaving
// the hand: suit jumps, the trick, the last trick, the scores, the hand, the
// cards still out, the cursor's place, a hint and the list of keys. They
// never change the game; only the suit jumps and the hint move the cursor.
#pragma once

#include "game/game.h"

namespace vozi {

// Handles the key when it is one of the review keys; false for any other.
bool onReviewKey(Game& game, int keyCode);

// 1, 2, 3, 4: to the first card of 梅花, 方块, 黑桃 or 红心; again, to the next
// card of that suit, round to its first; "ban" when the hand has none.
void jumpToSuit(Game& game, int playSuit);
// H: the card the computer's strategy would play in the player's seat, or the
// three cards it would give, spoken, with the cursor on it (the first).
void giveHint(Game& game);
// F1: a box with every key of the card list and the menu's shortcuts.
void showKeysHelp(Game& game);

// The card the strategy would play: never drawn at random, so a hint costs
// the game no number of its chances; where the strategy would draw, the first
// card the rules allow. 1-based.
[[nodiscard]] int hintedPlay(const GameState& state);
// The three cards the strategy would give in the exchange, best first.
[[nodiscard]] std::vector<int> hintedExchange(const GameState& state);

}  // namespace vozi
