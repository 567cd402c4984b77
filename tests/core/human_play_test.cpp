/*
 * Checks how a card the human picks is judged and played. refusalText runs over a table of
 * positions and returns the message of every broken rule in a fixed order, each ending in CR LF,
 * or an empty string when the card is allowed. The playHumanCard tests check that a refused card
 * changes nothing and shows one box. They also check that an accepted card plays the right cues,
 * marks voids, records who played the spade queen and leaves the cursor where it was.
 */
#include "input/human_play.h"

#include <gtest/gtest.h>

#include "tests/support/table.h"

namespace vozi::test {
namespace {

struct RuleCase {
  const char* what;
  // Card names are separated by spaces, and the cursor counts from 1.
  const char* hand;  // seat 1's hand; the card played is at the cursor
  int cursor;
  const char* trick;  // cards already in the trick, played up to seat 4
  // A nonzero value lets hearts be led.
  int heartsPlayed;
  std::string refusal;  // "" = accepted
};

// Hands of 13 are a first trick; shorter hands a later one.
constexpr const char* kThirteenWithClubTwo =
    "梅花2 梅花5 方块3 方块9 黑桃4 黑桃Q 黑桃A 红心2 红心5 红心9 红心J 红心K 红心A";
constexpr const char* kThirteenNoClub =
    "方块3 方块9 黑桃4 黑桃Q 黑桃A 红心2 红心5 红心7 红心9 红心10 红心J 红心K 红心A";
constexpr const char* kThirteenOnlyPoints =
    "黑桃Q 红心2 红心3 红心4 红心5 红心6 红心7 红心8 红心9 红心10 红心J 红心K 红心A";

class HumanRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(HumanRules, NameEveryRuleBrokenInOrder) {
  const RuleCase& c = GetParam();
  const int cardsDown = static_cast<int>(cardsNamed(c.trick).size());
  // The leader is chosen so that the last card on the trick falls on seat kSeatCount and seat 1
  // plays next; with four seats and one card down, seat 4 leads. With no cards down, seat 1 leads.
  const int leader = cardsDown == 0 ? kHumanSeat : kSeatCount + 1 - cardsDown;
  TableGame table(Table().hand(1, c.hand).trick(leader, c.trick).heartsPlayed(c.heartsPlayed));
  table.game.state.cursor = c.cursor;
  EXPECT_EQ(refusalText(table.game.state), c.refusal);
}

// The lambda below turns what into each test's name, so it must stay a valid gtest name of letters
// only.
INSTANTIATE_TEST_SUITE_P(
    Rules, HumanRules,
    ::testing::Values(
        RuleCase{"LeadingAHeartFirstBreaksThreeRules", kThirteenWithClubTwo, 8, "", 0,
                 "第一张牌只能出梅花2！\r\n第一轮不能出黑桃Q或红心牌！\r\n"
                 "红心未出现过，不能出红心牌！\r\n"},
        RuleCase{"LeadingTheClubTwoFirst", kThirteenWithClubTwo, 1, "", 0, ""},
        RuleCase{"QueenOnClubsWhileHoldingClubs", kThirteenWithClubTwo, 6, "梅花3", 0,
                 "本轮须出梅花！\r\n第一轮不能出黑桃Q或红心牌！\r\n"},
        RuleCase{"DiamondOnClubsWithoutClubs", kThirteenNoClub, 2, "梅花3 梅花K", 0, ""},
        RuleCase{"HeartOnClubsWithoutClubs", kThirteenNoClub, 7, "梅花3", 0,
                 "第一轮不能出黑桃Q或红心牌！\r\n"},
        RuleCase{"QueenOnClubsWithoutClubs", kThirteenNoClub, 4, "梅花3 梅花4 梅花5", 0,
                 "第一轮不能出黑桃Q或红心牌！\r\n"},
        RuleCase{"HeartWhenHoldingOnlyHeartsAndTheQueen", kThirteenOnlyPoints, 2, "梅花3", 0, ""},
        RuleCase{"QueenWhenHoldingOnlyHeartsAndTheQueen", kThirteenOnlyPoints, 1, "梅花3", 0,
                 "第一轮不能出黑桃Q或红心牌！\r\n"},
        RuleCase{"NotFollowingSuitLater", "方块3 黑桃4 红心5", 2, "方块K", 0, "本轮须出方块！\r\n"},
        RuleCase{"LeadingHeartBeforeHeartsBroken", "黑桃4 红心5", 2, "", 0,
                 "红心未出现过，不能出红心牌！\r\n"},
        RuleCase{"LeadingHeartWithOnlyHearts", "红心5 红心9", 1, "", 0, ""},
        RuleCase{"LeadingHeartOnceHeartsBroken", "黑桃4 红心5", 2, "", 1, ""},
        RuleCase{"DiscardingAHeartLater", "黑桃4 红心5", 2, "方块K", 0, ""},
        RuleCase{"QueenIsNoHeartForTheLeadRule", "黑桃Q 红心5", 1, "", 0, ""}),
    [](const auto& param) { return std::string(param.param.what); });

// Seats 2 to 4 hold one club each, so a club led by the player ends the trick.
Table lastTrick(const char* humanHand) {
  // A club led by seat 1 lets seats 2 to 4 follow with their only card, which finishes the trick.
  return Table().hand(1, humanHand).hand(2, "梅花3").hand(3, "梅花4").hand(4, "梅花5");
}

TEST(PlayHumanCard, RefusalChangesNothingAndShowsOneBox) {
  TableGame table(Table().hand(1, "黑桃4 红心5"));
  table.game.state.cursor = 2;
  // Position 2 is 红心5, led before any heart has been played.
  playHumanCard(table.game);
  EXPECT_EQ(table.desktop.cues(), std::vector<std::string>{"ban"});
  EXPECT_EQ(table.desktop.messages(), std::vector<std::string>{"红心未出现过，不能出红心牌！\r\n"});
  EXPECT_EQ(table.seat(1).cardCount(), 2);
  // The trick position, led suit and cursor keep their earlier values, which shows the refusal
  // left the state untouched.
  EXPECT_EQ(table.game.state.trickPosition, 1);
  EXPECT_EQ(table.game.state.ledSuit, 0);
  EXPECT_EQ(table.game.state.cursor, 2);
}

TEST(PlayHumanCard, QueenSoundsLocateThenPutpig) {
  TableGame table(Table()
                      .hand(1, "黑桃Q 黑桃3")
                      .hand(2, "黑桃4 红心2")
                      .hand(3, "黑桃5 红心3")
                      .hand(4, "黑桃6 红心4"));
  // The cursor keeps its default, so the queen, first in hand, is led, and locate sounds before
  // putpig.
  playHumanCard(table.game);
  const auto cues = table.desktop.cues();
  ASSERT_GE(cues.size(), 2u);
  EXPECT_EQ(cues[0], "locate");
  EXPECT_EQ(cues[1], "putpig");
  EXPECT_EQ(table.game.state.spadeQueenPlayer, 1);
}

TEST(PlayHumanCard, FirstHeartOfTheHandSoundsPutheartOnlyOnce) {
  for (int flagBefore : {0, 1}) {
    // heartsPlayed(1) allows the heart lead; putheart is expected only when heartsFlag was 0
    // before the play.
    TableGame table(lastTrick("红心5").heartsPlayed(1));
    table.game.state.heartsFlag = flagBefore;
    playHumanCard(table.game);
    const auto cues = table.desktop.cues();
    EXPECT_EQ(cues[0], "locate");
    EXPECT_EQ(cues[1] == "putheart", flagBefore == 0);
  }
}

TEST(PlayHumanCard, DiscardMarksThePlayerVoidInTheLedSuit) {
  TableGame table(Table()
                      .hand(1, "方块3 黑桃4")
                      .hand(2, "梅花K 梅花A")
                      .hand(3, "梅花6")
                      .hand(4, "梅花7")
                      .trick(2, "梅花3 梅花4 梅花5"));
  // Seat 1 holds no club, so its first card, 方块3, is a discard on the club trick.
  playHumanCard(table.game);
  EXPECT_EQ(table.seat(1).voidIn(kClubs), 1);
  EXPECT_EQ(table.seat(1).voidIn(kDiamonds), 0);
  EXPECT_EQ(namesOf(table.seat(1).playedCards), std::vector<std::string>{"方块3"});
}

TEST(PlayHumanCard, CursorStaysSoTheNextCardSlidesUnderIt) {
  TableGame table(Table()
                      .hand(1, "梅花6 梅花8 梅花9")
                      .hand(2, "梅花3 梅花J")
                      .hand(3, "梅花4 梅花Q")
                      .hand(4, "梅花5 梅花K"));
  // 梅花8 is played from position 2; when it leaves, 梅花9 moves up into position 2 and becomes the
  // last line shown.
  table.game.state.cursor = 2;
  playHumanCard(table.game);  // whoever takes the trick, the turn comes back to seat 1
  ASSERT_EQ(table.game.state.currentPlayer, 1);
  EXPECT_EQ(table.desktop.optionLines.back(), "梅花9");
  EXPECT_EQ(table.game.state.cursor, 2);
}

}  // namespace
}  // namespace vozi::test
