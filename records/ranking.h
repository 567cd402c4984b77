// The ten-place ranking of champions: where a new match score goes, and the
// entry it makes. Places are in order of match score, highest first; an equal
// score goes below the entries that already hold it; empty places come last.
#pragma once

#include <array>
#include <string>

#include "game/game.h"

namespace vozi {

inline constexpr int kRankingNameBytes = 18;

using RankingTable = std::array<RankingEntry, kRankingSize>;

// The first place whose score is lower than the match score; 0 when there is
// none and the ranking stays as it is.
[[nodiscard]] int rankingPosition(const RankingTable& ranking, int matchScore);
[[nodiscard]] int rankingPosition(const GameState& state, int matchScore);
// Puts the entry at its position, the entries below making room and the last
// one dropping out; false, and the table unchanged, when it earns no place.
bool placeInRanking(RankingTable& ranking, const RankingEntry& entry);

// The champion's name as the ranking keeps it: one line of the file, found
// again at the next start, so "=" becomes the full-width "＝" (read aloud the
// same), control characters and the spaces around it are dropped, the whole
// fits in 18 GBK bytes without half a character, and a name that leaves
// nothing becomes "玩家".
[[nodiscard]] std::string rankingNameOf(const std::string& name);

[[nodiscard]] RankingEntry rankingEntryFor(const GameState& state, int champion, int matchScore);

// Enters the champion into the ranking when the score earns a place: the
// entries below make room and the champion is told. The entry waits among the
// unsaved ones for the next save. True when the champion got a place.
bool enterRanking(Game& game, int champion, int matchScore);

}  // namespace vozi
