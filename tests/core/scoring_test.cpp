/*
 * Checks how a finished trick is resolved, how a hand is scored and how a match ends, by calling
 * resolveTrick, scoreHand and endMatch directly on a TableGame built from a Table that lays out
 * each seat's hand, trick cards and won point cards. Results are read back from the game state,
 * the seat records and the messages, cues and calls the desktop logs. As the expected totals show,
 * each heart counts 1 and 黑桃Q counts 13, so a hand holds 26 points in all. The lowest score wins
 * with ties going to the lower seat, and a total of 100 ends the match.
 */
#include <gtest/gtest.h>

#include "flow/match_flow.h"
#include "flow/trick_flow.h"
#include "scoring/hand_score.h"
#include "scoring/match_end.h"
#include "scoring/trick.h"
#include "tests/support/table.h"

namespace vozi::test {
namespace {

using Names = std::vector<std::string>;

// Four cards in the trick, led by `leader`, then the seats after it; every seat
// keeps one more card so that the hand goes on after the trick.
Table fullTrick(int leader, const char* cardsInPlayOrder) {
  return Table()
      .hand(1, "方块3")
      .hand(2, "方块2")
      .hand(3, "方块2")
      .hand(4, "方块2")
      .trick(leader, cardsInPlayOrder);
}

TEST(ResolveTrick, OnlyTheLedSuitCanTakeIt) {
  // Seat 2 leads 方块5 and only seat 1 follows suit, with the lower 方块4, so 梅花A and 黑桃K take
  // nothing; trickWinnerOf reports this without resolving the trick.
  TableGame table(fullTrick(2, "方块5 梅花A 黑桃K 方块4"));
  EXPECT_EQ(trickWinnerOf(table.game.state), 2);
}

TEST(ResolveTrick, PointCardsReachTheWinnerInSeatOrderAndTheQueensPlayerIsKept) {
  // Seat 3 leads; seat 1 takes it with 黑桃A; seat 4 and seat 2 add hearts.
  TableGame table(fullTrick(3, "黑桃Q 红心9 黑桃A 红心4"));
  resolveTrick(table.game);
  EXPECT_EQ(table.game.state.trickWinner, 1);
  // Point cards are gathered in seat order 2, 3, 4, not in play order, and seat 1's 黑桃A carries no
  // points.
  EXPECT_EQ(namesOf(table.seat(1).pointCards), (Names{"红心4", "黑桃Q", "红心9"}));
  EXPECT_EQ(table.game.state.spadeQueenPlayer, 3);
  EXPECT_EQ(table.game.state.heartsPlayed, 2);
  // Resolving resets the trick: ledSuit back to 0, the position back to the first play, and every
  // seat's trick card and turn cleared; seat 3's lastTrickTurn of 1 records that it led.
  EXPECT_EQ(table.game.state.ledSuit, 0);
  EXPECT_EQ(table.game.state.trickPosition, 1);
  for (int seat = 1; seat <= 4; ++seat) {
    EXPECT_TRUE(table.seat(seat).trickCard.isEmpty());
    EXPECT_EQ(table.seat(seat).trickTurn, 0);
  }
  EXPECT_EQ(table.seat(3).lastTrickTurn, 1);
  // The message lists the trick in play order, each card after its seat letter, with seat 3 as C.
  EXPECT_EQ(table.desktop.messages().front(), "本轮出牌：\r\nC-黑桃Q；D-红心9；A-黑桃A；B-红心4；");
}

TEST(ResolveTrick, TrickWithoutPointsAddsNone) {
  TableGame table(fullTrick(1, "梅花5 梅花9 方块K 梅花3"));
  resolveTrick(table.game);
  for (int seat = 1; seat <= 4; ++seat) EXPECT_TRUE(table.seat(seat).pointCards.empty());
  EXPECT_EQ(table.game.state.heartsPlayed, 0);
}

TEST(ResolveTrick, ADiscardedHeartCountsOnlyOnceTheTrickIsResolved) {
  TableGame table(fullTrick(1, "梅花5 红心9 梅花3 梅花4"));
  EXPECT_EQ(table.game.state.heartsPlayed, 0);
  resolveTrick(table.game);
  EXPECT_EQ(table.game.state.heartsPlayed, 1);
}

// Thirteen hearts at 1 each plus 黑桃Q at 13 make all 26 points, so a seat holding these shoots the
// moon.
constexpr const char* kAllPoints =
    "红心2 红心3 红心4 红心5 红心6 红心7 红心8 红心9 红心10 红心J 红心Q 红心K 红心A 黑桃Q";

TEST(ScoreHand, ShootingTheMoonGivesEveryoneElseTwentySix) {
  for (int shooter : {1, 2}) {
    TableGame table(Table().points(shooter, kAllPoints));
    scoreHand(table.game);
    for (int seat = 1; seat <= 4; ++seat) {
      EXPECT_EQ(table.seat(seat).handScores, std::vector<int>{seat == shooter ? 0 : 26});
    }
    // Seat 1 is the player's seat A, so its moon cues win2 and any other shooter's cues lose2.
    EXPECT_EQ(table.desktop.cues().front(), shooter == 1 ? "win2" : "lose2");
    const std::string result = table.desktop.messages().front();
    EXPECT_EQ(result.rfind("第1局红心大战结束，得分如下：\r\nA：得分", 0), 0u);
    const std::string ending = "本局" + table.seat(shooter).name + "获得了大满贯！";
    EXPECT_EQ(result.substr(result.size() - ending.size()), ending);
  }
}

TEST(ScoreHand, CountsHeartsAndTheQueenAndNamesTheLowestSeat) {
  TableGame table(Table()
                      .points(2, "黑桃Q 红心2 红心3 红心4")
                      .points(3, "红心5")
                      .points(4, "红心6 红心7 红心8 红心9 红心10 红心J 红心Q 红心K 红心A"));
  // Seat 3's earlier 10 shows that the total adds this hand: 10 + 1 = 11, while seat 2 gets 13 + 3
  // = 16.
  table.seat(3).totalScore = 10;
  scoreHand(table.game);
  EXPECT_EQ(table.desktop.messages().front(),
            "第1局红心大战结束，得分如下：\r\nA：得分0，总分0；\r\nB：得分16，总分16；\r\n"
            "C：得分1，总分11；\r\nD：得分9，总分9；\r\n本局A胜出！");
  EXPECT_EQ(table.desktop.cues().front(), "win1");
}

TEST(ScoreHand, TieForLowestGoesToTheLowerSeat) {
  TableGame table(Table().points(1, "红心2").points(2, kAllPoints));
  table.seat(2).pointCards.erase(table.seat(2).pointCards.begin());  // 13 cards: no moon
  scoreHand(table.game);
  const std::string result = table.desktop.messages().front();
  // Seat 2 keeps 25 points and seat 1 has 1, so seats 3 and 4 tie at 0 and seat 3, C, wins; a
  // winner other than seat 1 cues lose1.
  EXPECT_NE(result.find("本局C胜出！"), std::string::npos);
  EXPECT_EQ(table.desktop.cues().front(), "lose1");
}

TEST(ScoreHand, AHundredIsEnoughToEndTheMatch) {
  for (int before : {98, 99}) {
    TableGame table(Table()
                        .points(1, "红心2")
                        .points(2, "红心3 红心4 红心5")
                        .points(4, "红心6 红心7 红心8 红心9 红心10 红心J 红心Q 红心K 红心A 黑桃Q"));
    // Seat 1 takes 1 point from 红心2 and reaches 99 or 100; the others end at 83, 60 and 42, so
    // only seat 1 can end the match.
    const int totals[] = {before, 80, 60, 20};
    for (int seat = 1; seat <= 4; ++seat) table.seat(seat).totalScore = totals[seat - 1];
    table.seat(1).handScores = {before};
    table.game.state.handsPlayed = 2;
    for (int seat = 2; seat <= 4; ++seat) table.seat(seat).handScores = {totals[seat - 1]};
    scoreHand(table.game);
    // An ended match clears the phase and players, sets the hand count back to 0 and disables the
    // option list and the score table item; otherwise the count goes from 2 to 3.
    const bool ended = before + 1 >= 100;
    EXPECT_EQ(table.game.state.phase.empty(), ended) << before;
    EXPECT_EQ(table.game.state.handsPlayed, ended ? 0 : 3) << before;
    if (ended) {
      EXPECT_TRUE(table.game.state.players.empty());
      EXPECT_FALSE(table.desktop.optionListEnabled);
      EXPECT_FALSE(table.desktop.isEnabled(MenuItem::ScoreTable));
    }
  }
}

TEST(EndMatch, LowestTotalIsChampionTiesToTheLowerSeat) {
  TableGame table;
  const int totals[] = {102, 44, 44, 44};
  for (int seat = 1; seat <= 4; ++seat) table.seat(seat).totalScore = totals[seat - 1];
  table.game.state.handsPlayed = 9;
  EXPECT_EQ(championOf(table.game.state), 2);
  EXPECT_EQ(matchScoreOf(table.game.state, 2), 2296);
  endMatch(table.game);
  EXPECT_EQ(table.desktop.messages().front(),
            "本次红心大战结束，共历时9局牌。\r\n最终B以44的得分夺冠，恭喜！\r\nB本次得到2296分的好"
            "成绩！");
  // After the final message, the last desktop call gives the text box the focus.
  EXPECT_EQ(table.desktop.calls.back().kind, CallKind::FocusText);
}

}  // namespace
}  // namespace vozi::test
