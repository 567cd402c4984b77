// The end of a match as the ranking sees it: the champion's place, the boxes,
// the music, the save and the view.
#include "records/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flow/match_flow.h"
#include "game/names.h"
#include "records/ranking_file.h"
#include "records/views.h"
#include "scoring/match_end.h"
#include "tests/support/table.h"

namespace vozi::test {
namespace {

// Hands and game type are fixed, so entries differ only in score, name and the human flag.
RankingEntry entryScoring(int matchScore, const std::string& name, bool isHuman = false) {
  RankingEntry entry;
  entry.name = name;
  entry.isHuman = isHuman;
  entry.matchScore = matchScore;
  entry.handsText = "9局";
  entry.gameTypeName = "简单型";
  return entry;
}

// Champion B (seat 2) with 44 points after 9 hands: match score 2296.
void endWithChampionB(TableGame& table) {
  // Seat 2's 44 is the lowest of the four totals, and B is the champion the tests expect from it.
  const int totals[] = {102, 44, 50, 60};
  for (int seat = 1; seat <= 4; ++seat) table.seat(seat).totalScore = totals[seat - 1];
  table.game.state.handsPlayed = 9;
}

// Slot k gets the k-th score and the name P plus k; nothing is sorted, so scores are passed best
// first.
void fillRanking(GameState& state, std::initializer_list<int> scores) {
  int slot = 1;
  for (int score : scores) {
    state.rankingSlot(slot) = entryScoring(score, "P" + std::to_string(slot));
    ++slot;
  }
}

// Empty places appear as empty names, so a list of ten real names means a full table.
std::vector<std::string> rankingNames(const GameState& state) {
  std::vector<std::string> names;
  for (const RankingEntry& entry : state.ranking) names.push_back(entry.name);
  return names;
}

// P3 already holds 2296, so B takes place 4 below it; P4 to P9 shift down one place, and the tenth
// entry, at 1400, leaves the table.
TEST(EnterRanking, AnEqualScoreGoesBelowAndTheLastPlaceDropsOut) {
  TableGame table;
  endWithChampionB(table);
  fillRanking(table.game.state, {5000, 4000, 2296, 2000, 1900, 1800, 1700, 1600, 1500, 1400});
  enterRanking(table.game, 2, 2296);
  EXPECT_EQ(rankingNames(table.game.state),
            (std::vector<std::string>{"P1", "P2", "P3", "B", "P4", "P5", "P6", "P7", "P8", "P9"}));
  const RankingEntry& entry = table.game.state.rankingSlot(4);
  EXPECT_EQ(entry, (RankingEntry{"B", false, 2296, "9局", "", 44, 0, 0, "简单型"}));
  EXPECT_EQ(table.desktop.messages(), std::vector<std::string>{"B跻身vozi排行榜，恭喜贺喜！"});
  EXPECT_TRUE(table.desktop.music().empty()) << "music is for the player's own entry";
}

TEST(EnterRanking, AFullTableOfHigherScoresDoesNotChange) {
  TableGame table;
  endWithChampionB(table);
  // The lowest kept score, 2500, beats 2296, so no place opens and no message is shown.
  fillRanking(table.game.state, {9000, 8000, 7000, 6000, 5000, 4000, 3500, 3000, 2600, 2500});
  const auto before = table.game.state.ranking;
  enterRanking(table.game, 2, 2296);
  EXPECT_EQ(table.game.state.ranking, before);
  EXPECT_TRUE(table.desktop.messages().empty());
}

TEST(EnterRanking, AScoreOfZeroOrLessTakesNoEmptyPlace) {
  TableGame table;
  // A position of 0 means no place: on an empty table 0 and -50 get none, yet -50 still ranks
  // above a stored -100 and takes place 1.
  EXPECT_EQ(rankingPosition(table.game.state, 0), 0);
  EXPECT_EQ(rankingPosition(table.game.state, -50), 0);
  fillRanking(table.game.state, {-100});
  EXPECT_EQ(rankingPosition(table.game.state, -50), 1);
}

TEST(EnterRanking, AComputerChampionPushesThePlayersEntryDown) {
  TableGame table;
  endWithChampionB(table);
  // The human flag moves with its entry: human A at 1000 drops to place 2 under computer B at
  // 2296.
  table.game.state.rankingSlot(1) = entryScoring(1000, "A", true);
  enterRanking(table.game, 2, 2296);
  EXPECT_FALSE(table.game.state.rankingSlot(1).isHuman);
  EXPECT_EQ(table.game.state.rankingSlot(2).name, "A");
  EXPECT_TRUE(table.game.state.rankingSlot(2).isHuman);
}

TEST(EndMatch, ThePlayersPlaceInTheRankingGetsTheMusicWhileMusicIsOn) {
  for (const bool musicOn : {true, false}) {
    TableGame table;
    endWithChampionB(table);
    // Swapping the totals gives seat 1 the lowest, 44, making the player the champion; the
    // congratulations music plays only while the Music menu item is checked.
    std::swap(table.seat(1).totalScore, table.seat(2).totalScore);
    table.desktop.setChecked(MenuItem::Music, musicOn);
    table.seat(1).name = "小明";
    endMatch(table.game);
    EXPECT_EQ(table.desktop.messages().back(), "小明跻身vozi排行榜，恭喜贺喜！");
    EXPECT_TRUE(table.game.state.rankingSlot(1).isHuman);
    EXPECT_EQ(table.desktop.music(),
              musicOn ? std::vector<std::string>{"congratulations"} : std::vector<std::string>{});
  }
}

// Names are cut to 18 bytes of the file's width, in which each of these Chinese characters takes
// two: a plus nine 王 is 19, so cutting at 18 would split the ninth, which is dropped whole,
// leaving 17. Blank or all-control names become 玩家.
TEST(RankingName, FitsTheFileAndComesBackAtTheNextStart) {
  struct Case {
    const char* what;
    std::string name;
    std::string kept;
  };
  const Case cases[] = {
      {"20 bytes keep 18", "12345678901234567890", "123456789012345678"},
      {"half a character is dropped", "a王王王王王王王王王", "a王王王王王王王王"},
      {"\"=\" becomes full width", "a=b", "a＝b"},
      {"control characters are dropped", "小\t明\x7f", "小明"},
      {"spaces only become a name", " \u3000 ", "玩家"},
      {"18 bytes of spaces before the name are not the name",
       std::string(9, ' ') + "\u3000\u3000\u3000\u3000\u3000Tom", "Tom"},
      {"spaces around the name are dropped", "\u3000 小明 ", "小明"},
      {"a name of control characters becomes a name", "\t\r\n", "玩家"},
      {"an ordinary name is kept", "Tom Smith", "Tom Smith"},
  };
  for (const Case& c : cases) EXPECT_EQ(rankingNameOf(c.name), c.kept) << c.what;
}

// Each UTF-8 sequence is kept or dropped whole: dropping the NUL or the 1F must not let the bytes
// around it form the separator or C1 control the case names, so those bytes go too, as do the
// overlong sequence and the surrogate.
TEST(ControlFilter, KeepsOrDropsWholeCharactersOnly) {
  struct Case {
    const char* what;
    std::string text;
    std::string kept;
  };
  const Case cases[] = {
      {"C0, DEL and C1 controls", "a\tb\x7f\u0085c\u009f", "abc"},
      {"line and paragraph separators", "a\u2028b\u2029c", "abc"},
      {"a dropped NUL never joins a separator",
       std::string("a\xe2\x00\x80\xa9"
                   "b",
                   6),
       "ab"},
      {"a dropped byte never joins a C1 control",
       "a\xc2\x1f\x85"
       "b",
       "ab"},
      {"an overlong line feed is no character",
       "a\xc0\x8a"
       "b",
       "ab"},
      {"a surrogate is no character",
       "a\xed\xa0\x80"
       "b",
       "ab"},
      {"any other character stays", "王 Zoë 😀\u3000", "王 Zoë 😀\u3000"},
  };
  for (const Case& c : cases) EXPECT_EQ(withoutControlCharacters(c.text), c.kept) << c.what;
}

// endMatch shows two messages, the ranking one last, puts the ranking view in the text box, clears
// players and phase, disables the option list and the score table item, and ends by focusing the
// text; the new run's load shows it also saved B's 2296.
TEST(EndMatch, EntersSavesShowsTheRankingAndLeavesTheMatch) {
  TableGame table;
  endWithChampionB(table);
  endMatch(table.game);
  EXPECT_EQ(table.desktop.messages().size(), 2u);
  EXPECT_EQ(table.desktop.messages().back(), "B跻身vozi排行榜，恭喜贺喜！");
  EXPECT_EQ(table.desktop.textBoxText, rankingViewText(table.game.state));
  EXPECT_TRUE(table.game.state.players.empty());
  EXPECT_TRUE(table.game.state.phase.empty());
  EXPECT_FALSE(table.desktop.optionListEnabled);
  EXPECT_FALSE(table.desktop.isEnabled(MenuItem::ScoreTable));
  EXPECT_EQ(table.desktop.calls.back().kind, CallKind::FocusText);

  // The file holds the entry, and a new run reads it back.
  Game nextRun(table.desktop);
  loadRanking(nextRun);
  EXPECT_EQ(nextRun.state.rankingSlot(1).name, "B");
  EXPECT_EQ(nextRun.state.rankingSlot(1).matchScore, 2296);
}

// Whichever box of a match's end the window closes under, the table in
// memory and on disk stays sorted and holds no entry twice.
TEST(EndMatch, ClosingTheWindowUnderAnyBoxKeepsTheRankingWhole) {
  const int boxesAtTheEnd = 2;  // the champion, then "跻身"
  for (int box = 1; box <= boxesAtTheEnd; ++box) {
    TableGame table;
    endWithChampionB(table);
    fillRanking(table.game.state, {5000, 4000, 2296, 2000, 1900, 1800, 1700, 1600, 1500, 1400});
    // ...as an earlier run left it in the file.
    ProtectedFile file("");
    writeRanking(file, table.game.state.ranking);
    table.desktop.files[rankingFilePath(table.desktop)] = file.plainText();
    // The desktop throws WindowClosing at that box, so each pass stops endMatch at a different
    // point before the window is destroyed.
    table.desktop.closeAtBox = box;
    EXPECT_THROW(endMatch(table.game), WindowClosing);
    onWindowDestroyed(table.game);

    Game nextRun(table.desktop);
    loadRanking(nextRun);
    for (const GameState* state : {&table.game.state, &nextRun.state}) {
      const auto& ranking = state->ranking;
      EXPECT_TRUE(std::is_sorted(
          ranking.begin(), ranking.end(),
          [](const RankingEntry& a, const RankingEntry& b) { return a.matchScore > b.matchScore; }))
          << "box " << box;
      // Sorting makes any repeated name adjacent; fillRanking left no empty place, so empty names
      // never count as repeats.
      std::vector<std::string> names = rankingNames(*state);
      std::sort(names.begin(), names.end());
      EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "box " << box;
    }
    EXPECT_EQ(nextRun.state.ranking, table.game.state.ranking) << "box " << box;
  }
}

}  // namespace
}  // namespace vozi::test
