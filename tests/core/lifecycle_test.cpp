/*
 * Drives the window's start and end and the game reset against a headless platform that logs every
 * call and keeps files in a map. Startup must make its platform calls in a fixed order and leave
 * the settings, music, deck, suit names and empty phase ready. Closing the window writes the
 * sealed ranking only when the run changed it, so a run that changed nothing leaves the stored
 * file alone. resetGameState clears the table at level 1 and also drops the players at level 0,
 * where a flag can keep the text box.
 */
#include "game/lifecycle.h"

#include <gtest/gtest.h>

#include "flow/match_flow.h"
#include "records/ranking_file.h"
#include "tools/headless/headless_platform.h"

namespace vozi {
namespace {

TEST(Startup, WindowCreatedRunsItsStepsInOrder) {
  HeadlessPlatform desktop;
  Game game(desktop);
  onWindowCreated(game);

  std::vector<CallKind> kinds;
  for (const Call& call : desktop.calls) kinds.push_back(call.kind);
  // The order is checked: menu and list disabled, caption set, then the ranking read, then three
  // check marks, two volumes and the looping music.
  EXPECT_EQ(kinds,
            (std::vector<CallKind>{CallKind::EnableMenu, CallKind::EnableList, CallKind::Caption,
                                   CallKind::ReadSealed, CallKind::SetChecked, CallKind::SetChecked,
                                   CallKind::SetChecked, CallKind::Volume, CallKind::Volume,
                                   CallKind::LoopMp3}));
  EXPECT_FALSE(desktop.isEnabled(MenuItem::ScoreTable));
  EXPECT_FALSE(desktop.optionListEnabled);
  EXPECT_EQ(desktop.callsOf(CallKind::Caption).front()->text, "vozi(1.11)");
  EXPECT_TRUE(desktop.isChecked(MenuItem::ShowNames));
  EXPECT_TRUE(desktop.isChecked(MenuItem::Music));
  EXPECT_FALSE(desktop.isChecked(MenuItem::QuickPlay));
  EXPECT_EQ(desktop.music(), std::vector<std::string>{"begin"});
  EXPECT_EQ(game.state.currentMusic, "begin");
  // The deck is built during startup, so a fixed index already holds a known card.
  EXPECT_EQ(game.state.masterDeck[14].name, "梅花2");
  EXPECT_EQ(game.state.playSuitNames, (std::vector<std::string>{"梅花", "方块", "黑桃", "红心"}));
  EXPECT_EQ(game.state.gameTypeNames, (std::vector<std::string>{"简单型", "标准型"}));
  // An empty phase means no match is under way yet.
  EXPECT_TRUE(game.state.phase.empty());
  EXPECT_EQ(game.state.handsPlayed, 0);
}

// The exit writes only what this run added: a window that entered nothing
// would otherwise put its stale table over what another window saved.
TEST(Startup, TheRankingIsNeverMadeFromNothingNorWrittenAgainUnchanged) {
  HeadlessPlatform desktop;
  {
    Game firstRun(desktop);
    onWindowCreated(firstRun);
    onWindowDestroyed(firstRun);
  }
  // A run that read no ranking and added nothing leaves no file behind.
  EXPECT_TRUE(desktop.files.empty());

  const std::string path = rankingFilePath(desktop);
  RankingEntry champion{"A", true, 2296, "9局", "", 44, 0, 0, "简单型"};
  // Writes a ranking with one champion under [GAME] as key 1, using the same line format the game
  // writes.
  desktop.files[path] = "[GAME]\r\n1=" + rankingLine(champion) + "\r\n";
  Game secondRun(desktop);
  onWindowCreated(secondRun);
  EXPECT_EQ(secondRun.state.rankingSlot(1), champion);
  // Clears the log so that only the calls made on exit are counted.
  desktop.clearLog();
  onWindowDestroyed(secondRun);
  // The ranking read is unchanged, so exiting makes no sealed write and the file keeps its exact
  // bytes.
  EXPECT_TRUE(desktop.callsOf(CallKind::WriteSealed).empty());
  EXPECT_EQ(desktop.files.at(path), "[GAME]\r\n1=" + rankingLine(champion) + "\r\n");
}

// Sets fields away from their defaults so the test can see what each reset level clears and what
// it leaves.
GameState stateOfAMatchUnderWay() {
  GameState state;
  state.phase = kPhasePlay;
  state.handsPlayed = 3;
  state.players.resize(4);
  state.players[0].name = "A";
  state.dealtHands.resize(4);
  state.pile.resize(2);
  state.selectedCount = 2;
  state.cursor = 5;
  state.ledSuit = 2;
  state.currentMusic = "game";
  return state;
}

TEST(ResetGameState, LevelOneKeepsPlayersAndClearsTheTable) {
  HeadlessPlatform desktop;
  Game game(desktop);
  game.state = stateOfAMatchUnderWay();
  desktop.setText("状态");
  // Level 1 keeps the four players but clears the hands, pile, phase, count of hands, selection,
  // text box and option list.
  resetGameState(game, 1);

  EXPECT_EQ(game.state.players.size(), 4u);
  EXPECT_TRUE(game.state.dealtHands.empty());
  EXPECT_TRUE(game.state.pile.empty());
  EXPECT_TRUE(game.state.phase.empty());
  EXPECT_EQ(game.state.handsPlayed, 0);
  EXPECT_EQ(game.state.selectedCount, 0);
  EXPECT_EQ(desktop.textBoxText, "");
  EXPECT_TRUE(desktop.optionLines.empty());
  // Left for the next match or hand to set.
  EXPECT_EQ(game.state.cursor, 5);
  EXPECT_EQ(game.state.ledSuit, 2);
  EXPECT_EQ(game.state.currentMusic, "game");
}

TEST(ResetGameState, LevelZeroDiscardsPlayersAndCanKeepTheText) {
  HeadlessPlatform desktop;
  Game game(desktop);
  game.state = stateOfAMatchUnderWay();
  desktop.setText("排行榜");
  // Level 0 also empties the players. The third argument keeps the text box as it was.
  resetGameState(game, 0, true);

  EXPECT_TRUE(game.state.players.empty());
  EXPECT_EQ(desktop.textBoxText, "排行榜");
  EXPECT_TRUE(game.state.phase.empty());
}

}  // namespace
}  // namespace vozi
