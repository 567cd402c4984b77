// How the game tells the player of his turn, of a trick and of a card it
// refuses: in a box he closes, or, in quick play (操作 → 快速出牌), spoken at
// once while he goes on playing. In quick play the texts of one key press are
// joined, in order, into one notice: a screen reader cuts a notice short with
// the next, and the trick the computers finished after the player's card
// would be lost under his next turn.
#pragma once

#include <chrono>
#include <string>

#include "game/game.h"

namespace vozi {

// In quick play no box comes between two of the player's cards: a bounce or
// a double tap (a second press within 50 to 250 ms) would play the next card
// before the player heard the trick. The screen reader begins the notice of
// the trick and the turn 100 to 350 ms after the key that played, and a
// player reacts to its first words 200 ms later at the earliest, so no card
// he means to play comes within this time of the last one: a key that would
// play is held back for it. Moves never are.
inline constexpr std::chrono::milliseconds kQuickPlayGuardTime{400};

[[nodiscard]] bool quickPlayOn(const Game& game);

// Shows the text in an OK box, or in quick play speaks it now, after what the
// key press has still to tell.
void tell(Game& game, const std::string& text);

// Shows the text in an OK box, or in quick play keeps it to be spoken with the
// next text told.
void tellWithNext(Game& game, const std::string& text);

// Shows a box and returns true for OK. In quick play, what the key press has
// still to tell opens the box: a screen reader stops speaking when a box takes
// the window's place, and the hand's last trick would be cut off by the
// hand's result.
bool showBox(Game& game, const std::string& text, Buttons buttons);

}  // namespace vozi
