// Names for the three computer seats: a champion of the ranking may sit at the
// table again, otherwise a name is made up, English or Chinese, male or female.
#pragma once

#include <string>

#include "game/game.h"

namespace vozi {

void nameComputerSeats(Game& game);

// A name goes into the status text's lines and into the ranking file's lines:
// line breaks, tabs and other control characters (C0, DEL, C1 and the Unicode
// line and paragraph separators) would break both, so they are dropped, and
// so are bytes that are not UTF-8.
[[nodiscard]] std::string withoutControlCharacters(const std::string& text);
[[nodiscard]] std::string generateName(Game& game, bool english, bool male);

}  // namespace vozi
