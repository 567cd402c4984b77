// The ranking's file, "ranking.scfg" in the program's folder: section "GAME"
// of a password-protected settings file, one key per place ("1" to "10"),
// whose value is the entry as one 90-byte line of fixed-width columns:
//
//   bytes  1-20 name          45-64 hands ("9局")
//         21-28 match score   65-72 points
//         29-38 spare text    73-80, 81-88 spare counts
//         39-44 game type     89-90 "真" for the player's own entry, else "假"
//
// Widths are GBK bytes; every column is right-aligned with ASCII spaces.
#pragma once

#include <string>

#include "game/game.h"

namespace vozi {

inline constexpr const char* kRankingFileName = "ranking.scfg";
inline constexpr const char* kRankingPassword = "qorvel";
inline constexpr const char* kRankingSection = "GAME";

[[nodiscard]] std::string rankingFilePath(const Platform& desktop);

[[nodiscard]] std::string rankingLine(const RankingEntry& entry);
// The entry a line stands for: texts without their leading spaces, numbers
// read from the start of their columns (0 when there is none).
[[nodiscard]] RankingEntry parseRankingLine(const std::string& line);

// Fills the ranking from its file, place n from key n; a key above the last
// place has no place and is not read. A file that is missing or does not open
// leaves the ranking empty, without a word.
void loadRanking(Game& game);
// Writes every filled place into the file at once. A table with no entry
// writes nothing; a file that did not open is started afresh (the desktop
// keeps the old one aside); a failed write leaves the table as it is, for the
// next save to try again.
void saveRanking(Game& game);

}  // namespace vozi
