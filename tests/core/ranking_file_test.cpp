// The ranking's file: one 90-byte line per place, written all at once.
#include "records/ranking_file.h"

#include <gtest/gtest.h>

#include "flow/match_flow.h"
#include "game/gbk_text.h"
#include "game/lifecycle.h"
#include "tools/headless/headless_platform.h"

namespace vozi {
namespace {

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

std::string spaces(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(RankingLine, IsNinetyBytesOfRightAlignedColumns) {
  RankingEntry entry = championEntry();
  entry.name = "王明";  // 4 bytes
  const std::string line = rankingLine(entry);
  EXPECT_EQ(line, spaces(16) + "王明" + spaces(4) + "2296" + spaces(10) + "简单型" + spaces(17) +
                      "9局" + spaces(6) + "44" + spaces(7) + "0" + spaces(7) + "0" + "真");
  EXPECT_EQ(gbk::width(line), 90);
}

TEST(RankingLine, ReadsBackTheEntryItWasMadeFrom) {
  RankingEntry computer = championEntry();
  computer.isHuman = false;
  computer.name = "Tom Smith";
  computer.matchScore = -120;  // all four totals past 100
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
  RankingEntry leadingSpaceLost = championEntry();
  leadingSpaceLost.name = "小明";
  RankingEntry notHuman = championEntry();
  notHuman.isHuman = false;
  RankingEntry nameOnly;
  nameOnly.name = "王小明";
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

class RankingFileTest : public ::testing::Test {
 protected:
  RankingFileTest() { setIdleState(game); }

  std::string& fileText() { return desktop.files[rankingFilePath(desktop)]; }
  std::size_t writes() const { return desktop.callsOf(CallKind::WriteSealed).size(); }

  // The ranking as a new run of the program loads it.
  GameState loadedAgain() {
    Game next(desktop);
    loadRanking(next);
    return next.state;
  }

  HeadlessPlatform desktop;
  Game game{desktop};
};

TEST_F(RankingFileTest, NoEntryNoFile) {
  saveRanking(game);
  EXPECT_TRUE(desktop.files.empty());
  loadRanking(game);
  EXPECT_EQ(game.state.ranking, GameState{}.ranking);
}

TEST_F(RankingFileTest, SavesEveryPlaceInOneWriteAndLoadsThemBack) {
  game.state.rankingSlot(1) = championEntry();
  game.state.rankingSlot(2) = championEntry();
  game.state.rankingSlot(2).matchScore = 100;
  saveRanking(game);
  EXPECT_EQ(writes(), 1u);
  EXPECT_EQ(fileText(), "[GAME]\r\n1=" + rankingLine(game.state.rankingSlot(1)) +
                            "\r\n2=" + rankingLine(game.state.rankingSlot(2)) + "\r\n");
  EXPECT_EQ(loadedAgain().ranking, game.state.ranking);

  const std::string once = fileText();
  saveRanking(game);
  EXPECT_EQ(fileText(), once) << "saving again changes nothing";
}

TEST_F(RankingFileTest, KeysWithoutAPlaceAreIgnored) {
  fileText() = "[GAME]\r\n11=" + rankingLine(championEntry()) +
               "\r\n3=" + rankingLine(championEntry()) + "\r\n";
  const GameState loaded = loadedAgain();
  EXPECT_TRUE(loaded.rankingSlot(1).isEmpty());
  EXPECT_EQ(loaded.rankingSlot(3), championEntry());
}

TEST_F(RankingFileTest, AFileThatDoesNotOpenLoadsEmptyAndIsKeptAsideAtTheNextSave) {
  fileText() = "garbled";
  desktop.unreadableFiles.insert(rankingFilePath(desktop));
  loadRanking(game);
  EXPECT_TRUE(game.state.rankingSlot(1).isEmpty());

  game.state.rankingSlot(1) = championEntry();
  saveRanking(game);
  EXPECT_EQ(desktop.setAside, std::vector<std::string>{rankingFilePath(desktop)});
  EXPECT_EQ(loadedAgain().rankingSlot(1), championEntry());
}

TEST_F(RankingFileTest, AFailedSaveKeepsTheTableAndTheNextSaveWritesIt) {
  game.state.rankingSlot(1) = championEntry();
  desktop.failSealedWrites = true;
  saveRanking(game);
  EXPECT_TRUE(desktop.files.empty());
  EXPECT_EQ(game.state.rankingSlot(1), championEntry());

  desktop.failSealedWrites = false;
  saveRanking(game);
  EXPECT_EQ(loadedAgain().rankingSlot(1), championEntry());
}

}  // namespace
}  // namespace vozi
