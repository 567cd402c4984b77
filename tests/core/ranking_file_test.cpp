// The ranking's file: one 90-byte line per place, written all at once.
#include "records/ranking_file.h"

#include <gtest/gtest.h>

#include "flow/match_flow.h"
#include "game/gbk_text.h"
#include "game/lifecycle.h"
#include "records/ranking.h"
#include "tools/headless/headless_platform.h"

namespace vozi {
namespace {

// A human champion used as the reference entry across these tests; its 6-byte name leaves 14 bytes
// of padding in the 20-byte name column.
RankingEntry championEntry() {
  RankingEntry entry;
  entry.name = "王小明";  // 6 bytes
  entry.isHuman = true;
  entry.matchScore = 2296;
  entry.handsText = "9局";
  entry.totalPoints = 44;
  entry.gameTypeName = "简单型";
  return entry;
}

// Builds the padding of the expected lines; every count passed here is a non-negative column gap,
// as the cast to size_t needs.
std::string spaces(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// Columns are right-aligned in fixed widths: name 20, match score 8, game type 16, hands 20, total
// points 8, two zero columns of 8 each, then a 2-byte flag where 真 marks a human.
TEST(RankingLine, IsNinetyBytesOfRightAlignedColumns) {
  RankingEntry entry = championEntry();
  entry.name = "王明";  // 4 bytes
  const std::string line = rankingLine(entry);
  EXPECT_EQ(line, spaces(16) + "王明" + spaces(4) + "2296" + spaces(10) + "简单型" + spaces(17) +
                      "9局" + spaces(6) + "44" + spaces(7) + "0" + spaces(7) + "0" + "真");
  // Summing the widths: 20 + 8 + 16 + 20 + 8 + 8 + 8 + 2 = 90, with 王明 taking 4 bytes, 简单型 6 and
  // 9局 3.
  EXPECT_EQ(gbk::width(line), 90);
}

TEST(RankingLine, ReadsBackTheEntryItWasMadeFrom) {
  RankingEntry computer = championEntry();
  computer.isHuman = false;
  // An inner space in the name, unlike a leading one, survives the round trip.
  computer.name = "Tom Smith";
  computer.matchScore = -120;  // all four totals past 100
  // A human and a computer entry must both come back equal to what was written; the name labels a
  // failure.
  for (const RankingEntry& entry : {championEntry(), computer}) {
    EXPECT_EQ(parseRankingLine(rankingLine(entry)), entry) << entry.name;
  }
}

TEST(RankingLine, ParsesByByteRanges) {
  struct Case {
    const char* what;
    std::string line;
    RankingEntry expected;
  };
  // Right alignment leaves no way to tell a leading space of the name from padding, so " 小明" reads
  // back as 小明.
  RankingEntry leadingSpaceLost = championEntry();
  leadingSpaceLost.name = "小明";
  RankingEntry notHuman = championEntry();
  notHuman.isHuman = false;
  // The short line is 14 spaces plus the 6-byte 王小明, exactly the name column, then two stray
  // bytes; every later field keeps its default.
  RankingEntry nameOnly;
  nameOnly.name = "王小明";
  // 19 spaces plus x fill the name column, and 3 spaces plus 12.75 fill the 8-byte score column;
  // only the integer part 12 is kept.
  RankingEntry fraction;
  fraction.name = "x";
  fraction.matchScore = 12;
  const Case cases[] = {
      {"a leading space of the name is lost", rankingLine([] {
         RankingEntry e = championEntry();
         e.name = " 小明";
         return e;
       }()),
       leadingSpaceLost},
      {"假 is false", rankingLine(notHuman), notHuman},
      {"a line cut short keeps what is there", spaces(14) + "王小明" + "  ", nameOnly},
      {"a fraction is cut off", spaces(19) + "x" + spaces(3) + "12.75", fraction},
  };
  for (const Case& c : cases) EXPECT_EQ(parseRankingLine(c.line), c.expected) << c.what;
}

RankingEntry entryScoring(int matchScore, const std::string& name) {
  RankingEntry entry = championEntry();
  entry.name = name;
  entry.matchScore = matchScore;
  return entry;
}

// The champion of a match this run played, as the end of a match enters it.
void enterResult(Game& game, const RankingEntry& entry) {
  // Only an entry that placeInRanking accepts is queued as unsaved; the tests expect saveRanking
  // to write only when something was queued since the last save.
  if (placeInRanking(game.state.ranking, entry)) game.state.unsavedRankingEntries.push_back(entry);
}

// Empty places are skipped, so tables are compared by their scores in place order whatever their
// gaps.
std::vector<int> scoresOf(const RankingTable& ranking) {
  std::vector<int> scores;
  for (const RankingEntry& entry : ranking) {
    if (!entry.isEmpty()) scores.push_back(entry.matchScore);
  }
  return scores;
}

// Each test gets a headless desktop whose files live in memory, and a game put in its idle state.
class RankingFileTest : public ::testing::Test {
 protected:
  RankingFileTest() { setIdleState(game); }

  std::string path() const { return rankingFilePath(desktop); }
  // Gives write access to the stored text of the ranking file, so a test can plant a file before
  // loading.
  std::string& fileText() { return desktop.files[path()]; }
  // Counts the sealed writes the desktop has logged, one for each write of the ranking file.
  std::size_t writes() const { return desktop.callsOf(CallKind::WriteSealed).size(); }

  // What an earlier run left in the file.
  void fileHolds(std::initializer_list<int> scores) {
    // Place k gets the k-th score, named P plus that score; nothing is sorted, so scores are given
    // best first. The text of a ProtectedFile built with an empty path becomes the stored file.
    ProtectedFile file("");
    RankingTable ranking{};
    int place = 0;
    for (int score : scores) {
      ranking.at(static_cast<std::size_t>(place)) =
          entryScoring(score, "P" + std::to_string(score));
      ++place;
    }
    writeRanking(file, ranking);
    fileText() = file.plainText();
  }

  // The ranking as a new run of the program loads it.
  GameState loadedAgain() {
    // A fresh Game on the same desktop reads the stored file as a new run would, leaving the
    // fixture's game untouched.
    Game next(desktop);
    loadRanking(next);
    return next.state;
  }

  HeadlessPlatform desktop;
  Game game{desktop};
};

// With nothing entered, no file is created, and loading without a file leaves the default table.
TEST_F(RankingFileTest, NoEntryNoFile) {
  EXPECT_EQ(saveRanking(game), RankingSave::NothingNew);
  EXPECT_TRUE(desktop.files.empty());
  loadRanking(game);
  EXPECT_EQ(game.state.ranking, GameState{}.ranking);
}

// Both entries place (2296, then 100 below it); the single write holds them as keys 1 and 2 under
// a [GAME] section, each line ending in CR LF.
TEST_F(RankingFileTest, SavesEveryPlaceInOneWriteAndLoadsThemBack) {
  enterResult(game, championEntry());
  enterResult(game, entryScoring(100, "王小明"));
  EXPECT_EQ(saveRanking(game), RankingSave::Saved);
  EXPECT_EQ(writes(), 1u);
  EXPECT_EQ(fileText(), "[GAME]\r\n1=" + rankingLine(game.state.rankingSlot(1)) +
                            "\r\n2=" + rankingLine(game.state.rankingSlot(2)) + "\r\n");
  EXPECT_EQ(loadedAgain().ranking, game.state.ranking);

  // Nothing new since: no write, at a match's end or at the exit.
  EXPECT_EQ(saveRanking(game), RankingSave::NothingNew);
  EXPECT_EQ(writes(), 1u);
}

TEST_F(RankingFileTest, KeysWithoutAPlaceAreIgnored) {
  // The same entry is stored under keys 11 and 3; only one copy comes back, and it sits at place 1
  // with no gap before it.
  fileText() = "[GAME]\r\n11=" + rankingLine(championEntry()) +
               "\r\n3=" + rankingLine(championEntry()) + "\r\n";
  const GameState loaded = loadedAgain();
  EXPECT_EQ(loaded.rankingSlot(1), championEntry());
  EXPECT_TRUE(loaded.rankingSlot(2).isEmpty());
}

// A name of spaces, written by an older version, loaded as an empty place in
// the middle of the table: the view then spoke of no ranking at all, and the
// next save wrote the entry below it twice.
TEST_F(RankingFileTest, EmptyPlacesAreClosedUpAndNoEntryIsWrittenTwice) {
  RankingEntry spaces = entryScoring(4000, "");
  // The first line keeps the 4000 entry's other columns but blanks its 20-byte name column; that
  // place loads as empty and is dropped, leaving 3000 and 2000 at places 1 and 2.
  fileText() = "[GAME]\r\n1=" + std::string(20, ' ') + rankingLine(spaces).substr(20) +
               "\r\n2=" + rankingLine(entryScoring(3000, "B")) +
               "\r\n3=" + rankingLine(entryScoring(2000, "C")) + "\r\n";
  loadRanking(game);
  EXPECT_EQ(scoresOf(game.state.ranking), (std::vector<int>{3000, 2000}));

  // 2500 ranks between the two, and the save writes three lines, each entry once.
  enterResult(game, entryScoring(2500, "D"));
  ASSERT_EQ(saveRanking(game), RankingSave::Saved);
  EXPECT_EQ(fileText(), "[GAME]\r\n1=" + rankingLine(entryScoring(3000, "B")) +
                            "\r\n2=" + rankingLine(entryScoring(2500, "D")) +
                            "\r\n3=" + rankingLine(entryScoring(2000, "C")) + "\r\n");
  EXPECT_EQ(loadedAgain().ranking, game.state.ranking);
}

TEST_F(RankingFileTest, ADamagedFileLoadsEmptyAndIsKeptAsideAtTheNextSave) {
  // A file the desktop reports as damaged loads as an empty table; the next save sets that file
  // aside by its path and writes a new one holding the new entry.
  fileText() = "garbled";
  desktop.damagedFiles.insert(path());
  loadRanking(game);
  EXPECT_TRUE(game.state.rankingSlot(1).isEmpty());

  enterResult(game, championEntry());
  EXPECT_EQ(saveRanking(game), RankingSave::Saved);
  EXPECT_EQ(desktop.setAside, std::vector<std::string>{path()});
  EXPECT_EQ(loadedAgain().rankingSlot(1), championEntry());
}

// One failed read at start once made the game take the ranking for empty and
// write its own table over the best places.
TEST_F(RankingFileTest, AReadErrorAtStartNeverCostsTheBestPlaces) {
  // The file holds six places, but the read at start fails, so the game starts with an empty
  // table.
  fileHolds({4500, 4356, 4224, 4180, 2688, 1720});
  desktop.filesNotRead.insert(path());
  loadRanking(game);
  EXPECT_TRUE(game.state.rankingSlot(1).isEmpty());

  desktop.filesNotRead.clear();
  // The save reads the file again before writing: the six stored scores stay, 4365 takes its place
  // among them, and the game's own table becomes what was written.
  enterResult(game, entryScoring(4365, "new"));
  ASSERT_EQ(saveRanking(game), RankingSave::Saved);
  const std::vector<int> expected{4500, 4365, 4356, 4224, 4180, 2688, 1720};
  EXPECT_EQ(scoresOf(loadedAgain().ranking), expected);
  EXPECT_EQ(scoresOf(game.state.ranking), expected) << "the game shows what the file holds";
}

TEST_F(RankingFileTest, AFileThatCannotBeReadAtSaveTimeIsNotWrittenAndTriedAgain) {
  // When the file cannot be read at save time, nothing is written or set aside, and the entry
  // stays in memory and queued; the next readable save writes it, a third finds nothing new, and
  // 3000 is stored once.
  fileHolds({4500});
  loadRanking(game);
  enterResult(game, entryScoring(3000, "new"));
  desktop.filesNotRead.insert(path());
  EXPECT_EQ(saveRanking(game), RankingSave::FileNotRead);
  EXPECT_EQ(writes(), 0u);
  EXPECT_TRUE(desktop.setAside.empty());
  EXPECT_EQ(scoresOf(game.state.ranking), (std::vector<int>{4500, 3000})) << "kept in memory";

  desktop.filesNotRead.clear();
  EXPECT_EQ(saveRanking(game), RankingSave::Saved);
  EXPECT_EQ(saveRanking(game), RankingSave::NothingNew);
  EXPECT_EQ(scoresOf(loadedAgain().ranking), (std::vector<int>{4500, 3000})) << "entered once";
}

TEST_F(RankingFileTest, AFailedSaveKeepsTheTableAndTheNextSaveWritesIt) {
  // A failed sealed write reports NotWritten and leaves no file but keeps the entry in the table
  // and queued; once writes succeed, the next save stores exactly the one 2296 entry.
  enterResult(game, championEntry());
  desktop.failSealedWrites = true;
  EXPECT_EQ(saveRanking(game), RankingSave::NotWritten);
  EXPECT_TRUE(desktop.files.empty());
  EXPECT_EQ(game.state.rankingSlot(1), championEntry());

  desktop.failSealedWrites = false;
  EXPECT_EQ(saveRanking(game), RankingSave::Saved);
  EXPECT_EQ(loadedAgain().rankingSlot(1), championEntry());
  EXPECT_EQ(scoresOf(loadedAgain().ranking), (std::vector<int>{2296}));
}

// Two windows on one file, their matches ending in turn: each save builds on
// what the other saved, and a window closed without a new result writes
// nothing, so its stale table never comes back.
TEST_F(RankingFileTest, TwoWindowsKeepEachOthersResults) {
  // Trace: the file starts at 3000, 1000; the first save makes it 3000, 2500, 1000; the second
  // window's save merges that into 3000, 2500, 2000, 1000; the third save puts 4000 on top.
  // Closing both windows finds nothing queued, so the write count holds and all five remain.
  fileHolds({3000, 1000});
  Game other(desktop);
  loadRanking(game);
  loadRanking(other);

  enterResult(game, entryScoring(2500, "first window"));
  ASSERT_EQ(saveRanking(game), RankingSave::Saved);
  enterResult(other, entryScoring(2000, "second window"));
  ASSERT_EQ(saveRanking(other), RankingSave::Saved);
  EXPECT_EQ(scoresOf(other.state.ranking), (std::vector<int>{3000, 2500, 2000, 1000}));
  enterResult(game, entryScoring(4000, "first again"));
  ASSERT_EQ(saveRanking(game), RankingSave::Saved);

  const std::size_t before = writes();
  onWindowDestroyed(other);
  onWindowDestroyed(game);
  EXPECT_EQ(writes(), before);
  EXPECT_EQ(scoresOf(loadedAgain().ranking), (std::vector<int>{4000, 3000, 2500, 2000, 1000}));
}

}  // namespace
}  // namespace vozi
