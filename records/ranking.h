// The ten-place ranking of champions: where a new match score goes, and the
// entry it makes. Places are in order of match score, highest first; an equal
// score goes below the entries that already hold it; empty places come last.
#pragma once

#include <string>

#include "game/game.h"

namespace vozi {

inline constexpr int kRankingNameBytes = 18;

// The first place whose score is lower than the match score; 0 when there is
// none and the ranking stays as it is.
[[nodiscard]] int rankingPosition(const GameState& state, int matchScore);

// The champion's name as the ranking keeps it: one line of the file, found
// again at the next start, so "=" becomes the full-width "＝" (read aloud the
// same), control characters are dropped, a name of spaces only becomes
// "玩家", and the whole fits in 18 GBK bytes without half a character.
[[nodiscard]] std::string rankingNameOf(const std::string& name);

[[nodiscard]] RankingEntry rankingEntryFor(const GameState& state, int champion, int matchScore);

// Enters the champion into the ranking when the score earns a place: the
// entries below make room, the champion is told, and the player's own entry
// gets the music "congratulations".
void enterRanking(Game& game, int champion, int matchScore);

}  // namespace vozi
