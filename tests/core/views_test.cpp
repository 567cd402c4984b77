// The ranking and the score table as the player reads them in the text box.
#include "records/views.h"

#include <gtest/gtest.h>

#include "game/gbk_text.h"
#include "input/menu.h"
#include "tests/support/table.h"

namespace vozi::test {
namespace {

std::string spaces(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// Only the name, match score, hands text and points vary; the other fields are the same for every
// entry.
RankingEntry entry(const std::string& name, int matchScore, const std::string& hands, int points) {
  return RankingEntry{name, false, matchScore, hands, "", points, 0, 0, "简单型"};
}

TEST(RankingView, AnEmptyRankingSaysSo) {
  TableGame table;
  EXPECT_EQ(rankingViewText(table.game.state), "目前暂无排行榜！");
}

TEST(RankingView, HasAHeadingAColumnHeaderAndOneLinePerEntry) {
  TableGame table;
  GameState& state = table.game.state;
  state.rankingSlot(1) = entry("王小明", 2296, "9局", 44);
  state.rankingSlot(2) = entry("Tom Smith", 120, "12局", 97);
  const std::string view = rankingViewText(state);
  // "%6s%20s%10s%10s%8s", in GBK bytes.
  EXPECT_EQ(view, "以下为vozi排行榜：\r\n" + spaces(0) + "名次、" + spaces(14) + "姓名：" +
                      spaces(0) + "综合成绩，" + spaces(4) + "局数，" + spaces(2) + "得分；\r\n" +
                      spaces(3) + "1、" + spaces(12) + "王小明：" + spaces(4) + "2296，" +
                      spaces(5) + "9局，" + spaces(2) + "44分；\r\n" + spaces(3) + "2、" +
                      spaces(9) + "Tom Smith：" + spaces(5) + "120，" + spaces(4) + "12局，" +
                      spaces(2) + "97分；\r\n");
}

TEST(RankingView, TheTenthPlaceFillsItsNumberColumn) {
  TableGame table;
  for (int slot = 1; slot <= kRankingSize; ++slot) {
    table.game.state.rankingSlot(slot) = entry("P", 100 - slot, "9局", 1);
  }
  const std::string view = rankingViewText(table.game.state);
  // "10、" takes 4 of the 6 bytes, leaving 2 spaces, and "P：" takes 3 of 20, leaving 17.
  EXPECT_NE(view.find("\r\n" + spaces(2) + "10、" + spaces(17) + "P："), std::string::npos);
  EXPECT_TRUE(view.ends_with("1分；\r\n"));
}

TEST(ScoreTable, BeforeTheSecondHandThereIsNothingToShow) {
  TableGame table;
  // A fresh game has played no hand, so only this note is shown.
  EXPECT_EQ(scoreTableText(table.game.state), "本次红心大战刚刚开始，还没有分数记录。");
}

TEST(ScoreTable, LinesUpEveryHandUnderTheSeatsNames) {
  TableGame table;
  table.game.state.handsPlayed = 4;
  // Rows run by hand and columns by seat, so the first row reads 0, 26, 26, 26; three scores per
  // seat with handsPlayed at 4 give three rows.
  const std::vector<std::vector<int>> scores = {{0, 26, 3}, {26, 0, 10}, {26, 0, 13}, {26, 0, 0}};
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    table.seat(seat).handScores = scores[static_cast<std::size_t>(seat - 1)];
    table.seat(seat).totalScore = 0;
    for (int score : table.seat(seat).handScores) table.seat(seat).totalScore += score;
  }
  table.seat(1).totalScore = 104;  // wider than any hand score
  const std::string text = scoreTableText(table.game.state);
  const std::string column = spaces(17);  // a 20-byte column holding one digit and "；"
  // Each value is right-aligned in a 20-byte column: "0；" is 3 bytes after 17 spaces, "26；" 4
  // after 16 and "104；" 5 after 15, while the other totals are the sums 36, 39 and 26.
  EXPECT_EQ(text, "以下是前3局牌的分数情况：\r\n" + spaces(8) + column + "A；" + column + "B；" +
                      column + "C；" + column + "D；\r\n" + "第 1局：" + column + "0；" +
                      spaces(16) + "26；" + spaces(16) + "26；" + spaces(16) + "26；\r\n" +
                      "第 2局：" + spaces(16) + "26；" + column + "0；" + column + "0；" + column +
                      "0；\r\n" + "第 3局：" + column + "3；" + spaces(16) + "10；" + spaces(16) +
                      "13；" + column + "0；\r\n" + spaces(2) + "总分：" + spaces(15) + "104；" +
                      spaces(16) + "36；" + spaces(16) + "39；" + spaces(16) + "26；");
}

TEST(ViewCommands, WriteTheTextBoxAndGiveItTheFocus) {
  for (const MenuItem item : {MenuItem::Ranking, MenuItem::ScoreTable}) {
    TableGame table;
    // The option list is focused first, so the check below shows the command moving the focus away
    // from it.
    table.desktop.focusOptionList();
    onMenuCommand(table.game, item);
    const GameState& state = table.game.state;
    EXPECT_EQ(table.desktop.textBoxText,
              item == MenuItem::Ranking ? rankingViewText(state) : scoreTableText(state));
    EXPECT_FALSE(table.desktop.optionListFocused);
  }
}

}  // namespace
}  // namespace vozi::test
