// How the game tells the player of his turn, of a trick and of a card it
// refuses: in a box he closes, or, in quick play (操作 → 快速出牌), spoken at
// once while he goes on playing. In quick play the texts of one key press are
// joined, in order, into one notice: a screen reader cuts a notice short with
// the next, and the trick the computers finished after the player's card
// would be lost under his next turn.
#pragma once

#include <string>

#include "game/game.h"

namespace vozi {

[[nodiscard]] bool quickPlayOn(const Game& game);

// Shows the text in an OK box, or in quick play speaks it now, after what the
// key press has still to tell.
void tell(Game& game, const std::string& text);

// Shows the text in an OK box, or in quick play keeps it to be spoken with the
// next text told.
void tellWithNext(Game& game, const std::string& text);

}  // namespace vozi
