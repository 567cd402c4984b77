// The two reports the player reads line by line in the text box: the ranking
// and the score table of the match under way. Columns are right-aligned in
// GBK bytes, so that they line up for a reader who moves through them.
#pragma once

#include <string>

#include "game/game.h"

namespace vozi {

[[nodiscard]] std::string rankingViewText(const GameState& state);
[[nodiscard]] std::string scoreTableText(const GameState& state);

// Each writes its text into the text box and gives it the keyboard focus.
void showRanking(Game& game);
void showScoreTable(Game& game);

}  // namespace vozi
