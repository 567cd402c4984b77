// What the review keys of the card list speak: the table told in one short
// sentence each, the most important fact first, without a box and without
// leaving the hand. Like the other table texts, their wording is fixed here.
#pragma once

#include <string>
#include <vector>

#include "game/game.h"

namespace vozi {

// A seat as the announcements name it: the player by his name; the computer
// seats by their names while 显示牌家姓名 is checked, else 下家, 对家, 上家.
[[nodiscard]] std::string seatCalled(const Game& game, int seat);

// T: the trick on the table, in the order of play, and whose turn it is.
[[nodiscard]] std::string trickReview(const Game& game);
// L: the last complete trick of this hand and who took it.
[[nodiscard]] std::string lastTrickReview(const Game& game);
// S: the hand number, this hand's points so far and the match totals.
[[nodiscard]] std::string scoresReview(const Game& game);
// C: the player's hand by suit, with counts.
[[nodiscard]] std::string handReview(const GameState& state);
// O: the cards neither in the player's hand nor played yet in this hand.
[[nodiscard]] std::string cardsOutReview(const GameState& state);
// P: where the cursor is, and the card under it.
[[nodiscard]] std::string cursorReview(const GameState& state);
// H: the card the game's own strategy would play, or the three it would give.
[[nodiscard]] std::string playHintText(const Card& card);
[[nodiscard]] std::string exchangeHintText(const std::vector<Card>& cards);

}  // namespace vozi
