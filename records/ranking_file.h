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
#include "records/protected_file.h"
#include "records/ranking.h"

namespace vozi {

inline constexpr const char* kRankingFileName = "ranking.scfg";
inline constexpr const char* kRankingPassword = "qorvel";
inline constexpr const char* kRankingSection = "GAME";

[[nodiscard]] std::string rankingFilePath(const Platform& desktop);

[[nodiscard]] std::string rankingLine(const RankingEntry& entry);
// The entry a line stands for: texts without their leading spaces, numbers
// read from the start of their columns (0 when there is none).
[[nodiscard]] RankingEntry parseRankingLine(const std::string& line);

// The table a file holds: place n from key n, the keys above the last place
// having none; empty places are closed up, the order kept.
[[nodiscard]] RankingTable rankingIn(ProtectedFile& file);
// Makes the file's section hold exactly the table: a key per filled place.
void writeRanking(ProtectedFile& file, const RankingTable& ranking);

// Fills the ranking from its file. A file that is missing or does not open
// leaves the ranking empty, without a word.
void loadRanking(Game& game);

enum class RankingSave {
  Saved,        // the file holds this run's new entries
  NothingNew,   // this run entered nothing since its last save: nothing written
  FileNotRead,  // the file could not be read now: nothing written
  NotWritten,   // the lock or the write failed: the file is as it was
};
// Enters this run's unsaved entries, each once, into the file as it is now
// (another window may have saved since), writes that table back, and takes it
// as the ranking. A file that does not open is started afresh (the desktop
// keeps the old one aside). When nothing is written, the table and the
// unsaved entries stay as they are, for the next save to try again.
RankingSave saveRanking(Game& game);

}  // namespace vozi
