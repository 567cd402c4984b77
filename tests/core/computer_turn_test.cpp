/*
 * Tests the computer's choice of card and the flow of turns around it. Each test builds a
 * TableGame from a Table of hands and a partly played trick. It then calls chooseComputerCard,
 * beginTrick, playComputerTurn, announceHumanTurn or putCardInTrick. Afterwards it checks the
 * chosen card, the seat's void marks, and the cues, messages and option lines the headless desktop
 * recorded. A seeded Random keeps each choice repeatable, and only the random-draw test varies the
 * seed to see that the draw is not fixed.
 */
#include "ai/computer_turn.h"

#include <gtest/gtest.h>

#include "flow/trick_flow.h"
#include "game/random.h"
#include "tests/support/table.h"

namespace vozi::test {
namespace {

// Turns a choice's position back into the card in that seat's hand, so tests can compare by card
// name.
const Card& chosenCard(TableGame& table, int seat, CardChoice choice) {
  return table.seat(seat).card(choice.position);
}

TEST(ComputerChoice, FirstTrickLeaderPlaysTheClubTwoAtOnce) {
  TableGame table(Table().hand(2,
                               "梅花2 梅花A 方块K 方块A 黑桃K 黑桃A 红心2 红心3 红心4 "
                               "红心5 红心6 红心7 红心8"));
  Random random = Random::seeded(1);
  const CardChoice choice = chooseComputerCard(table.game.state, random, 2, 10);
  EXPECT_EQ(chosenCard(table, 2, choice).name, "梅花2");
  EXPECT_FALSE(choice.drawnAtRandom);
}

TEST(ComputerChoice, FirstTrickFollowerPlaysItsHighestClub) {
  TableGame table(Table()
                      .trick(1, "梅花2")
                      .hand(2,
                            "梅花5 梅花J 方块K 方块A 黑桃K 黑桃A 红心2 "
                            "红心3 红心4 红心5 红心6 红心7 红心8"));
  Random random = Random::seeded(1);
  EXPECT_EQ(chosenCard(table, 2, chooseComputerCard(table.game.state, random, 2, 9)).name, "梅花J");
}

TEST(ComputerChoice, FirstTrickWithoutClubsDiscardsTheFrontmostHighCardNotAPointCard) {
  TableGame table(Table()
                      .trick(1, "梅花2")
                      .hand(2,
                            "方块A 黑桃Q 黑桃A 红心2 红心3 红心4 红心5 "
                            "红心6 红心7 红心8 红心9 红心10 红心A"));
  Random random = Random::seeded(1);
  const CardChoice choice = chooseComputerCard(table.game.state, random, 2, 12);
  EXPECT_EQ(chosenCard(table, 2, choice).name, "方块A");
  // Choosing a discard on the first trick also marks seat 2 void in clubs, as a side effect of the
  // choice.
  EXPECT_EQ(table.seat(2).voidIn(kClubs), 1);
}

TEST(ComputerChoice, DrawsAtRandomWhenEveryCardScoresZero) {
  const struct {
    const char* what;
    const char* hand;
    bool firstTrick;
  } cases[] = {
      {"leading only hearts before hearts are broken", "红心2 红心9 红心A", false},
      {"first trick, only hearts and the queen",
       "黑桃Q 红心2 红心3 红心4 红心5 红心6 红心7 红心8 红心9 红心10 红心J 红心K 红心A", true},
  };
  // Each case runs under 40 seeds: every draw must be flagged as random, and the seeds together
  // must land on more than one position.
  for (const auto& c : cases) {
    std::set<int> positions;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      Table position = Table().hand(3, c.hand);
      // Puts the club two down from seat 2 first, so seat 3 is following on the first trick.
      if (c.firstTrick) position.trick(2, "梅花2");
      TableGame table(position);
      Random random = Random::seeded(seed);
      const CardChoice choice = chooseComputerCard(table.game.state, random, 3, 10);
      EXPECT_TRUE(choice.drawnAtRandom) << c.what;
      positions.insert(choice.position);
    }
    EXPECT_GT(positions.size(), 1u) << c.what;
  }
}

TEST(ComputerChoice, MarksItsOwnVoidOnlyWhenItCannotFollow) {
  // The same hand shape is used either way, so only the led suit decides the mark: diamonds get a
  // void mark only when there is no diamond, and clubs and spades are never marked.
  for (bool canFollow : {true, false}) {
    TableGame table(Table().trick(1, "方块5").hand(2, canFollow ? "方块9 黑桃3" : "梅花9 黑桃3"));
    Random random = Random::seeded(1);
    (void)chooseComputerCard(table.game.state, random, 2, 10);
    EXPECT_EQ(table.seat(2).voidIn(kDiamonds), canFollow ? 0 : 1);
    EXPECT_EQ(table.seat(2).voidIn(kClubs) + table.seat(2).voidIn(kSpades), 0);
  }
}

TEST(ComputerTurn, SeatTwoLeadsAndTheChainEndsWithThePlayersAnnouncement) {
  TableGame table(Table()
                      .hand(1, "梅花9 方块9")
                      .hand(2, "梅花3 方块3")
                      .hand(3, "梅花4 方块4")
                      .hand(4, "梅花5 方块5"));
  // Seat 2 won the last trick and hearts count as played, so seats 2 to 4 play in turn before the
  // chain stops at the human.
  table.game.state.trickWinner = 2;
  table.game.state.heartsPlayed = 1;
  beginTrick(table.game);

  EXPECT_EQ(table.game.state.currentPlayer, 1);
  // Position 4 means three cards are already down and the human places the last one.
  EXPECT_EQ(table.game.state.trickPosition, 4);
  // Seat 2 leads its short diamonds (12 × 2 + 10 beats the clubs' 12 × 1 + 10);
  // the others follow with their only diamond.
  EXPECT_EQ(table.desktop.messages().back(), "B-方块3，C-方块4，D-方块5，\r\n准备出牌！");
  EXPECT_EQ(table.desktop.cues().back(), "place");
  EXPECT_EQ(table.desktop.calls.back().kind, CallKind::SetText);  // the option line came after
}

TEST(ComputerTurn, HeartAfterAnEarlierHeartOfTheHandHasNoCue) {
  TableGame table(Table().hand(2, "红心9").trick(3, "方块5 方块6 方块7"));
  // With heartsFlag set, a heart already fell this hand, so this heart must not sound putheart.
  table.game.state.heartsFlag = 1;
  playComputerTurn(table.game, 2);
  const auto cues = table.desktop.cues();
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "putheart"), 0);
}

TEST(ComputerTurn, FourthCardGoesStraightToTheTricksResolution) {
  TableGame table(Table()
                      .hand(1, "梅花9")
                      .hand(2, "梅花A")
                      .hand(3, "梅花K")
                      .hand(4, "梅花3 方块3")
                      .trick(1, "梅花10 梅花J 梅花Q"));
  // Seat 4 follows clubs with 梅花3, so seat 3's 梅花Q stays highest and seat 3 takes the trick.
  playComputerTurn(table.game, 4);
  EXPECT_EQ(table.game.state.trickWinner, 3);
  // rfind from position 0 is a starts-with test: the first message must open with the trick's
  // summary.
  EXPECT_EQ(table.desktop.messages().front().rfind("本轮出牌：\r\n", 0), 0u);
  EXPECT_EQ(table.seat(4).playedCards.back().name, "梅花3");
}

TEST(TurnOrder, PlayerHoldingTheClubTwoLeadsWithCloseAndABareBox) {
  TableGame table(Table().hand(
      1, "梅花2 梅花3 梅花4 梅花5 梅花6 梅花7 梅花8 梅花9 梅花10 梅花J 梅花Q 梅花K 梅花A"));
  // Seat 1 holds the club two, so the human leads at once: only the close cue, the bare prompt,
  // and that one card offered.
  beginTrick(table.game);
  EXPECT_EQ(table.game.state.currentPlayer, 1);
  EXPECT_EQ(table.desktop.cues(), std::vector<std::string>{"close"});
  EXPECT_EQ(table.desktop.messages(), std::vector<std::string>{"准备出牌！"});
  EXPECT_EQ(table.desktop.optionLines, std::vector<std::string>{"梅花2"});
}

TEST(TurnOrder, AnnouncementFollowsTheNamesCheckMark) {
  TableGame table(Table().hand(1, "梅花9").trick(3, "梅花3 梅花K"));
  announceHumanTurn(table.game);
  // Unchecking ShowNames drops the seat letters from the same announcement while keeping the
  // cards.
  table.desktop.setChecked(MenuItem::ShowNames, false);
  announceHumanTurn(table.game);
  EXPECT_EQ(table.desktop.messages(), (std::vector<std::string>{"C-梅花3，D-梅花K，\r\n准备出牌！",
                                                                "梅花3，梅花K，\r\n准备出牌！"}));
}

// A broken flow is a bug in the game, caught where it happens: the checks
// are on wherever the tests run.
TEST(TrickFlowDeathTest, AFifthCardOrASecondCardOfOneSeatIsABug) {
  // The full trick already holds four cards, and in the second trick seat 1 has already played;
  // each call must abort with its check's message.
  TableGame full(Table().hand(4, "梅花3").trick(1, "梅花10 梅花J 梅花Q 梅花K"));
  EXPECT_DEATH(putCardInTrick(full.game, 4, 1), "four cards a trick");
  TableGame twice(Table().hand(1, "梅花3").trick(1, "梅花10"));
  EXPECT_DEATH(putCardInTrick(twice.game, 1, 1), "one card a seat");
}

}  // namespace
}  // namespace vozi::test
