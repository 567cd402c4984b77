/*
 * Checks dealing on a fixed-seed headless table: each deal empties the 52-card pile into four
 * hands of 13 distinct cards, hand j takes every fourth pile card starting at j, and a chi-square
 * bound over 4000 deals catches a biased shuffle. It also checks the suit and rank order sortHand
 * gives on sample hands. Dealt builds the master deck and four empty hand records once, and deal()
 * then shuffles and deals; the third test calls it repeatedly on one table.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/deck.h"
#include "tests/support/table.h"

namespace vozi::test {
namespace {

struct Dealt {
  // desktop is declared before game, so it is built with the seed before game is given it.
  HeadlessPlatform desktop;
  Game game{desktop};
  explicit Dealt(std::uint64_t seed) : desktop(seed) {
    buildMasterDeck(game.state);
    // Four empty hand records must exist before dealCards fills them, matching the hand count of 4
    // passed to it.
    game.state.dealtHands.assign(4, HandRecord{});
  }
  void deal() {
    shuffleDeck(game);
    dealCards(game.state, 4);
  }
};

TEST(Deal, GivesThirteenDifferentSuitedCardsToEachHandAndEmptiesThePile) {
  // Fifty seeds give fifty shuffles, so one lucky order cannot pass the test.
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    Dealt table(seed);
    table.deal();
    EXPECT_TRUE(table.game.state.pile.empty());
    std::set<std::string> seen;
    for (const HandRecord& hand : table.game.state.dealtHands) {
      ASSERT_EQ(hand.cards.size(), 13u);
      for (const Card& card : hand.cards) {
        EXPECT_GE(card.id, 1);
        EXPECT_NE(card.name, "小怪");
        EXPECT_NE(card.name, "大怪");
        seen.insert(card.name);
      }
    }
    // Four hands of 13 yielding 52 distinct names means no card was dealt twice.
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_TRUE(seen.count("梅花2"));
  }
}

TEST(Deal, HandJTakesPileCardsJ_JPlus4_AndSoOn) {
  Dealt table(3);
  shuffleDeck(table.game);
  // The pile is copied before dealing because dealing empties it. For example, hand 1 should hold
  // pile[1], pile[5], and so on up to pile[49].
  const std::vector<Card> pile = table.game.state.pile;
  ASSERT_EQ(pile.size(), 52u);
  dealCards(table.game.state, 4);
  for (std::size_t j = 0; j < 4; ++j) {
    for (std::size_t pass = 0; pass < 13; ++pass) {
      EXPECT_EQ(table.game.state.dealtHands[j].cards[pass], pile[j + 4 * pass]);
    }
  }
}

// Over many deals each card falls into each hand about equally often; a
// biased shuffle (say, one that never moves a card far) fails this bound.
TEST(Deal, EveryCardFallsIntoEveryHandEquallyOften) {
  constexpr int kDeals = 4000;
  // Indexed by card id from 1 to 52, so slot 0 stays unused; each entry counts how often that card
  // landed in each of the four hands.
  std::vector<std::array<int, 4>> counts(53);
  Dealt table(2024);
  for (int deal = 0; deal < kDeals; ++deal) {
    table.deal();
    for (std::size_t hand = 0; hand < 4; ++hand) {
      for (const Card& card : table.game.state.dealtHands[hand].cards) {
        ++counts[static_cast<std::size_t>(card.id)][hand];
      }
    }
  }
  double chiSquare = 0;
  // Each card is dealt once per deal, so its four counts sum to 4000 and each is expected to be
  // 1000.
  const double expected = kDeals / 4.0;
  for (int id = 1; id <= 52; ++id) {
    for (int count : counts[static_cast<std::size_t>(id)]) {
      chiSquare += (count - expected) * (count - expected) / expected;
    }
  }
  // 52 × 3 = 156 degrees of freedom; 99.9th percentile ≈ 217.
  EXPECT_LT(chiSquare, 217.0);
}

struct SortCase {
  std::vector<const char*> hand;
  std::vector<const char*> sorted;
};

class SortHand : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortHand, OrdersClubsDiamondsSpadesHeartsAndTwoUpToAce) {
  TableGame table;
  std::vector<Card> hand;
  // Seat 2's hand is replaced outright by the named cards and then sorted in place.
  for (const char* name : GetParam().hand) hand.push_back(cardNamed(name));
  table.seat(2).hand.cards = hand;
  sortHand(table.game.state, 2);
  std::vector<std::string> expected(GetParam().sorted.begin(), GetParam().sorted.end());
  EXPECT_EQ(namesOf(table.seat(2).hand.cards), expected);
}

// The cases are: ace above two within clubs, all four suits in order, a single suit, a single
// card, and an empty hand, which must stay empty.
INSTANTIATE_TEST_SUITE_P(
    Hands, SortHand,
    ::testing::Values(SortCase{{"梅花A", "梅花2", "方块K", "黑桃3", "红心2"},
                               {"梅花2", "梅花A", "方块K", "黑桃3", "红心2"}},
                      SortCase{{"红心A", "黑桃Q", "方块10", "梅花K", "红心2", "方块2"},
                               {"梅花K", "方块2", "方块10", "黑桃Q", "红心2", "红心A"}},
                      SortCase{{"黑桃A", "黑桃K", "黑桃10", "黑桃J"},
                               {"黑桃10", "黑桃J", "黑桃K", "黑桃A"}},
                      SortCase{{"方块5"}, {"方块5"}}, SortCase{{}, {}}));

}  // namespace
}  // namespace vozi::test
