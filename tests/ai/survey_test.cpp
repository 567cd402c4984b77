/*
 * Checks `gatherSurvey` and `unseenHigherScore` against small tables built with the `Table`
 * helper. Each parameterized suite pairs a named table with the value expected for the seat whose
 * turn it is, taken from `state.currentPlayer`. The name lambda in each `INSTANTIATE_TEST_SUITE_P`
 * turns the case names into test names, and `PrintTo` prints only that name. Expected `TurnSurvey`
 * values use designated initializers, so only the fields a case sets differ from their defaults.
 */
#include "ai/survey.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/table.h"

namespace vozi::test {
namespace {

// The survey of the seat whose turn it is.
TurnSurvey surveyOfSeatToPlay(const GameState& state) {
  // `gatherSurvey` takes the seat explicitly; this always passes `currentPlayer`, so a table picks
  // the surveyed seat through `leads()` or through the seats already in `trick()`.
  return gatherSurvey(state, state.currentPlayer);
}

// `expected` leaves unnamed fields at their `TurnSurvey` defaults, and those defaults are compared
// too.
struct SurveyCase {
  const char* name;
  GameState table;
  TurnSurvey expected;
};

// Without this, gtest would print the case's raw bytes on failure, `GameState` included; the name
// alone identifies the row.
void PrintTo(const SurveyCase& row, std::ostream* out) {
  *out << row.name;
}

class SurveyTest : public ::testing::TestWithParam<SurveyCase> {};

// One `EXPECT_EQ` per field, so a failure names the field that differs rather than the whole
// survey.
TEST_P(SurveyTest, GathersEveryField) {
  const TurnSurvey survey = surveyOfSeatToPlay(GetParam().table);
  const TurnSurvey& expected = GetParam().expected;
  EXPECT_EQ(survey.suitCount, expected.suitCount);
  EXPECT_EQ(survey.holdsSpadeQueen, expected.holdsSpadeQueen);
  EXPECT_EQ(survey.holdsHighSpade, expected.holdsHighSpade);
  EXPECT_EQ(survey.queenOut, expected.queenOut);
  EXPECT_EQ(survey.allHeartsGone, expected.allHeartsGone);
  EXPECT_EQ(survey.winningValue, expected.winningValue);
  EXPECT_EQ(survey.trickPoints, expected.trickPoints);
  EXPECT_EQ(survey.voidsToCome, expected.voidsToCome);
  EXPECT_EQ(survey.moonCandidate, expected.moonCandidate);
  EXPECT_EQ(survey.playedInSuit, expected.playedInSuit);
}

// Arrays below are by suit: clubs, diamonds, spades, hearts.
std::vector<SurveyCase> surveyCases() {
  // Worked numbers. In the first case `playedInSuit` counts completed tricks: clubs 梅花2, 梅花K, 梅花4
  // = 3, and spades 黑桃4, 5, 3, J, 8 = 5. In the second, `trickPoints` 14 is 黑桃Q at 13 plus 红心2 at
  // 1, while `playedInSuit` leaves out the trick under way (spades 0, hearts 1). `winningValue` 5
  // is the led 方块5, since the other cards did not follow diamonds. In the third, holding 黑桃Q alone
  // does not set `holdsHighSpade`.
  return {
      // Seat 2 has won tricks 2 and 3 with diamonds that the others could not
      // follow, and now leads trick 4.
      {"LeaderSeesAnEmptyTrickAndThreeSeatsToCome",
       Table()
           .hand(2, "方块5 黑桃K 红心2 红心9 红心J")
           .played(1, "梅花2 黑桃4 黑桃5")
           .played(2, "方块A 方块K 方块Q")
           .played(3, "梅花K 方块6 黑桃3")
           .played(4, "梅花4 黑桃J 黑桃8")
           .voidIn(2, kClubs)  // its own void is not a seat to come
           .voidIn(1, kDiamonds)
           .voidIn(3, kDiamonds)
           .voidIn(4, kDiamonds)
           .leads(2)
           .build(),
       {.suitCount = {0, 1, 1, 3},
        .holdsHighSpade = true,
        .queenOut = true,
        .voidsToCome = {0, 3, 0, 0},
        .playedInSuit = {3, 4, 5, 0}}},
      // Seat 1 took 红心3 in trick 2 and leads trick 3; seat 2 throws the queen.
      {"QueenInTheTrickIsStillOutAndWorthThirteen",
       Table()
           .hand(4, "方块9 方块J 黑桃A")
           .played(1, "梅花2 方块A")
           .played(2, "梅花K 方块2")
           .played(3, "梅花5 红心3")
           .played(4, "梅花A 方块6")
           .points(1, "红心3")
           .voidIn(2, kDiamonds)
           .voidIn(3, kDiamonds)
           .trick(1, "方块5 黑桃Q 红心2")
           .build(),
       {.suitCount = {0, 2, 1, 0},
        .holdsHighSpade = true,
        .queenOut = true,
        .winningValue = 5,
        .trickPoints = 14,
        .playedInSuit = {4, 3, 0, 1}}},
      {"QueenInOwnHandIsNotOut",
       Table().hand(3, "梅花6 黑桃2 黑桃Q").trick(1, "黑桃3 黑桃A").build(),
       {.suitCount = {1, 0, 2, 0}, .holdsSpadeQueen = true, .winningValue = 14}},
      {"QueenInACompletedTrickIsNotOutAndThirteenHeartsAreAllGone",
       Table()
           .hand(3, "梅花6 梅花9 方块2")
           .played(4, "黑桃Q")
           .heartsPlayed(13)
           .trick(2, "梅花8")
           .build(),
       {.suitCount = {2, 1, 0, 0},
        .allHeartsGone = true,
        .winningValue = 8,
        .playedInSuit = {0, 0, 1, 0}}},
  };
}

// Test names come from the case names, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Tables, SurveyTest, ::testing::ValuesIn(surveyCases()),
                         [](const auto& row) { return std::string(row.param.name); });

struct MoonCase {
  const char* name;
  GameState table;
  int expectedCandidate;
};

void PrintTo(const MoonCase& row, std::ostream* out) {
  *out << row.name;
}

class MoonCandidateTest : public ::testing::TestWithParam<MoonCase> {};

// `moonCandidate` is the seat still to play in this trick that holds every point card taken so
// far, and 0 otherwise. With `trick(4, "梅花5 梅花6")` seat 2 is to play and seat 4 has already
// played. A seat that led, or the seat to play itself, never counts.
TEST_P(MoonCandidateTest, IsTheSeatToComeHoldingEveryPointCard) {
  EXPECT_EQ(surveyOfSeatToPlay(GetParam().table).moonCandidate, GetParam().expectedCandidate);
}

// Each zero case fails exactly one condition: the seat has played, no points taken, points split,
// a point card held by a seat not to come, or the holder is the seat to play.
std::vector<MoonCase> moonCases() {
  return {
      {"SeatToComeHoldingEveryPointCard",
       Table().points(4, "红心2 红心3").trick(1, "梅花5").build(), 4},
      {"SeatThatHasAlreadyPlayedToThisTrick",
       Table().points(4, "红心2 红心3").trick(4, "梅花5 梅花6").build(), 0},
      {"NoPointCardTakenYet", Table().trick(1, "梅花5").build(), 0},
      {"PointCardsSplitBetweenSeatsToCome",
       Table().points(3, "红心2").points(4, "黑桃Q").trick(1, "梅花5").build(), 0},
      {"SeatToComeHoldingOnlySomeOfThePointCards",
       Table().points(1, "红心2").points(4, "红心3").trick(1, "梅花5").build(), 0},
      {"SeatToPlayItselfHoldingEveryPointCard",
       Table().points(2, "红心2 红心3").trick(1, "梅花5").build(), 0},
  };
}

INSTANTIATE_TEST_SUITE_P(Tables, MoonCandidateTest, ::testing::ValuesIn(moonCases()),
                         [](const auto& row) { return std::string(row.param.name); });

struct UnseenCase {
  const char* name;
  GameState table;
  const char* card;
  int expectedScore;
};

void PrintTo(const UnseenCase& row, std::ostream* out) {
  *out << row.name;
}

class UnseenHigherScoreTest : public ::testing::TestWithParam<UnseenCase> {};

// Ten per higher card of the same suit that is neither in the hand nor in a completed trick. For
// 方块2, twelve cards rank higher; 方块5 is held, which leaves 11, giving 110. For 黑桃10, J, Q, K and A
// are all unseen, giving 40.
TEST_P(UnseenHigherScoreTest, IsTenPerHigherCardNotSeen) {
  const GameState& state = GetParam().table;
  const int seat = state.currentPlayer;
  const int position = positionOf(state, seat, GetParam().card);
  // A non-positive position means the card is not in that seat's hand, and the score would be
  // meaningless.
  ASSERT_GT(position, 0);
  EXPECT_EQ(unseenHigherScore(state, seat, position), GetParam().expectedScore);
}

std::vector<UnseenCase> unseenCases() {
  return {
      {"EveryHigherCardPlayedOrHeld",
       Table()
           .hand(2, "梅花10 梅花K 方块3")
           .played(1, "梅花J")
           .played(3, "梅花Q")
           .played(4, "梅花A")
           .leads(2)
           .build(),
       "梅花10", 0},
      {"NothingOfTheSuitPlayedYet", Table().hand(2, "方块2 方块5 黑桃3").leads(2).build(), "方块2",
       110},
      // Only completed tricks count as seen.
      {"HigherCardInTheTrickUnderWayIsUnseen",
       Table().hand(3, "梅花K 梅花2").trick(1, "梅花5 梅花A").build(), "梅花K", 10},
      {"LowerCardsAndOtherSuitsDoNotCount",
       Table()
           .hand(2, "黑桃10 黑桃3")
           .played(1, "黑桃2 黑桃9 方块A")
           .played(3, "黑桃4 红心K")
           .leads(2)
           .build(),
       "黑桃10", 40},
  };
}

INSTANTIATE_TEST_SUITE_P(Tables, UnseenHigherScoreTest, ::testing::ValuesIn(unseenCases()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vozi::test
