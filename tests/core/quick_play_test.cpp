// Quick play: the player's turn, the trick and a refused card spoken instead
// of boxed, the texts of one key press as one notice; with it off, the boxes
// as they always were.
#include <gtest/gtest.h>

#include <sstream>

#include "flow/telling.h"
#include "input/human_play.h"
#include "tests/support/rules_checker.h"
#include "tests/support/table.h"
#include "tests/support/temporary_folder.h"
#include "tools/sim/simulator.h"

namespace vozi::test {
namespace {

// The player leads 梅花5 and the computers follow with their last club; B's
// 梅花K takes the trick, and B, C and D play their diamonds before the
// player's next turn.
Table trickTakenByBThenLedAround() {
  // The played spades stand for an earlier trick. leads(1) gives the player the lead of this one.
  return Table()
      .hand(1, "梅花5 方块3")
      .hand(2, "梅花K 方块4")
      .hand(3, "梅花3 方块5")
      .hand(4, "梅花4 方块6")
      .played(1, "黑桃2")
      .played(2, "黑桃3")
      .played(3, "黑桃4")
      .played(4, "黑桃5")
      .leads(1);
}

// Quick play joins these two texts into one notice with a CR LF between them. With it off, they
// are two separate boxes.
constexpr const char* kTrickText = "本轮出牌：\r\nA-梅花5；B-梅花K；C-梅花3；D-梅花4；";
constexpr const char* kTurnText = "B-方块4，C-方块5，D-方块6，\r\n准备出牌！";

TEST(QuickPlay, TheTrickAndTheNextTurnAreOneNoticeOrTwoBoxes) {
  for (const bool quick : {true, false}) {
    SCOPED_TRACE(quick ? "quick play" : "boxes");
    TableGame table(trickTakenByBThenLedAround());
    table.desktop.setChecked(MenuItem::QuickPlay, quick);
    playHumanCard(table.game);
    const std::vector<std::string> told{kTrickText, kTurnText};
    // Quick play shows no box; with it off, both texts come as boxes in order.
    EXPECT_EQ(table.desktop.messages(), quick ? std::vector<std::string>{} : told);
    EXPECT_EQ(table.desktop.notices(),
              quick ? std::vector<std::string>{std::string(kTrickText) + "\r\n" + kTurnText}
                    : std::vector<std::string>{});
    // The cues are the same either way; only the way of telling changes.
    EXPECT_EQ(table.desktop.cues(), (std::vector<std::string>{"locate", "place"}));
    EXPECT_EQ(table.game.state.currentPlayer, kHumanSeat);
    EXPECT_EQ(table.desktop.optionLines, std::vector<std::string>{"方块3"}) << "ready at once";
    // The joined notice has been sent, so nothing is left waiting.
    EXPECT_TRUE(table.game.pendingNotice.empty());
  }
}

TEST(QuickPlay, ARefusedCardIsSpokenWithItsCueAndNothingMoves) {
  TableGame table(Table().hand(1, "方块3 黑桃4 红心5").trick(2, "方块K 方块2 方块7"));
  table.desktop.setChecked(MenuItem::QuickPlay, true);
  // Cursor 2 is 黑桃4 while 方块3 could follow the diamond lead, so the play is refused.
  table.game.state.cursor = 2;
  const GameState before = table.game.state;
  playHumanCard(table.game);
  EXPECT_EQ(table.desktop.notices(), std::vector<std::string>{"本轮须出方块！\r\n"});
  EXPECT_TRUE(table.desktop.messages().empty());
  EXPECT_EQ(table.desktop.cues(), std::vector<std::string>{"ban"});
  // A refusal leaves the whole state equal to what it was before.
  EXPECT_TRUE(table.game.state == before);
}

// Quick play read from a trace: every command line of 快速出牌 switches it.
struct TracedMatch {
  // Counts the turns and tricks told as notices, and records each rule the trace breaks.
  int turnsSpoken = 0;
  int tricksSpoken = 0;
  std::vector<std::string> faults;
};

TracedMatch readTrace(const std::string& trace) {
  TracedMatch match;
  // Quick play starts off and flips on each traced command of its menu item.
  bool quick = false;
  bool trickUntold = false;  // a trick resolved in quick play, not yet spoken
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const bool isNotice = line.starts_with(R"({"ev":"notice")");
    const bool isBox = line.starts_with(R"({"ev":"message")");
    const bool turn = line.find("准备出牌！") != std::string::npos;
    const bool trick = line.find("本轮出牌：") != std::string::npos;
    const bool refusal = line.find("本轮须出") != std::string::npos ||
                         line.find("第一张牌只能出梅花2") != std::string::npos ||
                         line.find("不能出") != std::string::npos;
    if (line == R"j({"ev":"command","item":"快速出牌(&K)"})j") quick = !quick;
    const bool handResult = line.find("局红心大战结束") != std::string::npos;
    // A resolved trick is marked untold only in quick play.
    if (line.starts_with(R"({"ev":"trick")")) trickUntold = quick;
    // The trick is told once its text arrives as a notice or inside the hand's result.
    if (trick && (isNotice || handResult)) trickUntold = false;
    // In quick play the box with the hand's result must also carry the last trick's text.
    if (isBox && handResult && quick && !trick)
      match.faults.push_back("the hand's last trick not told with its result: " + line);
    // No box may come while a trick is still untold in quick play.
    if (isBox && trickUntold) match.faults.push_back("a trick not told before: " + line);
    // In quick play the only box that may hold a turn, trick or refusal is the hand's result.
    if (isBox && quick && !handResult && (turn || trick || refusal))
      match.faults.push_back("boxed: " + line);
    // With quick play off, turns and tricks must never come as notices.
    if (isNotice && !quick && (turn || trick)) match.faults.push_back("spoken: " + line);
    if (isNotice && turn) ++match.turnsSpoken;
    if (isNotice && trick) ++match.tricksSpoken;
  }
  return match;
}

TEST(QuickPlay, WholeMatchesSwitchedOnAndOffKeepTheRulesAndSpeakEveryTurnAndTrick) {
  for (const std::uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    const TemporaryFolder rankingFolder;
    std::ostringstream trace;
    sim::Simulator simulator(seed, &trace, rankingFolder.path());
    simulator.useQuickPlay(true);
    // The referee watches the game's events and records any play that breaks the rules.
    RulesChecker referee(simulator.game().state);
    simulator.game().events.add(referee);
    const sim::Summary summary = simulator.run(1);
    ASSERT_FALSE(summary.stuck);
    EXPECT_TRUE(referee.faults.empty()) << referee.report();
    const TracedMatch match = readTrace(trace.str());
    // gtest evaluates the streamed message only when the check fails, so front() is called only
    // when faults is not empty.
    EXPECT_TRUE(match.faults.empty()) << match.faults.front();
    // At least one turn and one trick must be told as notices, so that quick play was actually
    // exercised.
    EXPECT_GT(match.turnsSpoken, 0);
    EXPECT_GT(match.tricksSpoken, 0);
  }
}

}  // namespace
}  // namespace vozi::test
